#include "winapi/controls.h"

#include <commctrl.h>
#include <oleacc.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

namespace velunor::winapi {
namespace {

// The property that holds a control's name, as an atom of the process.
constexpr const wchar_t* kNameProperty = L"VelunorName";

DWORD styleOf(const form::Control& control) {
  DWORD style = WS_CHILD | WS_VISIBLE;
  if (control.tabOrder != form::kNoTabStop) style |= WS_TABSTOP;
  switch (control.kind) {
    case form::ControlKind::Label:
      return style | SS_LEFT | SS_NOPREFIX;
    case form::ControlKind::Image:
      return style | SS_ICON | SS_REALSIZEIMAGE;
    case form::ControlKind::ListBox:
      // Single selection; the notifications tell the user's selections.
      return style | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | LBS_HASSTRINGS;
    case form::ControlKind::Edit:
      return style | ES_AUTOHSCROLL | ES_LEFT | (control.readOnly ? ES_READONLY : 0);
    case form::ControlKind::Button:
      // Neither default nor cancel; it tells when it takes and loses the focus.
      return style | BS_PUSHBUTTON | BS_NOTIFY;
    case form::ControlKind::PageControl:
      return style | WS_CLIPSIBLINGS;
    case form::ControlKind::TabSheet:
      break;
  }
  return style;
}

const wchar_t* classOf(form::ControlKind kind) {
  switch (kind) {
    case form::ControlKind::Label:
    case form::ControlKind::Image:
      return WC_STATICW;
    case form::ControlKind::ListBox:
      return WC_LISTBOXW;
    case form::ControlKind::Edit:
      return WC_EDITW;
    case form::ControlKind::Button:
      return WC_BUTTONW;
    case form::ControlKind::PageControl:
      return WC_TABCONTROLW;
    case form::ControlKind::TabSheet:
      break;
  }
  return WC_STATICW;
}

// The search pair carries the name sought and receives the window found. Returning FALSE stops the
// enumeration, so the first match wins.
BOOL CALLBACK matchName(HWND window, LPARAM found) {
  auto* search = reinterpret_cast<std::pair<std::string_view, HWND>*>(found);
  if (controlName(window) != search->first) return TRUE;
  search->second = window;
  return FALSE;
}

}  // namespace

// Asks for the length first, then fills a string of that size: the 3 bytes of "°C" become 2 wide
// characters. The size is passed explicitly, so no terminating null is counted. Empty text returns
// early because the system call rejects a length of 0.
std::wstring widen(std::string_view utf8) {
  if (utf8.empty()) return {};
  const int size = static_cast<int>(utf8.size());
  std::wstring wide(
      static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0)),
      L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), static_cast<int>(wide.size()));
  return wide;
}

std::string narrow(std::wstring_view text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  std::string utf8(static_cast<std::size_t>(WideCharToMultiByte(CP_UTF8, 0, text.data(), size,
                                                                nullptr, 0, nullptr, nullptr)),
                   '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), size, utf8.data(), static_cast<int>(utf8.size()),
                      nullptr, nullptr);
  return utf8;
}

int screenDpi() {
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : form::kDesignDpi;
}

// System colours are looked up at each call, so a caller that asks again after a theme change gets
// the new one.
COLORREF colourRef(const form::Colour& colour) {
  switch (colour.system) {
    case form::Colour::System::BtnFace:
      return GetSysColor(COLOR_BTNFACE);
    case form::Colour::System::Window:
      return GetSysColor(COLOR_WINDOW);
    case form::Colour::System::WindowText:
      return GetSysColor(COLOR_WINDOWTEXT);
    case form::Colour::System::None:
      break;
  }
  return RGB(colour.red, colour.green, colour.blue);
}

// The caller owns the font. It must outlive its use by the controls, since WM_SETFONT hands over
// the handle and not a copy.
HFONT createFont(const form::Font& font, int dpi) {
  // The character height, negative as the description gives it, scaled to
  // the screen. Crisp pixels, as the layout was drawn: smoothed, the free
  // Tahoma's bold at this size is no heavier than its regular.
  return CreateFontW(-scaled(font.pixelHeight(), dpi), 0, 0, 0, font.bold ? FW_BOLD : FW_NORMAL,
                     FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                     NONANTIALIASED_QUALITY, DEFAULT_PITCH | FF_SWISS, widen(font.face).c_str());
}

