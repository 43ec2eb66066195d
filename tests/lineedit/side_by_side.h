// Two one-line boxes side by side, the input box and Qt's line edit: steps
// a user or a program takes, played on each, and what a user and an input
// method see of each afterwards.
#pragma once

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTextCharFormat>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lineedit/long_line_edit.h"

namespace side_by_side {

using velunor::LongLineEdit;

// An input box's size in the window.
constexpr QSize kBoxSize(184, 21);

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

inline void endComposition(QWidget* box) {
  if (!box->property("composing").toBool()) return;
  QInputMethodEvent ending;
  QApplication::sendEvent(box, &ending);
  box->setProperty("composing", false);
}

inline QString printable(const QString& text) {
  QString out;
  for (const QChar c : text) {
    if (c.unicode() >= 0x20 && c.unicode() < 0x7f && c != u'"' && c != u'\\')
      out += c;
    else
      out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
  }
  return u'"' + out + u'"';
}

inline Step typeStep(const QString& text) {
  return {"type " + printable(text).toStdString(), [text](QWidget* box) {
            QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
            QApplication::sendEvent(box, &press);
          }};
}

// A key with the text an X server gives it: the letter, its control code
// with Ctrl, nothing for keys that move. The box is asked first whether it
// claims the key before shortcuts, then gets it.
inline Step keyStep(Qt::Key key, Qt::KeyboardModifiers modifier) {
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

// One mouse event at x, halfway down the box: `button` the one that
// changes, `held` those down after it.
inline void sendMouse(QWidget* box, QEvent::Type type, int x, Qt::MouseButton button,
                      Qt::MouseButtons held, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  const QPoint point(x, kBoxSize.height() / 2);
  QMouseEvent event(type, point, box->mapToGlobal(point), button, held, modifiers);
  QApplication::sendEvent(box, &event);
}

// A press (a double click's second) and a release, `times` over.
inline void clickAt(QWidget* box, int x, int times, Qt::MouseButton button,
                    Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
  for (int i = 0; i < times; ++i) {
    sendMouse(box, i == 1 ? QEvent::MouseButtonDblClick : QEvent::MouseButtonPress, x, button,
              button, modifiers);
    sendMouse(box, QEvent::MouseButtonRelease, x, button, Qt::NoButton, modifiers);
  }
}

inline Step clickStep(int at, int times, bool shift) {
  const Qt::KeyboardModifiers modifier = shift ? Qt::ShiftModifier : Qt::NoModifier;
  return {
      "click x" + std::to_string(times) + " at " + std::to_string(at) + (shift ? " shift" : ""),
      [at, times, modifier](QWidget* box) { clickAt(box, at, times, Qt::LeftButton, modifier); }};
}

inline Step dragStep(int from, int to, bool afterDouble) {
  return {"drag " + std::to_string(from) + " to " + std::to_string(to) +
              (afterDouble ? " after a double click" : ""),
          [from, to, afterDouble](QWidget* box) {
            if (afterDouble) clickAt(box, from, 1, Qt::LeftButton);
            sendMouse(box, afterDouble ? QEvent::MouseButtonDblClick : QEvent::MouseButtonPress,
                      from, Qt::LeftButton, Qt::LeftButton);
            for (int i = 1; i <= 3; ++i)
              sendMouse(box, QEvent::MouseMove, from + qRound((to - from) * i / 3.0), Qt::NoButton,
                        Qt::LeftButton);
            sendMouse(box, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
          }};
}

inline Step middleClickStep(int at) {
  return {"middle click at " + std::to_string(at),
          [at](QWidget* box) { clickAt(box, at, 1, Qt::MiddleButton); }};
}

inline Step clipboardStep(const QString& text, bool selection) {
  return {std::string(selection ? "selection clipboard " : "clipboard ") +
              printable(text).toStdString(),
          [text, selection](QWidget*) {
            const QClipboard::Mode mode = selection ? QClipboard::Selection : QClipboard::Clipboard;
            if (selection && !QApplication::clipboard()->supportsSelection()) return;
            if (text.isEmpty())
              QApplication::clipboard()->clear(mode);
            else
              QApplication::clipboard()->setText(text, mode);
          }};
}

inline Step focusStep(Qt::FocusReason out, Qt::FocusReason in) {
  return {"focus out " + std::to_string(out) + ", in " + std::to_string(in),
          [out, in](QWidget* box) {
            QFocusEvent leaving(QEvent::FocusOut, out);
            QApplication::sendEvent(box, &leaving);
            QFocusEvent coming(QEvent::FocusIn, in);
            QApplication::sendEvent(box, &coming);
          }};
}

inline Step inputMethodStep(const QString& commit, int replacementStart, int replacementLength,
                            const QString& preedit, int preeditCursor, bool hideCursor) {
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
              attributes.append(
                  {QInputMethodEvent::TextFormat, 0, static_cast<int>(preedit.size()), underline});
            }
            QInputMethodEvent event(preedit, attributes);
            event.setCommitString(commit, start, length);
            QApplication::sendEvent(box, &event);
            box->setProperty("composing", !preedit.isEmpty());
          },
          false};
}

