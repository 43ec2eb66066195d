// What assistive technology meets in a read-only line edit (the result boxes,
// the About dialog's addresses): its text, selection and cursor, and no way
// of editing it.
#pragma once

class QAccessibleInterface;
class QObject;
class QString;

namespace velunor {

// A factory for QAccessible::installFactory: an interface for every
// read-only QLineEdit, nothing for anything else.
QAccessibleInterface* readOnlyTextAccessible(const QString& className, QObject* object);

}  // namespace velunor