HWND createControl(const form::Control& control, HWND parent, int id, int dpi, HFONT font) {
  const form::Bounds& b = control.bounds;
  const bool framed = control.kind == form::ControlKind::ListBox ||
                      (control.kind == form::ControlKind::Edit && control.border);
  const bool image = control.kind == form::ControlKind::Image;
  const std::wstring text = image ? std::wstring() : widen(control.text);
  // A label that takes its text's size is made at that size.
  SIZE size{scaled(b.width, dpi), scaled(b.height, dpi)};
  if (control.kind == form::ControlKind::Label && control.autoSize && !text.empty())
    size = textSize(font, text);
  HWND window = CreateWindowExW(framed ? WS_EX_CLIENTEDGE : 0, classOf(control.kind), text.c_str(),
                                styleOf(control), scaled(b.left, dpi), scaled(b.top, dpi), size.cx,
                                size.cy, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                                GetModuleHandleW(nullptr), nullptr);
  if (window == nullptr) return nullptr;
  setControlName(window, control.name);
  SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  if (control.kind == form::ControlKind::ListBox) {
    SendMessageW(window, LB_SETITEMHEIGHT, 0, scaled(control.itemHeight, dpi));
    showWholeRows(window);
  }
  if (control.kind == form::ControlKind::Edit && !control.readOnly)
    SendMessageW(window, EM_SETLIMITTEXT, 0, 0);  // no length limit
  return window;
}

namespace {

// COM, loaded when first asked for rather than with the program: loading it
// at start would hold up the window's first showing.
struct Com {
  using Initialize = HRESULT(WINAPI*)(void*, DWORD);
  using Uninitialize = void(WINAPI*)();
  using CreateInstance = HRESULT(WINAPI*)(REFCLSID, IUnknown*, DWORD, REFIID, void**);
  Initialize initialize = nullptr;
  Uninitialize uninitialize = nullptr;
  CreateInstance createInstance = nullptr;
};

template <class Function>
Function procedure(HMODULE module, const char* name) {
  // A missing entry point stays null through the casts, which is what the callers test for.
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(module, name)));
}

// Loaded at the first call and kept, a failure included: there is no second attempt. The library
// is not freed, so the pointers stay valid.
const Com& com() {
  static const Com functions = [] {
    Com c;
    if (HMODULE ole = LoadLibraryW(L"ole32.dll"); ole != nullptr) {
      c.initialize = procedure<Com::Initialize>(ole, "CoInitializeEx");
      c.uninitialize = procedure<Com::Uninitialize>(ole, "CoUninitialize");
      c.createInstance = procedure<Com::CreateInstance>(ole, "CoCreateInstance");
    }
    return c;
  }();
  return functions;
}

}  // namespace

// COM already initialised in the same mode also counts as success. Each true result needs one
// uninitialiseCom on the same thread; after false there must be none.
bool initialiseCom() {
  return com().initialize != nullptr && com().uninitialize != nullptr &&
         SUCCEEDED(com().initialize(nullptr, COINIT_APARTMENTTHREADED));
}

void uninitialiseCom() {
  if (com().uninitialize != nullptr) com().uninitialize();
}

ScreenReaderNames::ScreenReaderNames() {
  if (com().createInstance == nullptr ||
      FAILED(com().createInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                  IID_IAccPropServices, reinterpret_cast<void**>(&services_))))
    services_ = nullptr;  // no accessibility on this system: the window works without it
}

// Must run before uninitialiseCom on this thread, since the service is a COM object.
ScreenReaderNames::~ScreenReaderNames() {
  if (services_ != nullptr) services_->Release();
}

// An empty name or description sets nothing, so the control keeps what Windows reports for it.
void ScreenReaderNames::name(HWND window, const form::Control& control) {
  // Annotations on the control's own accessible object: screen readers ask
  // it for its name and description as for any other control.
  if (services_ == nullptr) return;
  if (!control.accessibleName.empty()) {
    services_->SetHwndPropStr(window, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                              PROPID_ACC_NAME, widen(control.accessibleName).c_str());
  }
  if (!control.accessibleDescription.empty()) {
    services_->SetHwndPropStr(window, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                              PROPID_ACC_DESCRIPTION, widen(control.accessibleDescription).c_str());
  }
}

// The property holds a number and no pointer, so no string has to be freed with the window. An
// atom name has at most 255 characters; a longer one gives atom 0, which reads back as no name.
// Atoms ignore case, so names differing only in case share the first one's spelling.
void setControlName(HWND control, const std::string& name) {
  const ATOM atom = AddAtomW(widen(name).c_str());
  SetPropW(control, kNameProperty, reinterpret_cast<HANDLE>(static_cast<UINT_PTR>(atom)));
}

std::string controlName(HWND control) {
  const auto atom = static_cast<ATOM>(reinterpret_cast<UINT_PTR>(GetPropW(control, kNameProperty)));
  if (atom == 0) return {};
  // Room for the longest atom name, 255 characters, and its null.
  wchar_t name[256];
  const UINT length = GetAtomNameW(atom, name, 256);
  return narrow(std::wstring_view(name, length));
}

