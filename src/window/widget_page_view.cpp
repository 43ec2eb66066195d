#include "window/widget_page_view.h"

#include <QLabel>
#include <QLineEdit>

#include "lineedit/long_line_edit.h"
#include "window/unit_list_box.h"

namespace velunor {
namespace {

// Texts are single-byte: the unit names and number texts are plain ASCII, and
// anything else the user types is not a number either way.
std::string toStd(const QString& text) {
  return text.toLatin1().toStdString();
}
QString toQt(const std::string& text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

void setUnitLabel(QLabel* label, const std::string& text) {
  label->setText(toQt(text));
  label->adjustSize();  // labels size themselves to their text, growing rightwards
}

}  // namespace

std::string WidgetPageView::inputText() const {
  // A character outside Latin-1 becomes "?", which keeps the text not a number.
  return toStd(widgets_.input->text());
}
int WidgetPageView::fromIndex() const {
  return widgets_.fromList->selectedRow();
}
int WidgetPageView::toIndex() const {
  return widgets_.toList->selectedRow();
}
std::string WidgetPageView::fromItemText(int index) const {
  return toStd(widgets_.fromList->item(index)->text());
}
std::string WidgetPageView::toItemText(int index) const {
  return toStd(widgets_.toList->item(index)->text());
}
void WidgetPageView::setResultText(const std::string& text) {
  widgets_.result->setText(toQt(text));
}
void WidgetPageView::setFromUnitLabel(const std::string& text) {
  setUnitLabel(widgets_.fromUnitLabel, text);
}
void WidgetPageView::setToUnitLabel(const std::string& text) {
  setUnitLabel(widgets_.toUnitLabel, text);
}

void WidgetPageView::appendUnit(const std::string& name) {
  widgets_.fromList->appendItem(toQt(name));
  widgets_.toList->appendItem(toQt(name));
}
void WidgetPageView::setInputText(const std::string& text) {
  widgets_.input->setText(toQt(text));
}
void WidgetPageView::selectInBothLists(int index) {
  widgets_.fromList->setCurrentRow(index);
  widgets_.toList->setCurrentRow(index);
}

}  // namespace velunor
