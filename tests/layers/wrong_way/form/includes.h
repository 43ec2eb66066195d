// Never compiled: three includes the wrong way from the windows' description:
// a toolkit's header, the Windows API's, and the page routine's.
#pragma once

#include <windows.h>

#include <QWidget>
#include <string>

#include "core/category.h"
#include "form/form_types.h"
#include "page/conversion_page.h"
