// Qt widgets and windows built from the forms' descriptions.
#pragma once

#include <QColor>
#include <QFont>
#include <QObject>
#include <QString>
#include <optional>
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

// The description's kind of control a widget is: set by buildControl, and by
// a form for the widgets it builds itself (a page control and its tab
// strip); none for a widget the description does not hold (the menu bar).
void setDescribedKind(QWidget& widget, form::ControlKind kind);
std::optional<form::ControlKind> describedKind(const QWidget& widget);

// Chains the tab stops (tab order, widget) after `previous` in their tab
// order; gives the first and the last of the chain.
struct TabChain {
  QWidget* first;
  QWidget* last;
};
TabChain chainTabOrder(QWidget* previous, std::vector<std::pair<int, QWidget*>> stops);

}  // namespace velunor
