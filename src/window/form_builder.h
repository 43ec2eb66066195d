// Qt widgets and windows built from the forms' descriptions.
#pragma once

#include <QColor>
#include <QFont>
#include <QObject>
#include <QString>
#include <string>
#include <utility>
#include <vector>

#include "form/form_types.h"

class QPalette;
class QWidget;

namespace velunor {

QString toQString(const std::string& utf8);
QFont toQFont(const form::Font& font);
// A system colour is the palette's; the others are what they say.
QColor toQColor(const form::Colour& colour, const QPalette& palette);

// The window flags of a form: its title-bar buttons and frame.
Qt::WindowFlags formWindowFlags(const form::FormSettings& settings);
// The form's name, caption and font.
void applyFormSettings(QWidget& form, const form::FormSettings& settings);

// The widget of one control, on `parent`: its kind, name, place, text and
// look. A page control or a sheet is left to its form, which knows its pages.
QWidget* buildControl(const form::Control& control, QWidget* parent);

// Chains the tab stops after `previous` in their tab order; returns the last.
QWidget* chainTabOrder(QWidget* previous, std::vector<std::pair<int, QWidget*>> stops);

// Wires `signal` (a normalised signature, "clicked()") of the sender to the
// receiver's slot that the handler names, as a form file wires its events.
void connectHandler(QObject* sender, const char* signal, QObject* receiver,
                    const std::string& handler);

// The form's child of that name and type; a description and a form that do
// not match are a programming error, found at once.
[[noreturn]] void failToBind(const char* name);
template <class T>
void bindChild(const QObject& form, T*& member, const char* name) {
  member = form.findChild<T*>(QString::fromLatin1(name));
  if (member == nullptr) failToBind(name);
}

}  // namespace velunor

// Sets a published member to the form's control of the same name.
#define VELUNOR_BIND(member) ::velunor::bindChild(*this, member, #member)
