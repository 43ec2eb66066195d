// Never compiled: the layer_includes test's own check that it finds includes
// the wrong way. Three here: a page header, a Qt header, a system header.
#pragma once

#include <unistd.h>

#include <QString>
#include <vector>

#include "core/category.h"
#include "page/conversion_page.h"
