// The input box against Qt's own line edit, side by side: seeded random
// sequences of typing, keys with every modifier, clicks, double and triple
// clicks, drags, middle clicks, clipboard changes, focus changes, input
// method events and calls go to both, and after every step both must show
// the same text, cursor, selection, undo and redo, clipboards, cursor place
// and input method answers. On a difference it prints the seed and the
// fewest steps of the sequence that still show it, with the command that
// replays them.
//
//   line_edit_differential_fuzz [--seeds FIRST:COUNT] [--steps N]
//                               [--replay SEED:N:I,J,...] [--verbose]
#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <QTextCharFormat>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "lineedit/side_by_side.h"

using namespace side_by_side;

namespace {

// ---------------------------------------------------------------------------
// Steps

// The pieces typed, pasted and composed: what people put in a number box
// and what they put in by mistake.
const std::vector<QString>& pieces() {
  static const std::vector<QString> all = {
      QStringLiteral("1"),
      QStringLiteral("23"),
      QStringLiteral("."),
      QStringLiteral(","),
      QStringLiteral("-"),
      QStringLiteral("e"),
      QStringLiteral("E+3"),
      QStringLiteral(" "),
      QStringLiteral("  "),
      QStringLiteral("\t"),
      QStringLiteral("m"),
      QStringLiteral("metres"),
      QStringLiteral("\u00e9"),
      QStringLiteral("e\u0301"),
      QStringLiteral("\u0301"),
      QStringLiteral("\u4e2d\u6587"),
      QStringLiteral("\U0001F600"),
      QStringLiteral("\u2764\U0001F3FD"),
      QStringLiteral("\u05e9\u05dc\u05d5\u05dd"),
      QStringLiteral("\u0627\u0644"),
      QStringLiteral("12.5 metres long"),
      QStringLiteral("(1/2)"),
      QStringLiteral("\u200d"),
      QStringLiteral("\U0001D7D8"),
      QStringLiteral("x"),
      QStringLiteral("0"),
  };
  return all;
}

class Generator {
 public:
  explicit Generator(unsigned seed) : random_(seed) {}

  Step next() {
    switch (pick(20)) {
      case 0:
      case 1:
      case 2:
        return type();
      case 3:
      case 4:
      case 5:
      case 6:
        return key();
      case 7:
      case 8:
        return click(1);
      case 9:
        return click(pick(2) + 2);
      case 10:
        return drag();
      case 11:
        return middleClick();
      case 12:
        return clipboard();
      case 13:
        return focus();
      case 14:
      case 15:
        return inputMethod();
      default:
        return call();
    }
  }

 private:
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
  const QString& piece() {
    return pieces()[static_cast<std::size_t>(pick(static_cast<int>(pieces().size())))];
  }
  int x() { return pick(kBoxSize.width() + 20) - 10; }

  Step type() { return typeStep(piece()); }

  Step key() {
    static const Qt::Key keys[] = {
        Qt::Key_Left,   Qt::Key_Right,  Qt::Key_Home, Qt::Key_End,    Qt::Key_Backspace,
        Qt::Key_Delete, Qt::Key_Insert, Qt::Key_Up,   Qt::Key_Down,   Qt::Key_Return,
        Qt::Key_Escape, Qt::Key_A,      Qt::Key_C,    Qt::Key_V,      Qt::Key_X,
        Qt::Key_Z,      Qt::Key_Y,      Qt::Key_K,    Qt::Key_U,      Qt::Key_W,
        Qt::Key_E,      Qt::Key_B,      Qt::Key_F,    Qt::Key_D,      Qt::Key_H,
        Qt::Key_Tab,    Qt::Key_Space,  Qt::Key_1,    Qt::Key_Period, Qt::Key_Minus,
    };
    static const Qt::KeyboardModifiers modifiers[] = {
        Qt::NoModifier,
        Qt::ShiftModifier,
        Qt::ControlModifier,
        Qt::AltModifier,
        Qt::MetaModifier,
        Qt::ControlModifier | Qt::ShiftModifier,
        Qt::ControlModifier | Qt::AltModifier,
        Qt::AltModifier | Qt::ShiftModifier,
        Qt::MetaModifier | Qt::ShiftModifier,
        Qt::ControlModifier | Qt::MetaModifier,
        Qt::KeypadModifier,
    };
    const Qt::Key key = keys[pick(std::size(keys))];
    const Qt::KeyboardModifiers modifier = modifiers[pick(std::size(modifiers))];
    return keyStep(key, modifier);
  }

  // One click, or the clicks of a double or triple click, at one place.
  Step click(int times) {
    const int at = x();
    const bool shift = pick(6) == 0;
    return clickStep(at, times, shift);
  }

  // A press, moves to another place (past either edge at times), a release;
  // after a double click at times.
  Step drag() {
    const int from = x();
    const int to = pick(4) == 0 ? -40 + pick(kBoxSize.width() + 80) : x();
    const bool afterDouble = pick(3) == 0;
    return dragStep(from, to, afterDouble);
  }

  Step middleClick() {
    const int at = x();
    return middleClickStep(at);
  }

  Step clipboard() {
    const QString text = pick(5) == 0 ? QString() : piece();
    const bool selection = pick(2) == 0;
    return clipboardStep(text, selection);
  }

