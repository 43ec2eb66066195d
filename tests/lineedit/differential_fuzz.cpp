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

#include "lineedit/long_line_edit.h"

using velunor::LongLineEdit;

namespace {

constexpr QSize kBoxSize(184, 21);

// ---------------------------------------------------------------------------
// Steps

struct Step {
  std::string name;                      // how the step is printed
  std::function<void(QWidget*)> onBoth;  // what it does to a box
  // An input method ends what it composes before anything else reaches the
  // box: it takes the keys while composing, and the box resets or commits
  // it before a change of its own. (Qt's line edit, clicked after what is
  // composed, puts its cursor as far further on as the composition is
  // long, past the end of the text at times; the box puts it where the
  // click was.)
  bool endsComposition = true;
};

void endComposition(QWidget* box) {
  if (!box->property("composing").toBool()) return;
  QInputMethodEvent ending;
  QApplication::sendEvent(box, &ending);
  box->setProperty("composing", false);
}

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

QString printable(const QString& text) {
  QString out;
  for (const QChar c : text) {
    if (c.unicode() >= 0x20 && c.unicode() < 0x7f && c != u'"' && c != u'\\')
      out += c;
    else
      out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
  }
  return u'"' + out + u'"';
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

  Step type() {
    const QString text = piece();
    return {"type " + printable(text).toStdString(), [text](QWidget* box) {
              QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
              QApplication::sendEvent(box, &press);
            }};
  }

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
    // The text an X server gives the key: the letter, its control code
    // with Ctrl, nothing for keys that move.
    QString text;
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
      const char16_t letter = static_cast<char16_t>(key - Qt::Key_A);
      text = (modifier & Qt::ControlModifier)
                 ? QString(QChar(static_cast<char16_t>(letter + 1)))
                 : QString(QChar(static_cast<char16_t>(
                       letter + ((modifier & Qt::ShiftModifier) ? u'A' : u'a'))));
    } else if (key == Qt::Key_Space || key == Qt::Key_1 || key == Qt::Key_Period ||
               key == Qt::Key_Minus) {
      text = QString(QChar(static_cast<char16_t>(key)));
    } else if (key == Qt::Key_Backspace) {
      text = QStringLiteral("\b");
    } else if (key == Qt::Key_Tab) {
      text = QStringLiteral("\t");
    } else if (key == Qt::Key_Return) {
      text = QStringLiteral("\r");
    } else if (key == Qt::Key_Escape) {
      text = QStringLiteral("\x1b");
    } else if (key == Qt::Key_Delete) {
      text = QStringLiteral("\x7f");
    }
    const QString name = QKeySequence(key | modifier).toString() + u' ' + printable(text);
    return {"key " + name.toStdString(), [key, modifier, text](QWidget* box) {
              QKeyEvent override(QEvent::ShortcutOverride, key, modifier, text);
              override.ignore();
              QApplication::sendEvent(box, &override);
              box->setProperty("claimed", override.isAccepted());
              QKeyEvent press(QEvent::KeyPress, key, modifier, text);
              QApplication::sendEvent(box, &press);
              box->setProperty("accepted", press.isAccepted());
            }};
  }

  // One click, or the clicks of a double or triple click, at one place.
  Step click(int times) {
    const int at = x();
    const bool shift = pick(6) == 0;
    const Qt::KeyboardModifiers modifier = shift ? Qt::ShiftModifier : Qt::NoModifier;
    return {
        "click x" + std::to_string(times) + " at " + std::to_string(at) + (shift ? " shift" : ""),
        [at, times, modifier](QWidget* box) {
          const QPoint point(at, kBoxSize.height() / 2);
          for (int i = 0; i < times; ++i) {
            if (i == 1) {
              QMouseEvent dbl(QEvent::MouseButtonDblClick, point, box->mapToGlobal(point),
                              Qt::LeftButton, Qt::LeftButton, modifier);
              QApplication::sendEvent(box, &dbl);
            } else {
              QMouseEvent press(QEvent::MouseButtonPress, point, box->mapToGlobal(point),
                                Qt::LeftButton, Qt::LeftButton, modifier);
              QApplication::sendEvent(box, &press);
            }
            QMouseEvent release(QEvent::MouseButtonRelease, point, box->mapToGlobal(point),
                                Qt::LeftButton, Qt::NoButton, modifier);
            QApplication::sendEvent(box, &release);
          }
        }};
  }

  // A press, moves to another place (past either edge at times), a release;
  // after a double click at times.
  Step drag() {
    const int from = x();
    const int to = pick(4) == 0 ? -40 + pick(kBoxSize.width() + 80) : x();
    const bool afterDouble = pick(3) == 0;
    return {"drag " + std::to_string(from) + " to " + std::to_string(to) +
                (afterDouble ? " after a double click" : ""),
            [from, to, afterDouble](QWidget* box) {
              const QPoint start(from, kBoxSize.height() / 2);
              const QPoint end(to, kBoxSize.height() / 2);
              QMouseEvent press(QEvent::MouseButtonPress, start, box->mapToGlobal(start),
                                Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
              QApplication::sendEvent(box, &press);
              if (afterDouble) {
                QMouseEvent release(QEvent::MouseButtonRelease, start, box->mapToGlobal(start),
                                    Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
                QApplication::sendEvent(box, &release);
                QMouseEvent dbl(QEvent::MouseButtonDblClick, start, box->mapToGlobal(start),
                                Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(box, &dbl);
              }
              for (int i = 1; i <= 3; ++i) {
                const QPoint along = start + (end - start) * i / 3;
                QMouseEvent move(QEvent::MouseMove, along, box->mapToGlobal(along), Qt::NoButton,
                                 Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(box, &move);
              }
              QMouseEvent release(QEvent::MouseButtonRelease, end, box->mapToGlobal(end),
                                  Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
              QApplication::sendEvent(box, &release);
            }};
  }

  Step middleClick() {
    const int at = x();
    return {"middle click at " + std::to_string(at), [at](QWidget* box) {
              const QPoint point(at, kBoxSize.height() / 2);
              QMouseEvent press(QEvent::MouseButtonPress, point, box->mapToGlobal(point),
                                Qt::MiddleButton, Qt::MiddleButton, Qt::NoModifier);
              QApplication::sendEvent(box, &press);
              QMouseEvent release(QEvent::MouseButtonRelease, point, box->mapToGlobal(point),
                                  Qt::MiddleButton, Qt::NoButton, Qt::NoModifier);
              QApplication::sendEvent(box, &release);
            }};
  }

  Step clipboard() {
    const QString text = pick(5) == 0 ? QString() : piece();
    const bool selection = pick(2) == 0;
    return {std::string(selection ? "selection clipboard " : "clipboard ") +
                printable(text).toStdString(),
            [text, selection](QWidget*) {
              const QClipboard::Mode mode =
                  selection ? QClipboard::Selection : QClipboard::Clipboard;
              if (selection && !QApplication::clipboard()->supportsSelection()) return;
              if (text.isEmpty())
                QApplication::clipboard()->clear(mode);
              else
                QApplication::clipboard()->setText(text, mode);
            }};
  }

  Step focus() {
    static const Qt::FocusReason reasons[] = {Qt::TabFocusReason,     Qt::BacktabFocusReason,
                                              Qt::MouseFocusReason,   Qt::ActiveWindowFocusReason,
                                              Qt::PopupFocusReason,   Qt::OtherFocusReason,
                                              Qt::ShortcutFocusReason};
    const Qt::FocusReason out = reasons[pick(std::size(reasons))];
    const Qt::FocusReason in = reasons[pick(std::size(reasons))];
    return {"focus out " + std::to_string(out) + ", in " + std::to_string(in),
            [out, in](QWidget* box) {
              QFocusEvent leaving(QEvent::FocusOut, out);
              QApplication::sendEvent(box, &leaving);
              QFocusEvent coming(QEvent::FocusIn, in);
              QApplication::sendEvent(box, &coming);
            }};
  }

  Step inputMethod() {
    const QString preedit = pick(2) == 0 ? QString() : piece();
    const QString commit = pick(3) == 0 ? QString() : piece();
    const int replacementStart = pick(3) == 0 ? pick(5) - 3 : 0;
    const int replacementLength = replacementStart != 0 || pick(4) == 0 ? pick(3) : 0;
    const int preeditCursor = preedit.isEmpty() ? 0 : pick(static_cast<int>(preedit.size()) + 1);
    const bool hideCursor = pick(4) == 0;
    return {"input method commit " + printable(commit).toStdString() + " replacing " +
                std::to_string(replacementStart) + "," + std::to_string(replacementLength) +
                " composing " + printable(preedit).toStdString() + " cursor " +
                std::to_string(preeditCursor) + (hideCursor ? " hidden" : ""),
            [=](QWidget* box) {
              // Within the text: Qt's line edit pads a text with blanks
              // for a start past its end, and keeps a selection past it.
              // The method measures from the text once the selection it
              // replaces has gone.
              int cursor = 0, size = 0;
              const auto measure = [&](auto* edit) {
                cursor = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
                size = static_cast<int>(edit->text().size() - edit->selectedText().size());
              };
              if (auto* ours = qobject_cast<LongLineEdit*>(box))
                measure(ours);
              else
                measure(static_cast<QLineEdit*>(box));
              const int start = std::clamp(replacementStart, -cursor, size - cursor);
              const int length = std::clamp(replacementLength, 0, size - cursor - start);
              QList<QInputMethodEvent::Attribute> attributes;
              attributes.append({QInputMethodEvent::Cursor, preeditCursor, hideCursor ? 0 : 1});
              if (!preedit.isEmpty()) {
                QTextCharFormat underline;
                underline.setFontUnderline(true);
                attributes.append({QInputMethodEvent::TextFormat, 0,
                                   static_cast<int>(preedit.size()), underline});
              }
              QInputMethodEvent event(preedit, attributes);
              event.setCommitString(commit, start, length);
              QApplication::sendEvent(box, &event);
              box->setProperty("composing", !preedit.isEmpty());
            },
            false};
  }

  // The public calls a program makes.
  Step call() {
    const int what = pick(14);
    const QString text = piece();
    const int a = pick(12) - 1;
    const int b = pick(9) - 3;
    static const char* const names[] = {
        "paste()",      "cut()",  "copy()",      "undo()", "redo()",  "selectAll()",
        "deselect()",   "del()",  "backspace()", "insert", "setText", "setCursorPosition",
        "setSelection", "clear()"};
    std::string name = names[what];
    if (what == 9 || what == 10) name += "(" + printable(text).toStdString() + ")";
    if (what == 11) name += "(" + std::to_string(a) + ")";
    if (what == 12) name += "(" + std::to_string(a) + ", " + std::to_string(b) + ")";
    return {name, [what, text, a, b](QWidget* box) {
              const auto on = [&](auto* edit) {
                switch (what) {
                  case 0:
                    edit->paste();
                    break;
                  case 1:
                    edit->cut();
                    break;
                  case 2:
                    edit->copy();
                    break;
                  case 3:
                    edit->undo();
                    break;
                  case 4:
                    edit->redo();
                    break;
                  case 5:
                    edit->selectAll();
                    break;
                  case 6:
                    edit->deselect();
                    break;
                  case 7:
                    edit->del();
                    break;
                  case 8:
                    edit->backspace();
                    break;
                  case 9:
                    edit->insert(text);
                    break;
                  case 10:
                    edit->setText(text);
                    break;
                  case 11:
                    edit->setCursorPosition(a);
                    break;
                  case 12:
                    if (a >= 0 && a <= edit->text().size()) edit->setSelection(a, b);
                    break;
                  default:
                    edit->clear();
                    break;
                }
              };
              if (auto* ours = qobject_cast<LongLineEdit*>(box))
                on(ours);
              else
                on(static_cast<QLineEdit*>(box));
            }};
  }

  std::mt19937 random_;
};

// ---------------------------------------------------------------------------
// What is compared

struct Clipboards {
  QString clipboard, selection;
};

Clipboards clipboards() {
  QClipboard* clipboard = QApplication::clipboard();
  return {clipboard->text(QClipboard::Clipboard),
          clipboard->supportsSelection() ? clipboard->text(QClipboard::Selection) : QString()};
}

void restore(const Clipboards& saved) {
  QClipboard* clipboard = QApplication::clipboard();
  if (clipboard->text(QClipboard::Clipboard) != saved.clipboard) {
    if (saved.clipboard.isEmpty())
      clipboard->clear(QClipboard::Clipboard);
    else
      clipboard->setText(saved.clipboard, QClipboard::Clipboard);
  }
  if (clipboard->supportsSelection() && clipboard->text(QClipboard::Selection) != saved.selection) {
    if (saved.selection.isEmpty())
      clipboard->clear(QClipboard::Selection);
    else
      clipboard->setText(saved.selection, QClipboard::Selection);
  }
}

template <class Edit>
QStringList observe(Edit* edit, const Clipboards& after) {
  edit->grab();  // a paint: where a line edit works out its scrolling
  QStringList seen;
  const auto query = [&](Qt::InputMethodQuery q) { return edit->inputMethodQuery(q); };
  const auto rect = [](const QRect& r) {
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
  };
  seen << QStringLiteral("text ") + printable(edit->text());
  seen << QStringLiteral("cursor %1").arg(edit->cursorPosition());
  seen << QStringLiteral("selection %1 %2 %3")
              .arg(edit->hasSelectedText())
              .arg(edit->selectionStart())
              .arg(printable(edit->selectedText()));
  seen << QStringLiteral("undo %1 redo %2")
              .arg(edit->isUndoAvailable())
              .arg(edit->isRedoAvailable());
  seen << QStringLiteral("clipboard ") + printable(after.clipboard);
  seen << QStringLiteral("selection clipboard ") + printable(after.selection);
  seen << QStringLiteral("key claimed %1 taken %2")
              .arg(edit->property("claimed").toBool())
              .arg(edit->property("accepted").toBool());
  seen << QStringLiteral("cursor band ") + rect(query(Qt::ImCursorRectangle).toRect());
  seen << QStringLiteral("anchor band ") + rect(query(Qt::ImAnchorRectangle).toRect());
  seen << QStringLiteral("surrounding ") + printable(query(Qt::ImSurroundingText).toString());
  seen << QStringLiteral("im cursor %1 anchor %2")
              .arg(query(Qt::ImCursorPosition).toInt())
              .arg(query(Qt::ImAnchorPosition).toInt());
  seen << QStringLiteral("im selection ") + printable(query(Qt::ImCurrentSelection).toString());
  return seen;
}

// Qt's line edit redoes a typed-over selection to one from -1, and then
// loses text: the box does not follow it there.
bool inQtsBrokenSelection(const QLineEdit& qts) {
  return qts.hasSelectedText() && qts.selectionStart() < 0;
}

struct Boxes {
  std::unique_ptr<LongLineEdit> ours = std::make_unique<LongLineEdit>();
  std::unique_ptr<QLineEdit> qts = std::make_unique<QLineEdit>();
  Boxes() {
    QApplication::clipboard()->clear(QClipboard::Clipboard);
    if (QApplication::clipboard()->supportsSelection())
      QApplication::clipboard()->clear(QClipboard::Selection);
    for (QWidget* box : {static_cast<QWidget*>(ours.get()), static_cast<QWidget*>(qts.get())}) {
      box->resize(kBoxSize);
      box->show();
    }
    // The input box has no length limit; Qt's takes 32767 characters.
    qts->setMaxLength(32767);
  }
};

struct Difference {
  std::size_t step;
  QString ours, qts;
};

// Plays `steps` (those in `keep`, or all) on fresh boxes; the first
// difference, if any.
std::optional<Difference> play(const std::vector<Step>& steps, const std::vector<std::size_t>& keep,
                               bool verbose, bool* broken = nullptr) {
  Boxes boxes;
  for (std::size_t k = 0; k < keep.size(); ++k) {
    const Step& step = steps[keep[k]];
    if (verbose) std::printf("  %zu: %s\n", keep[k], step.name.c_str());
    const Clipboards before = clipboards();
    boxes.ours->setProperty("claimed", false);
    boxes.ours->setProperty("accepted", false);
    if (step.endsComposition) endComposition(boxes.ours.get());
    step.onBoth(boxes.ours.get());
    const QStringList ours = observe(boxes.ours.get(), clipboards());
    restore(before);
    boxes.qts->setProperty("claimed", false);
    boxes.qts->setProperty("accepted", false);
    if (step.endsComposition) endComposition(boxes.qts.get());
    step.onBoth(boxes.qts.get());
    if (inQtsBrokenSelection(*boxes.qts)) {
      if (broken) *broken = true;
      return std::nullopt;
    }
    const QStringList qts = observe(boxes.qts.get(), clipboards());
    if (verbose)
      std::printf("     Qt's: %s\n",
                  qPrintable(qts.mid(0, 4).join(QStringLiteral("; ")) + QStringLiteral("; ") +
                             qts[7] + QStringLiteral(" / ours ") + ours[7]));
    if (ours != qts) {
      QString oursText, qtsText;
      for (qsizetype i = 0; i < ours.size(); ++i) {
        if (ours[i] == qts[i]) continue;
        oursText += QStringLiteral("\n    ") + ours[i];
        qtsText += QStringLiteral("\n    ") + qts[i];
      }
      return Difference{k, oursText, qtsText};
    }
  }
  return std::nullopt;
}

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
      "%u sequences, %ld steps on %s: %d with a difference, %d stopped where Qt's line "
      "edit breaks its selection\n",
      count, events, qPrintable(QGuiApplication::platformName()), failed, broken);
  return failed == 0 ? 0 : 1;
}
