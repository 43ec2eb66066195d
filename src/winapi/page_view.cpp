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
  setLabelText(label, fromLatin1(text), bounds, dpi);  // growing to the right with its text
}

}  // namespace

std::string WinPageView::inputText() const {
  return toLatin1(windowText(windows_.input));
}
int WinPageView::fromIndex() const {
  return selected(windows_.fromList);
}
int WinPageView::toIndex() const {
  return selected(windows_.toList);
}
std::string WinPageView::fromItemText(int index) const {
  return itemText(windows_.fromList, index);
}
std::string WinPageView::toItemText(int index) const {
  return itemText(windows_.toList, index);
}
void WinPageView::setResultText(const std::string& text) {
  SetWindowTextW(windows_.result, fromLatin1(text).c_str());
}
void WinPageView::setFromUnitLabel(const std::string& text) {
  setLabel(windows_.fromUnitLabel, text, windows_.fromUnitBounds, windows_.dpi);
}
void WinPageView::setToUnitLabel(const std::string& text) {
  setLabel(windows_.toUnitLabel, text, windows_.toUnitBounds, windows_.dpi);
}

void WinPageView::appendUnit(const std::string& name) {
  const std::wstring item = fromLatin1(name);
  for (HWND list : {windows_.fromList, windows_.toList})
    SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
}
void WinPageView::setInputText(const std::string& text) {
  SetWindowTextW(windows_.input, fromLatin1(text).c_str());
}
void WinPageView::selectInBothLists(int index) {
  // Set by the program: no notification, so no page event.
  for (HWND list : {windows_.fromList, windows_.toList})
    SendMessageW(list, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}

}  // namespace velunor::winapi
