// What assistive technology meets in the input boxes: an editable text with
// its value, selection, cursor and character positions, and the editing a
// screen reader can ask for, each made as a user's edit.
#pragma once

namespace velunor {

// Installs, once, the accessibility factory for LongLineEdit.
void installLongLineEditAccessible();

}  // namespace velunor
