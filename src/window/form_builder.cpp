#include "window/form_builder.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVariant>
#include <algorithm>
#include <stdexcept>

#include "behaviour/control_colours.h"
#include "behaviour/tab_order.h"
#include "lineedit/long_line_edit.h"
#include "window/program_icon.h"
#include "window/read_only_edit.h"
#include "window/unit_list_box.h"
#include "window/window_fonts.h"

namespace velunor {
namespace {

constexpr const char* kDescribedKindProperty = "velunorControlKind";

void place(QWidget* widget, const form::Control& control) {
  widget->setObjectName(toQString(control.name));
  setDescribedKind(*widget, control.kind);
  const form::Bounds& b = control.bounds;
  widget->setGeometry(b.left, b.top, b.width, b.height);
  if (control.font) widget->setFont(toQFont(*control.font));
  if (!control.accessibleName.empty()) widget->setAccessibleName(toQString(control.accessibleName));
  if (!control.accessibleDescription.empty())
    widget->setAccessibleDescription(toQString(control.accessibleDescription));
}

// An edit's own background and text colours, over the palette it inherits.
void colour(QWidget* edit, const form::Control& control) {
  // With neither colour described, no palette is set and the edit goes on following the inherited
  // one.
  if (!control.colour && !control.fontColour) return;
  QPalette palette = edit->palette();
  if (control.colour) palette.setColor(QPalette::Base, toQColor(*control.colour, palette));
  if (control.fontColour) palette.setColor(QPalette::Text, toQColor(*control.fontColour, palette));
  const auto rgb = [](const QColor& c) {
    return form::Rgb{static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
                     static_cast<std::uint8_t>(c.blue())};
  };
  // Comes after both colours are set, because it needs the pair as resolved to real RGB values; no
  // result leaves the text colour as it is.
  if (const auto text = readableTextColour(control, rgb(palette.color(QPalette::Base)),
                                           rgb(palette.color(QPalette::Text))))
    palette.setColor(QPalette::Text, QColor(text->red, text->green, text->blue));
  edit->setPalette(palette);
}

QWidget* buildEdit(const form::Control& control, QWidget* parent) {
  if (!control.readOnly) {
    auto* edit = new LongLineEdit(parent);  // no length limit, fast at any length
    if (!control.text.empty()) edit->setText(toQString(control.text));
    return edit;
  }
  auto* edit = new ReadOnlyEdit(toQString(control.text), parent);  // bold at every density
  edit->setFrame(control.border);
  return edit;
}

}  // namespace

// The size is passed on, so a NUL inside the text does not cut it short.
QString toQString(const std::string& utf8) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QFont toQFont(const form::Font& font) {
  return windowFont(QString::fromLatin1(font.face), font.pixelHeight(), font.bold);
}

// Window gives Base, the background of entry fields, not QPalette::Window. None leaves the switch
// for the RGB values.
QColor toQColor(const form::Colour& colour, const QPalette& palette) {
  switch (colour.system) {
    case form::Colour::System::BtnFace:
      return palette.color(QPalette::Button);
    case form::Colour::System::Window:
      return palette.color(QPalette::Base);
    case form::Colour::System::WindowText:
      return palette.color(QPalette::WindowText);
    case form::Colour::System::None:
      break;
  }
  return {colour.red, colour.green, colour.blue};
}

// CustomizeWindowHint turns off Qt's default title-bar hints, so each button has to be asked for.
// A dialog with all three icons set still gets only the system menu and close button.
Qt::WindowFlags formWindowFlags(const form::FormSettings& settings) {
  const bool dialog = settings.border == form::BorderStyle::Dialog;
  Qt::WindowFlags flags =
      (dialog ? Qt::Dialog : Qt::Window) | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (settings.icons.systemMenu) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (!dialog && settings.icons.minimize) flags |= Qt::WindowMinimizeButtonHint;
  if (!dialog && settings.icons.maximize) flags |= Qt::WindowMaximizeButtonHint;
  return flags;
}

void applyFormSettings(QWidget& form, const form::FormSettings& settings) {
  form.setObjectName(toQString(settings.name));
  form.setWindowTitle(toQString(settings.caption));
  form.setFont(toQFont(settings.font));
}

// The parent owns the widget returned. A page control or sheet throws before anything is made, so
// place() gets no null from it.
QWidget* buildControl(const form::Control& control, QWidget* parent) {
  QWidget* widget = nullptr;
  switch (control.kind) {
    case form::ControlKind::Label:
      widget = new QLabel(toQString(control.text), parent);
      break;
    case form::ControlKind::ListBox:
      widget = new UnitListBox(parent, control.itemHeight);
      break;
    case form::ControlKind::Edit:
      widget = buildEdit(control, parent);
      colour(widget, control);
      break;
    case form::ControlKind::Button: {
      auto* button = new QPushButton(toQString(control.text), parent);
      button->setDefault(false);
      widget = button;
      break;
    }
    case form::ControlKind::Image: {
      auto* image = new QLabel(parent);
      image->setPixmap(programPicture());
      widget = image;
      break;
    }
    case form::ControlKind::PageControl:
    case form::ControlKind::TabSheet:
      throw std::logic_error("a page control is built by its form");
  }
  // Must precede adjustSize(): the label is measured in the font set here, and a later
  // setGeometry() would undo the measured size.
  place(widget, control);
  // A label with a text takes its text's size, growing to the right; an empty
  // one keeps the size it is given.
  if (control.autoSize && control.kind == form::ControlKind::Label && !control.text.empty())
    widget->adjustSize();
  return widget;
}

void setDescribedKind(QWidget& widget, form::ControlKind kind) {
  widget.setProperty(kDescribedKindProperty, static_cast<int>(kind));
}

std::optional<form::ControlKind> describedKind(const QWidget& widget) {
  const QVariant kind = widget.property(kDescribedKindProperty);
  if (!kind.isValid()) return std::nullopt;
  return static_cast<form::ControlKind>(kind.toInt());
}

// Starting `last` at `previous` links the first stop to it. With previous P and stops (2, B), (0,
// A), (kNoTabStop, C), the links are P to A and A to B, and the result is {A, B}. Without stops it
// is {nullptr, previous}, so `last` can still be passed to the next call.
TabChain chainTabOrder(QWidget* previous, std::vector<std::pair<int, QWidget*>> stops) {
  sortByTabOrder(stops, [](const auto& stop) { return stop.first; });
  TabChain chain{nullptr, previous};
  for (const auto& [order, widget] : stops) {
    if (order == form::kNoTabStop) break;  // the rest are no tab stops either
    if (chain.last != nullptr) QWidget::setTabOrder(chain.last, widget);
    if (chain.first == nullptr) chain.first = widget;
    chain.last = widget;
  }
  return chain;
}

}  // namespace velunor
