// Never compiled: two includes the wrong way, a command's and a Qt header.
#include "page/includes.h"

#include <QtCore/QLocale>
#include <string>

#include "cli/convert_command.h"
#include "core/exceptions.h"
