// Long random sessions of real input events across the five pages, each
// event checked against a model that predicts, from the events alone, what
// every page shows: the input texts, both lists' selections, the results and
// the unit labels, and when the error report appears.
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
#include <random>
#include <string>

#include "core/unit_catalogue.h"
#include "form/main_form_description.h"
#include "lineedit/long_line_edit.h"
#include "support/page_model.h"
#include "window/form_builder.h"
#include "window/main_form.h"
#include "window/unit_list_box.h"
#include "window/window_fonts.h"

using velunor::Category;
using velunor::LongLineEdit;
using velunor::TmainForm;
using velunor::UnitCatalogue;
using velunor::UnitListBox;
using velunor::form::PageRole;
using velunor::testing::PageEvent;
using velunor::testing::PageShows;

namespace {

// One page's controls, found by the names the description gives them.
struct Page {
  Category category;
  QWidget* sheet;
  UnitListBox *from, *to;
  LongLineEdit* input;
  QLineEdit* result;
  QLabel *fromUnit, *toUnit;
};

template <class W>
W* control(const TmainForm& window, Category category, PageRole role) {
  auto* found =
      window.findChild<W*>(velunor::toQString(velunor::form::pageControl(category, role).name));
  if (found == nullptr) qFatal("no control for a role");
  return found;
}

Page pageOf(const TmainForm& window, Category category) {
  return {category,
          window.findChild<QWidget*>(velunor::toQString(velunor::form::tabSheet(category).name)),
          control<UnitListBox>(window, category, PageRole::FromListBox),
          control<UnitListBox>(window, category, PageRole::ToListBox),
          control<LongLineEdit>(window, category, PageRole::FromEdit),
          control<QLineEdit>(window, category, PageRole::ToEdit),
          control<QLabel>(window, category, PageRole::FromBottomLabel),
          control<QLabel>(window, category, PageRole::ToBottomLabel)};
}

PageShows shown(const Page& p) {
  return {p.input->text().toStdString(),
          p.from->selectedRow(),
          p.to->selectedRow(),
          p.result->text().toStdString(),
          p.fromUnit->text().toStdString(),
          p.toUnit->text().toStdString()};
}

QString describe(const PageShows& s) {
  return QStringLiteral("input \"%1\" rows %2 %3 result \"%4\" labels \"%5\" \"%6\"")
      .arg(QString::fromStdString(s.input))
      .arg(s.from)
      .arg(s.to)
      .arg(QString::fromStdString(s.result), QString::fromStdString(s.fromLabel),
           QString::fromStdString(s.toLabel));
}

// The model of one page: what it shows, and where the input box's cursor is.
struct PageModel {
  PageShows shows;
  int cursor;
};

// The first state, as the description fills the pages.
PageModel firstState(Category category) {
  PageModel m;
  m.shows.input = velunor::form::kFirstInput;
  m.cursor = static_cast<int>(m.shows.input.size());  // set texts put the cursor at the end
  m.shows.from = m.shows.to = velunor::form::kFirstSelection;
  m.shows.result = velunor::form::firstResult(category).value_or("");
  return m;
}

// The row a list key moves the selection to; `rowsInSight` the whole rows
// its viewport shows.
int rowAfterKey(Qt::Key key, int row, int count, int rowsInSight, Category category) {
  switch (key) {
    case Qt::Key_Down:
      return std::min(row + 1, count - 1);
    case Qt::Key_Up:
      return std::max(row - 1, 0);
    case Qt::Key_Home:
      return 0;
    case Qt::Key_End:
      return count - 1;
    case Qt::Key_PageDown:
      return std::min(row + rowsInSight - 1, count - 1);
    case Qt::Key_PageUp:
      return std::max(row - (rowsInSight - 1), 0);
    default: {
      // A letter: the next unit after the selected one starting with it,
      // round from the top, whatever its case.
      const QChar letter = QChar(key).toLower();
      for (int step = 1; step <= count; ++step) {
        const int candidate = (row + step) % count;
        if (QChar(UnitCatalogue::unitName(category, candidate).front()).toLower() == letter)
          return candidate;
      }
      return row;
    }
  }
}

}  // namespace

class RandomSessionTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    velunor::loadTahoma();
    // Each letter typed into a list starts a search of its own, as a person
    // typing slower than the keyboard input interval does (each letter is
    // typed at least 2 ms after the last).
    QApplication::setKeyboardInputInterval(0);
  }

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
    std::array<Page, 5> pages{};
    std::array<PageModel, 5> model{};
    for (std::size_t k = 0; k < 5; ++k) {
      const Category category = velunor::form::kPageOrder[k];
      pages[k] = pageOf(window, category);
      model[k] = firstState(category);
      QVERIFY2(shown(pages[k]) == model[k].shows, qPrintable(describe(shown(pages[k]))));
    }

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
    auto* pageControl = window.findChild<QTabWidget*>(QStringLiteral("PageControl1"));
    QVERIFY(pageControl != nullptr);
    for (int step = 0; step < 1500; ++step) {
      const std::size_t k = static_cast<std::size_t>(pick(5));
      const Page& page = pages[k];
      PageModel& m = model[k];
      if (pageControl->currentWidget() != page.sheet) {
        QTest::mouseClick(
            pageControl->tabBar(), Qt::LeftButton, {},
            pageControl->tabBar()->tabRect(pageControl->indexOf(page.sheet)).center());
        log << QStringLiteral("tab %1").arg(static_cast<int>(page.category));
      }
      const int reportsBefore = reports;
      const int count = UnitCatalogue::unitCount(page.category);

      // 1. One event, and what the model makes of it: which page event
      //    runs, if any, after the input or a selection changed.
      std::optional<PageEvent> runs;
      QString event;
      const int kind = pick(10);
      const bool fromList = pick(2) == 0;
      UnitListBox* list = fromList ? page.from : page.to;
      int& selected = fromList ? m.shows.from : m.shows.to;
      const PageEvent listEvent =
          fromList ? PageEvent::FromListBoxClick : PageEvent::ToListBoxClick;
      if (kind < 3) {
        // Any button selects the row it presses; a left click on the row
        // already selected announces it again.
        const int row = pick(count);
        const Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::LeftButton, Qt::RightButton,
                                           Qt::MiddleButton};
        const Qt::MouseButton button = buttons[pick(4)];
        QTest::mouseClick(list->viewport(), button, {},
                          list->visualItemRect(list->item(row)).center());
        if (row != selected || button == Qt::LeftButton) runs = listEvent;
        selected = row;
        event =
            QStringLiteral("click %1 on %2 row %3").arg(button).arg(list->objectName()).arg(row);
      } else if (kind < 5) {
        const Qt::Key keys[] = {Qt::Key_Down,     Qt::Key_Up,     Qt::Key_Home, Qt::Key_End,
                                Qt::Key_PageDown, Qt::Key_PageUp, Qt::Key_S};
        const Qt::Key key = keys[pick(7)];
        list->setFocus();
        if (key == Qt::Key_S) QTest::qSleep(2);
        QTest::keyClick(list, key);
        const int rowsInSight = list->viewport()->height() / list->sizeHintForRow(0);
        const int row = rowAfterKey(key, selected, count, rowsInSight, page.category);
        if (row != selected) runs = listEvent;
        selected = row;
        event = QStringLiteral("key %1 in %2").arg(key).arg(list->objectName());
      } else if (kind < 9) {
        page.input->setFocus();
        if (pick(4) == 0) {
          page.input->setCursorPosition(static_cast<int>(page.input->text().size()));
          m.cursor = static_cast<int>(m.shows.input.size());
        }
        const QChar c = typed[pick(static_cast<int>(typed.size()))];
        QTest::keyClick(page.input, c.toLatin1());
        m.shows.input.insert(static_cast<std::size_t>(m.cursor), 1, c.toLatin1());
        ++m.cursor;
        runs = PageEvent::FromEditChange;
        event = QStringLiteral("type '%1' in %2").arg(c).arg(page.input->objectName());
      } else {
        page.input->setFocus();
        const bool all = pick(3) == 0;
        if (all) page.input->selectAll();
        QTest::keyClick(page.input, Qt::Key_Backspace);
        if (all && !m.shows.input.empty()) {
          m.shows.input.clear();
          m.cursor = 0;
          runs = PageEvent::FromEditChange;
        } else if (!all && m.cursor > 0) {
          m.shows.input.erase(static_cast<std::size_t>(--m.cursor), 1);
          runs = PageEvent::FromEditChange;
        } else if (all) {
          m.cursor = 0;
        }
        event = QStringLiteral("backspace%1 in %2")
                    .arg(all ? " over everything" : "")
                    .arg(page.input->objectName());
      }
      log << event;

      // 2. What the page event writes, from the model's own input and rows.
      bool reportExpected = false;
      if (runs) {
        const auto answer = velunor::testing::expectedAnswer(page.category, *runs, m.shows, '.');
        velunor::testing::applyWrites(answer, m.shows);
        reportExpected = answer.overflowEscapes;
      }

      // 3. Every page against its model: the one in use and the others.
      const QString trace = QStringLiteral("seed %1, step %2, after: %3")
                                .arg(seed)
                                .arg(step)
                                .arg(log.mid(std::max<qsizetype>(0, log.size() - 12)).join(" | "));
      for (std::size_t j = 0; j < 5; ++j) {
        const PageShows now = shown(pages[j]);
        QVERIFY2(
            now == model[j].shows,
            qPrintable(trace + (j == k ? "\n  this page" : "\n  another page") + "\n  shown    " +
                       describe(now) + "\n  expected " + describe(model[j].shows)));
      }
      QVERIFY2((reports > reportsBefore) == reportExpected, qPrintable(trace + "\n  error report"));
    }
  }
};

QTEST_MAIN(RandomSessionTest)
#include "random_session_test.moc"