  Step focus() {
    static const Qt::FocusReason reasons[] = {Qt::TabFocusReason,     Qt::BacktabFocusReason,
                                              Qt::MouseFocusReason,   Qt::ActiveWindowFocusReason,
                                              Qt::PopupFocusReason,   Qt::OtherFocusReason,
                                              Qt::ShortcutFocusReason};
    const Qt::FocusReason out = reasons[pick(std::size(reasons))];
    const Qt::FocusReason in = reasons[pick(std::size(reasons))];
    return focusStep(out, in);
  }

  Step inputMethod() {
    const QString preedit = pick(2) == 0 ? QString() : piece();
    const QString commit = pick(3) == 0 ? QString() : piece();
    const int replacementStart = pick(3) == 0 ? pick(5) - 3 : 0;
    const int replacementLength = replacementStart != 0 || pick(4) == 0 ? pick(3) : 0;
    const int preeditCursor = preedit.isEmpty() ? 0 : pick(static_cast<int>(preedit.size()) + 1);
    const bool hideCursor = pick(4) == 0;
    return inputMethodStep(commit, replacementStart, replacementLength, preedit, preeditCursor,
                           hideCursor);
  }

  // The public calls a program makes.
  Step call() {
    const int what = pick(14);
    const QString text = piece();
    const int a = pick(12) - 1;
    const int b = pick(9) - 3;
    return callStep(what, text, a, b);
  }

  std::mt19937 random_;
};

// Drops steps one at a time while the difference stays.
std::vector<std::size_t> minimise(const std::vector<Step>& steps, std::vector<std::size_t> keep) {
  for (bool shrunk = true; shrunk;) {
    shrunk = false;
    for (std::size_t i = keep.size(); i-- > 0;) {
      std::vector<std::size_t> fewer = keep;
      fewer.erase(fewer.begin() + static_cast<std::ptrdiff_t>(i));
      if (play(steps, fewer, false)) {
        keep = fewer;
        shrunk = true;
      }
    }
  }
  return keep;
}

std::vector<Step> sequence(unsigned seed, int length) {
  Generator generator(seed);
  std::vector<Step> steps;
  for (int i = 0; i < length; ++i) steps.push_back(generator.next());
  return steps;
}

// One seed's sequence; true when both boxes agree throughout.
bool run(unsigned seed, int length, const std::vector<std::size_t>* only, bool verbose,
         long* events, int* broken) {
  const std::vector<Step> steps = sequence(seed, length);
  std::vector<std::size_t> keep;
  if (only) {
    keep = *only;
  } else {
    for (std::size_t i = 0; i < steps.size(); ++i) keep.push_back(i);
  }
  bool brokeQt = false;
  const auto difference = play(steps, keep, verbose, &brokeQt);
  if (brokeQt) ++*broken;
  *events += static_cast<long>(keep.size());
  if (!difference) return true;
  keep.resize(difference->step + 1);
  keep = minimise(steps, keep);
  std::printf("seed %u: the boxes differ after these steps:\n", seed);
  std::string indices;
  for (const std::size_t i : keep) {
    std::printf("  %zu: %s\n", i, steps[i].name.c_str());
    indices += (indices.empty() ? "" : ",") + std::to_string(i);
  }
  const auto last = play(steps, keep, false);
  if (last) {
    std::printf("  the input box:%s\n  Qt's line edit:%s\n", qPrintable(last->ours),
                qPrintable(last->qts));
  }
  std::printf("  replay: --replay %u:%d:%s\n", seed, length, indices.c_str());
  return false;
}

}  // namespace

// Qt's line edit warns of the selections it refuses; the boxes' states say
// more.
void quietly(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (message.contains(QLatin1String("Invalid start position"))) return;
  std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

int main(int argc, char** argv) {
  qInstallMessageHandler(quietly);
  QApplication application(argc, argv);
  unsigned first = 1;
  unsigned count = 20;
  int length = 200;
  bool verbose = false;
  std::optional<std::vector<std::size_t>> only;
  const QStringList arguments = QApplication::arguments();
  for (qsizetype i = 1; i < arguments.size(); ++i) {
    const QString& argument = arguments[i];
    const QString value = i + 1 < arguments.size() ? arguments[i + 1] : QString();
    if (argument == u"--seeds") {
      first = value.section(u':', 0, 0).toUInt();
      count = value.section(u':', 1, 1).toUInt();
      ++i;
    } else if (argument == u"--steps") {
      length = value.toInt();
      ++i;
    } else if (argument == u"--replay") {
      first = value.section(u':', 0, 0).toUInt();
      count = 1;
      length = value.section(u':', 1, 1).toInt();
      std::vector<std::size_t> indices;
      for (const QString& index : value.section(u':', 2, 2).split(u',', Qt::SkipEmptyParts))
        indices.push_back(index.toULongLong());
      only = indices;
      verbose = true;
      ++i;
    } else if (argument == u"--verbose") {
      verbose = true;
    } else {
      std::fprintf(stderr, "unknown argument %s\n", qPrintable(argument));
      return 2;
    }
  }
  long events = 0;
  int broken = 0;
  int failed = 0;
  for (unsigned seed = first; seed < first + count; ++seed)
    if (!run(seed, length, only ? &*only : nullptr, verbose, &events, &broken)) ++failed;
  std::printf(
      "%u sequences, %ld steps on %s: %d with a difference, %d stopped at a fault of Qt's "
      "line edit\n",
      count, events, qPrintable(QGuiApplication::platformName()), failed, broken);
  return failed == 0 ? 0 : 1;
}
