/*
 * Carries a page's reads and writes to its list boxes, input box and labels, or stands in for them
 * until they exist. Whether windows_ is set decides the path: each setter goes through write(),
 * which either queues the write or sends it to the controls, and the getters read either the
 * controls or the remembered values. attach() switches from one to the other and replays the
 * queue.
 */
#include "winapi/page_view.h"

#include "winapi/controls.h"

namespace velunor::winapi {
namespace {

// Texts are single-byte: the unit names and number texts are plain ASCII, and
// a character beyond Latin-1 becomes "?", which keeps a text not a number.
std::string toLatin1(const std::wstring& text) {
  std::string bytes(text.size(), '?');
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] <= 0xFF) bytes[i] = static_cast<char>(text[i]);
  }
  return bytes;
}

std::wstring fromLatin1(const std::string& text) {
  std::wstring wide(text.size(), L'\0');
  // Through unsigned char first: where char is signed, byte 0xB0 would otherwise widen to 0xFFB0
  // instead of 0x00B0.
  for (std::size_t i = 0; i < text.size(); ++i)
    wide[i] = static_cast<wchar_t>(static_cast<unsigned char>(text[i]));
  return wide;
}

int selected(HWND list) {
  return static_cast<int>(SendMessageW(list, LB_GETCURSEL, 0, 0));  // LB_ERR (-1): none
}

std::string itemText(HWND list, int index) {
  const auto i = static_cast<WPARAM>(index);
  // One more than the length, for the terminator LB_GETTEXT writes; the resize then drops it.
  // "Metre" takes a buffer of 6 and ends at 5.
  std::wstring text(static_cast<std::size_t>(SendMessageW(list, LB_GETTEXTLEN, i, 0)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(
      SendMessageW(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text.data()))));
  return toLatin1(text);
}

void setLabel(HWND label, const std::string& text, const form::Bounds& bounds, int dpi) {
  SetWindowTextW(label, fromLatin1(text).c_str());
  fitLabelToText(label, bounds, dpi);  // growing to the right with its text
}

}  // namespace

void WinPageView::attach(const PageWindows& windows) {
  windows_ = windows;
  // windows_ is already set, so write() sends instead of queuing again. Walking a local list also
  // keeps the loop sound if a notification raised by a replayed write calls back into this view.
  std::vector<KeptWrite> kept = std::move(kept_);
  kept_.clear();
  units_.clear();
  input_.clear();
  for (const KeptWrite& w : kept) write(w);
}

void WinPageView::write(const KeptWrite& w) {
  if (!windows_) {
    kept_.push_back(w);
    return;
  }
  switch (w.what) {
    case Write::Unit: {
      const std::wstring item = fromLatin1(w.text);
      for (HWND list : {windows_->fromList, windows_->toList})
        SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
      break;
    }
    case Write::Input:
      SetWindowTextW(windows_->input, fromLatin1(w.text).c_str());
      break;
    case Write::Result:
      SetWindowTextW(windows_->result, fromLatin1(w.text).c_str());
      break;
    case Write::FromUnitLabel:
      setLabel(windows_->fromUnitLabel, w.text, windows_->fromUnitBounds, windows_->dpi);
      break;
    case Write::ToUnitLabel:
      setLabel(windows_->toUnitLabel, w.text, windows_->toUnitBounds, windows_->dpi);
      break;
    case Write::Selection:
      // Set by the program: no notification, so no page event.
      for (HWND list : {windows_->fromList, windows_->toList})
        SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(w.index), 0);
      break;
  }
}

std::string WinPageView::inputText() const {
  return windows_ ? toLatin1(windowText(windows_->input)) : input_;
}
int WinPageView::fromIndex() const {
  // One remembered value serves both lists, since before attaching only selectInBothLists() can
  // change it.
  return windows_ ? selected(windows_->fromList) : selection_;
}
int WinPageView::toIndex() const {
  return windows_ ? selected(windows_->toList) : selection_;
}
std::string WinPageView::fromItemText(int index) const {
  if (windows_) return itemText(windows_->fromList, index);
  return index >= 0 && static_cast<std::size_t>(index) < units_.size()
             ? units_[static_cast<std::size_t>(index)]
             : std::string();
}
std::string WinPageView::toItemText(int index) const {
  if (windows_) return itemText(windows_->toList, index);
  return fromItemText(index);  // both lists hold the same units
}
void WinPageView::setResultText(const std::string& text) {
  write({Write::Result, text, 0});
}
void WinPageView::setFromUnitLabel(const std::string& text) {
  write({Write::FromUnitLabel, text, 0});
}
void WinPageView::setToUnitLabel(const std::string& text) {
  write({Write::ToUnitLabel, text, 0});
}

void WinPageView::appendUnit(const std::string& name) {
  if (!windows_) units_.push_back(name);
  write({Write::Unit, name, 0});
}
void WinPageView::setInputText(const std::string& text) {
  if (!windows_) input_ = text;
  write({Write::Input, text, 0});
}
// With three units, 2 is remembered as 2, while 3 becomes -1, matching LB_ERR for no selection.
// The check counts the units appended so far, so append them before selecting.
void WinPageView::selectInBothLists(int index) {
  if (!windows_)
    selection_ = index >= 0 && static_cast<std::size_t>(index) < units_.size() ? index : -1;
  write({Write::Selection, {}, index});
}

// Labels already shown keep their size until their text is next set. Before attaching this does
// nothing, as attach() brings its own dpi.
void WinPageView::setDpi(int dpi) {
  if (windows_) windows_->dpi = dpi;
}

}  // namespace velunor::winapi
