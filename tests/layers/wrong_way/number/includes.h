// Never compiled: three includes the wrong way from number text: a toolkit's
// header, the Windows API's, and the page routine's, which stands above it.
#pragma once

#include <windows.h>

#include <QString>
#include <string>

#include "core/exceptions.h"
#include "number/number_text.h"
#include "page/conversion_page.h"
