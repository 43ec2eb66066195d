// Never compiled: one include the wrong way, up through a parent folder into
// the window.
#include <unistd.h>

#include "../window/main_form.h"
#include "cli/unit_lookup.h"
#include "page/typed_value.h"