// Searches children at every depth but not root itself, and gives nullptr when none matches. An
// empty name finds the first control without one.
HWND findControl(HWND root, std::string_view name) {
  std::pair<std::string_view, HWND> search{name, nullptr};
  EnumChildWindows(root, matchName, reinterpret_cast<LPARAM>(&search));
  return search.second;
}

SIZE textSize(HFONT font, const std::wstring& text) {
  // Measured once for each font and text: the labels say the same few words
  // page after page. A font is known by what it was made from.
  LOGFONTW made{};
  GetObjectW(font, sizeof made, &made);
  using Key = std::tuple<LONG, LONG, LONG, BYTE, BYTE, std::wstring, std::wstring>;
  static std::map<Key, SIZE> measured;
  Key key{made.lfHeight, made.lfWidth,   made.lfWeight,
          made.lfItalic, made.lfQuality, std::wstring(made.lfFaceName),
          text};
  if (const auto found = measured.find(key); found != measured.end()) return found->second;
  // In a memory DC of the screen's: a window's would be asked of the window
  // system, and measures the same.
  HDC memory = CreateCompatibleDC(nullptr);
  HGDIOBJ oldFont = SelectObject(memory, font);
  SIZE size{0, 0};
  GetTextExtentPoint32W(memory, text.c_str(), static_cast<int>(text.size()), &size);
  // The ink may reach beyond the advance the font gives (a last letter's
  // overhang, a character drawn from another font): drawn once off the
  // screen, the text is as wide as its rightmost ink.
  const int margin = size.cy;  // room for ink beyond either end
  const int width = size.cx + 2 * margin, height = size.cy;
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (bitmap != nullptr && width > 0 && height > 0) {
    HGDIOBJ oldBitmap = SelectObject(memory, bitmap);
    RECT all{0, 0, width, height};
    FillRect(memory, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetTextColor(memory, RGB(0, 0, 0));
    SetBkMode(memory, TRANSPARENT);
    RECT at{margin, 0, width, height};
    DrawTextW(memory, text.c_str(), static_cast<int>(text.size()), &at,
              DT_SINGLELINE | DT_NOPREFIX);
    GdiFlush();
    const auto* pixel = static_cast<const std::uint32_t*>(bits);
    int right = 0;
    for (int y = 0; y < height; ++y) {
      for (int x = width - 1; x > right; --x) {
        if ((pixel[static_cast<std::ptrdiff_t>(y) * width + x] & 0xFFFFFF) != 0xFFFFFF) {
          right = x;
          break;
        }
      }
    }
    size.cx = std::max<LONG>(size.cx, right + 1 - margin);
    SelectObject(memory, oldBitmap);
    DeleteObject(bitmap);
  }
  SelectObject(memory, oldFont);
  DeleteDC(memory);
  measured.emplace(std::move(key), size);
  return size;
}

void fitLabelToText(HWND label, const form::Bounds& bounds, int dpi) {
  sizeLabelFor(label, windowText(label), bounds, dpi);
}

void setLabelText(HWND label, const std::wstring& text, const form::Bounds& bounds, int dpi) {
  // Sized first: a label wraps its words at the width it has, and one that
  // drew its new text at its old, narrower width and grew only then would
  // keep what it drew wrapped there, letters missing, until painted again.
  sizeLabelFor(label, text, bounds, dpi);
  SetWindowTextW(label, text.c_str());
}

void sizeLabelFor(HWND label, const std::wstring& text, const form::Bounds& bounds, int dpi) {
  SIZE size{scaled(bounds.width, dpi), scaled(bounds.height, dpi)};
  if (!text.empty())
    size = textSize(reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0)), text);
  RECT now;
  GetWindowRect(label, &now);
  if (now.right - now.left == size.cx && now.bottom - now.top == size.cy) return;
  SetWindowPos(label, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void showWholeRows(HWND list) {
  // The rows scaled to a density need not divide the scaled height: the
  // list is made no higher than its whole rows, so that no row shows in
  // part (the system's own rule for this is not kept alike everywhere, so
  // lists are made without it and sized here).
  const auto row = static_cast<int>(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0));
  RECT outer, client;
  GetWindowRect(list, &outer);
  GetClientRect(list, &client);
  if (row <= 0 || client.bottom < row || client.bottom % row == 0) return;
  const int frame = (outer.bottom - outer.top) - client.bottom;
  SetWindowPos(list, nullptr, 0, 0, outer.right - outer.left, frame + client.bottom / row * row,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The extra character is for the terminating null. The reported length can exceed the real one, so
// the string is cut to the count actually copied.
std::wstring windowText(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

// The primary monitor without its taskbar. With 1920 by 1080 pixels and a taskbar 40 high at the
// top, this is left 0, top 40, width 1920, height 1040.
ScreenRect workArea() {
  RECT desktop;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &desktop, 0);
  return {desktop.left, desktop.top, desktop.right - desktop.left, desktop.bottom - desktop.top};
}

}  // namespace velunor::winapi