// The calls a program makes: 0 paste(), 1 cut(), 2 copy(), 3 undo(),
// 4 redo(), 5 selectAll(), 6 deselect(), 7 del(), 8 backspace(),
// 9 insert(text), 10 setText(text), 11 setCursorPosition(a),
// 12 setSelection(a, b), 13 clear().
inline Step callStep(int what, const QString& text, int a, int b) {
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

// ---------------------------------------------------------------------------
// What is compared

struct Clipboards {
  QString clipboard, selection;
};

inline Clipboards clipboards() {
  QClipboard* clipboard = QApplication::clipboard();
  return {clipboard->text(QClipboard::Clipboard),
          clipboard->supportsSelection() ? clipboard->text(QClipboard::Selection) : QString()};
}

inline void restore(const Clipboards& saved) {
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
  // Input methods see the whole text up to 2048 characters; beyond, the
  // input box shows them a window of it: what is around the cursor must
  // agree.
  const QString surrounding = query(Qt::ImSurroundingText).toString();
  const int imCursor = query(Qt::ImCursorPosition).toInt();
  const int imAnchor = query(Qt::ImAnchorPosition).toInt();
  if (edit->text().size() <= 2048) {
    seen << QStringLiteral("surrounding ") + printable(surrounding);
    seen << QStringLiteral("im cursor %1 anchor %2").arg(imCursor).arg(imAnchor);
  } else {
    seen << QStringLiteral("around the cursor ") +
                printable(surrounding.mid(std::max(0, imCursor - 16), 32));
    seen << QStringLiteral("im anchor from the cursor %1")
                .arg(std::clamp(imAnchor - imCursor, -500, 500));
  }
  seen << QStringLiteral("im selection ") + printable(query(Qt::ImCurrentSelection).toString());
  return seen;
}

// Where Qt's line edit is plainly wrong, the box does not follow it, and a
// sequence ends there:
// - it redoes a typed-over selection to one from -1, and then loses text;
// - a redo leaves its cursor past the end of its text at times.
inline bool inQtsFault(const QLineEdit& qts) {
  return (qts.hasSelectedText() && qts.selectionStart() < 0) ||
         qts.cursorPosition() > qts.text().size();
}

struct Boxes {
  std::unique_ptr<LongLineEdit> ours = std::make_unique<LongLineEdit>();
  std::unique_ptr<QLineEdit> qts = std::make_unique<QLineEdit>();
  explicit Boxes(const std::optional<QFont>& font) {
    QApplication::clipboard()->clear(QClipboard::Clipboard);
    if (QApplication::clipboard()->supportsSelection())
      QApplication::clipboard()->clear(QClipboard::Selection);
    for (QWidget* box : {static_cast<QWidget*>(ours.get()), static_cast<QWidget*>(qts.get())}) {
      if (font) box->setFont(*font);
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

// Compares how the two boxes look, when asked to.
using LooksAlike = std::function<bool(QWidget* ours, QWidget* qts)>;

// Plays the steps `keep` names on fresh boxes; the first difference, if
// any.
inline std::optional<Difference> play(const std::vector<Step>& steps,
                                      const std::vector<std::size_t>& keep, bool verbose,
                                      bool* broken = nullptr,
                                      const std::optional<QFont>& font = std::nullopt,
                                      const LooksAlike& looksAlike = nullptr) {
  Boxes boxes(font);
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
    if (inQtsFault(*boxes.qts)) {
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
    if (looksAlike && !looksAlike(boxes.ours.get(), boxes.qts.get()))
      return Difference{k, QStringLiteral(" looks otherwise"), QString()};
  }
  return std::nullopt;
}

}  // namespace side_by_side
