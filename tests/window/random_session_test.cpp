// Long random sessions of real input events across the five pages, each
// event checked against a small model of the page routine: what the result
// box and the unit labels must show, that the program never changes an input
// box or a selection, and that pages never touch each other.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>
#include <array>
#include <memory>
#include <random>

#include "core/unit_catalogue.h"
#include "page/number_text.h"
#include "page/typed_value.h"
#include "window/long_line_edit.h"
#include "window/main_form.h"
#include "window/unit_list_box.h"
#include "window/window_fonts.h"

using velunor::Category;
using velunor::LongLineEdit;
using velunor::TmainForm;
using velunor::UnitListBox;

namespace {

struct Page {
  Category category;
  QWidget* sheet;
  UnitListBox *from, *to;
  LongLineEdit* input;
  QLineEdit* result;
  QLabel *fromUnit, *toUnit;
};

// What one page shows: checked after every event.
struct Shown {
  QString input, result, fromUnit, toUnit;
  int from, to;
  bool operator==(const Shown&) const = default;
};

Shown shown(const Page& p) {
  return {p.input->text(),  p.result->text(),      p.fromUnit->text(),
          p.toUnit->text(), p.from->selectedRow(), p.to->selectedRow()};
}

QString describe(const Shown& s) {
  return QStringLiteral("input \"%1\" result \"%2\" labels \"%3\" \"%4\" rows %5 %6")
      .arg(s.input, s.result, s.fromUnit, s.toUnit)
      .arg(s.from)
      .arg(s.to);
}

}  // namespace

class RandomSessionTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { velunor::loadTahoma(); }

  void randomSessions_data() {
    QTest::addColumn<unsigned>("seed");
    for (unsigned seed : {1u, 2u, 3u, 20261215u})
      QTest::newRow(qPrintable(QString::number(seed))) << seed;
  }

  void randomSessions() {
    QFETCH(unsigned, seed);
    TmainForm window;
    window.localeFormat().pin('.');
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    const std::array<Page, 5> pages{{
        {Category::Area, window.AreaTabSheet, window.areaFromListBox, window.areaToListBox,
         window.areaFromEdit, window.areaToEdit, window.areaFromBottomLabel,
         window.areaToBottomLabel},
        {Category::Length, window.LengthTabSheet, window.lengthFromListBox, window.lengthToListBox,
         window.lengthFromEdit, window.lengthToEdit, window.lengthFromBottomLabel,
         window.lengthToBottomLabel},
        {Category::Mass, window.MassTabSheet, window.massFromListBox, window.massToListBox,
         window.massFromEdit, window.massToEdit, window.massFromBottomLabel,
         window.massToBottomLabel},
        {Category::Temperature, window.TempTabSheet, window.TempFromListBox, window.TempToListBox,
         window.TempFromEdit, window.TempToEdit, window.tempFromBottomLabel,
         window.tempToBottomLabel},
        {Category::Volume, window.VolumeTabSheet, window.volumeFromListBox, window.volumeToListBox,
         window.volumeFromEdit, window.volumeToEdit, window.volumeFromBottomLabel,
         window.volumeToBottomLabel},
    }};

    // The error report, dismissed whenever it appears.
    int reports = 0;
    QTimer dismisser;
    dismisser.setInterval(0);
    connect(&dismisser, &QTimer::timeout, [&reports] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        ++reports;
        box->button(QMessageBox::Ok)->click();
      }
    });
    dismisser.start();

    std::mt19937 random(seed);
    const auto pick = [&random](int n) {
      return static_cast<int>(random() % static_cast<unsigned>(n));
    };
    const QString typed = QStringLiteral("0123456789.,-+eE 9");
    QStringList log;
    for (int step = 0; step < 1500; ++step) {
      const Page& page = pages[static_cast<std::size_t>(pick(5))];
      if (window.PageControl1->currentWidget() != page.sheet) {
        QTest::mouseClick(window.PageControl1->tabBar(), Qt::LeftButton, {},
                          window.PageControl1->tabBar()
                              ->tabRect(window.PageControl1->indexOf(page.sheet))
                              .center());
        log << QStringLiteral("tab %1").arg(static_cast<int>(page.category));
      }
      std::array<Shown, 5> before;
      for (std::size_t k = 0; k < 5; ++k) before[k] = shown(pages[k]);
      const Shown mine = shown(page);
      const int reportsBefore = reports;

      // 1. One event: a list gesture or an edit of the input.
      bool listGesture = false, leftClickOnItem = false;
      QString event;
      const int kind = pick(10);
      UnitListBox* list = pick(2) == 0 ? page.from : page.to;
      if (kind < 3) {
        const int row = pick(list->count());
        const Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::LeftButton, Qt::RightButton,
                                           Qt::MiddleButton};
        const Qt::MouseButton button = buttons[pick(4)];
        QTest::mouseClick(list->viewport(), button, {},
                          list->visualItemRect(list->item(row)).center());
        listGesture = true;
        leftClickOnItem =
            button == Qt::LeftButton && list->visualItemRect(list->item(row)).isValid();
        event =
            QStringLiteral("click %1 on %2 row %3").arg(button).arg(list->objectName()).arg(row);
      } else if (kind < 5) {
        const Qt::Key keys[] = {Qt::Key_Down,     Qt::Key_Up,     Qt::Key_Home, Qt::Key_End,
                                Qt::Key_PageDown, Qt::Key_PageUp, Qt::Key_S};
        const Qt::Key key = keys[pick(7)];
        list->setFocus();
        QTest::keyClick(list, key);
        listGesture = true;
        event = QStringLiteral("key %1 in %2").arg(key).arg(list->objectName());
      } else if (kind < 9) {
        page.input->setFocus();
        if (pick(4) == 0)
          page.input->setCursorPosition(static_cast<int>(page.input->text().size()));
        const QChar c = typed[pick(static_cast<int>(typed.size()))];
        QTest::keyClick(page.input, c.toLatin1());
        event = QStringLiteral("type '%1' in %2").arg(c).arg(page.input->objectName());
      } else {
        page.input->setFocus();
        if (pick(3) == 0) page.input->selectAll();
        QTest::keyClick(page.input, Qt::Key_Backspace);
        event = QStringLiteral("backspace in %1").arg(page.input->objectName());
      }
      log << event;
      const Shown now = shown(page);

      // 2. The model: which event ran, and what it must have written.
      const bool selectionChanged = now.from != mine.from || now.to != mine.to;
      const bool listEventRan = listGesture && (selectionChanged || leftClickOnItem);
      const bool editEventRan = now.input != mine.input;
      Shown expected = mine;
      expected.input = now.input;  // typed by the user
      expected.from = now.from;    // selected by the user
      expected.to = now.to;
      const auto answer = velunor::answerTypedValue(now.input.toLatin1().toStdString(), '.',
                                                    page.category, now.from, now.to);
      using Kind = velunor::TypedValueAnswer::Kind;
      bool reportExpected = false;
      if (listEventRan || editEventRan) {
        switch (answer.kind) {
          case Kind::Result:
            expected.result = QString::fromStdString(velunor::writeNumber(answer.result, '.'));
            expected.fromUnit = page.from->item(now.from)->text();
            expected.toUnit = page.to->item(now.to)->text();
            break;
          case Kind::NoInput:
            expected.result = listEventRan ? "Invalid Input/No Input" : "No input";
            break;
          case Kind::NotANumber:
            expected.result = "Invalid Input/No Input";
            break;
          case Kind::Overflow:
            if (listEventRan) expected.result = "Invalid Input/No Input";
            reportExpected = !listEventRan;
            break;
          case Kind::NoSelection:
            break;
        }
      }
      const QString trace = QStringLiteral("seed %1, step %2, after: %3")
                                .arg(seed)
                                .arg(step)
                                .arg(log.mid(std::max<qsizetype>(0, log.size() - 12)).join(" | "));
      QVERIFY2(now == expected, qPrintable(trace + "\n  shown    " + describe(now) +
                                           "\n  expected " + describe(expected)));
      QVERIFY2((reports > reportsBefore) == reportExpected, qPrintable(trace + "\n  error report"));
      // The selections the user cannot clear, and the other pages untouched.
      QVERIFY2(now.from >= 0 && now.to >= 0, qPrintable(trace));
      for (std::size_t k = 0; k < 5; ++k) {
        if (pages[k].category != page.category)
          QVERIFY2(shown(pages[k]) == before[k], qPrintable(trace + "\n  another page changed"));
      }
    }
  }
};

QTEST_MAIN(RandomSessionTest)
#include "random_session_test.moc"
