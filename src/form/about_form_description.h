// The About dialog as data: its settings and its controls.
#pragma once

#include <vector>

#include "form/form_types.h"

namespace velunor::form {

FormSettings aboutFormSettings();
// In the order the dialog lists them; the first in its tab order has the
// focus when it opens.
std::vector<Control> aboutControls();

}  // namespace velunor::form
