// Never compiled: three includes the wrong way from the windows' behaviour:
// a toolkit's header, the Windows API's, and a toolkit window's.
#pragma once

#include <windows.h>

#include <QMainWindow>
#include <string>

#include "behaviour/error_report.h"
#include "core/category.h"
#include "form/form_types.h"
#include "page/conversion_page.h"
#include "window/main_form.h"
