// A read-only box, selectable and copyable, whose bold text stays visibly
// bold at every density. Where the face has no bold of its own at the size
// drawn (windowFont makes the bold from the regular face there), the
// toolkit's emboldening adds a twenty-fourth of the height to each stroke,
// at twice the density barely a quarter more ink: the text is struck once
// more one device pixel to the right, as a bold made by overstriking is.
#pragma once

#include <QLineEdit>

namespace velunor {

class ReadOnlyEdit : public QLineEdit {
 public:
  ReadOnlyEdit(const QString& text, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void overstrike();
};

}  // namespace velunor
