#include "window/read_only_text_accessible.h"

#include <QLineEdit>

#include "lineedit/line_text_accessible.h"

namespace velunor {
namespace {

// Qt's own interface for a line edit offers editing even when the box is
// read-only; this one offers the text interface alone.
class ReadOnlyTextAccessible final : public LineTextAccessible<QLineEdit> {
 public:
  explicit ReadOnlyTextAccessible(QLineEdit* edit) : LineTextAccessible(edit) {}

  using LineTextAccessible::text;
  void setText(QAccessible::Text, const QString&) override {}  // read-only
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.readOnly = true;
    s.editable = false;
    s.selectableText = true;
    return s;
  }
  QRect characterRect(int) const override { return {}; }
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}
};

}  // namespace

QAccessibleInterface* readOnlyTextAccessible(const QString& className, QObject* object) {
  auto* edit = qobject_cast<QLineEdit*>(object);
  if (className != QLatin1String("QLineEdit") || edit == nullptr || !edit->isReadOnly())
    return nullptr;
  return new ReadOnlyTextAccessible(edit);
}

}  // namespace velunor
