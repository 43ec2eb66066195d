// Never compiled: two includes the wrong way from the input box: the
// windows' description and the window that uses the box.
#pragma once

#include <QString>

#include "form/form_types.h"
#include "lineedit/line_edit_text.h"
#include "window/main_form.h"
