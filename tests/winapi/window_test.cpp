// The Windows window driven as a person drives it: real key and mouse input
// (SendInput) from a second thread, while the program's own message loop runs
// on the main thread exactly as the program's main runs it. What the window
// shows is read back from the live controls and held against the window's
// description and the page model.
// The common controls' header needs the system's first.
// clang-format off
#include <windows.h>
#include <commctrl.h>
// clang-format on
#include <gtest/gtest.h>
#include <oleacc.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <exception>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "behaviour/error_report.h"
#include "core/convert.h"
#include "core/exceptions.h"
#include "core/unit_catalogue.h"
#include "form/about_form_description.h"
#include "form/focus_ring.h"
#include "form/main_form_description.h"
#include "form/readable_colour.h"
#include "number/number_text.h"
#include "page/typed_value.h"
#include "support/golden_conversions.h"
#include "support/page_model.h"
#include "support/text_contrast.h"
#include "winapi/application.h"
#include "winapi/controls.h"
#include "winapi/main_form.h"
#include "winapi/resources.h"

namespace velunor::winapi {
namespace {

// The control where the description puts it at `dpi`: its place, and its
// size but for a label's, which grows with its text, and a list's height,
// which shows whole rows only: no higher than described, less by less than a
// row.
void expectPlacedAsDescribed(HWND window, const form::Control& c, int dpi) {
  RECT r;
  GetWindowRect(window, &r);
  MapWindowPoints(nullptr, GetParent(window), reinterpret_cast<POINT*>(&r), 2);
  EXPECT_EQ(r.left, scaled(c.bounds.left, dpi));
  EXPECT_EQ(r.top, scaled(c.bounds.top, dpi));
  if (c.kind == form::ControlKind::Label) return;
  EXPECT_EQ(r.right - r.left, scaled(c.bounds.width, dpi));
  if (c.kind != form::ControlKind::ListBox) {
    EXPECT_EQ(r.bottom - r.top, scaled(c.bounds.height, dpi));
    return;
  }
  // Fixed fault: at 120 dpi the lists showed the tops of the glyphs of the
  // row below the last whole one.
  RECT client;
  GetClientRect(window, &client);
  const auto row = static_cast<int>(SendMessageW(window, LB_GETITEMHEIGHT, 0, 0));
  EXPECT_EQ(row, scaled(c.itemHeight, dpi));
  EXPECT_EQ(client.bottom % row, 0) << client.bottom << " pixels for rows of " << row;
  EXPECT_LE(r.bottom - r.top, scaled(c.bounds.height, dpi));
  EXPECT_GT(r.bottom - r.top, scaled(c.bounds.height, dpi) - row);
}

using namespace std::chrono_literals;
using testing::applyWrites;
using testing::expectedAnswer;
using testing::PageEvent;
using testing::PageShows;

// 1. Waiting: input is taken by the other thread in its own time, so every
//    check waits (up to a limit) for the state it expects.
template <class Predicate>
bool waitUntil(Predicate ready, std::chrono::milliseconds limit = 10s) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!ready()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(10ms);
  }
  return true;
}

// 2. The user: input as the keyboard and the mouse give it.
class User {
 public:
  explicit User(DWORD programThread) : programThread_(programThread) {}

  HWND main() const { return main_; }
  void setMain(HWND window) { main_ = window; }

  void key(WORD vk, DWORD flags = 0) {
    INPUT input[2]{};
    input[0].type = input[1].type = INPUT_KEYBOARD;
    input[0].ki.wVk = input[1].ki.wVk = vk;
    input[0].ki.dwFlags = flags;
    input[1].ki.dwFlags = flags | KEYEVENTF_KEYUP;
    SendInput(2, input, sizeof(INPUT));
    settle();
  }
  void chord(WORD modifier, WORD vk) {
    INPUT down{};
    down.type = INPUT_KEYBOARD;
    down.ki.wVk = modifier;
    INPUT up = down;
    up.ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(1, &down, sizeof(INPUT));
    key(vk);
    SendInput(1, &up, sizeof(INPUT));
    settle();
  }
  // A key with modifiers held, pressed in order and let go in reverse.
  void keyWith(std::initializer_list<WORD> modifiers, WORD vk, DWORD flags = 0) {
    std::vector<INPUT> input;
    for (const WORD m : modifiers) {
      INPUT down{};
      down.type = INPUT_KEYBOARD;
      down.ki.wVk = m;
      input.push_back(down);
    }
    INPUT press{};
    press.type = INPUT_KEYBOARD;
    press.ki.wVk = vk;
    press.ki.dwFlags = flags;
    input.push_back(press);
    press.ki.dwFlags = flags | KEYEVENTF_KEYUP;
    input.push_back(press);
    for (auto m = std::rbegin(modifiers); m != std::rend(modifiers); ++m) {
      INPUT up{};
      up.type = INPUT_KEYBOARD;
      up.ki.wVk = *m;
      up.ki.dwFlags = KEYEVENTF_KEYUP;
      input.push_back(up);
    }
    SendInput(static_cast<UINT>(input.size()), input.data(), sizeof(INPUT));
    settle();
  }
  void type(const std::wstring& text) {
    for (const wchar_t c : text) {
      INPUT input[2]{};
      input[0].type = input[1].type = INPUT_KEYBOARD;
      input[0].ki.wScan = input[1].ki.wScan = c;
      input[0].ki.dwFlags = KEYEVENTF_UNICODE;
      input[1].ki.dwFlags = KEYEVENTF_UNICODE | KEYEVENTF_KEYUP;
      SendInput(2, input, sizeof(INPUT));
    }
    settle();
  }
  // A left click at a point of the screen.
  void click(POINT at) {
    const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    INPUT input[3]{};
    // Each event carries the position, so that a late report of an earlier
    // pointer position cannot move the press.
    for (INPUT& i : input) {
      i.type = INPUT_MOUSE;
      i.mi.dx = (at.x * 65535 + width / 2) / (width - 1);
      i.mi.dy = (at.y * 65535 + height / 2) / (height - 1);
    }
    input[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    input[1].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_LEFTDOWN;
    input[2].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_LEFTUP;
    // The display may report an earlier pointer position after the move:
    // moved again until the pointer stays where it was sent.
    for (int stable = 0, tries = 0; stable < 2 && tries < 50; ++tries) {
      SendInput(1, &input[0], sizeof(INPUT));
      settle();
      POINT now;
      GetCursorPos(&now);
      stable = now.x == at.x && now.y == at.y ? stable + 1 : 0;
    }
    SendInput(2, &input[1], sizeof(INPUT));
    settle();
  }
  void clickInside(const RECT& screenRect) {
    click({(screenRect.left + screenRect.right) / 2, (screenRect.top + screenRect.bottom) / 2});
  }
  void clickControl(HWND control) {
    RECT r;
    GetWindowRect(control, &r);
    clickInside(r);
  }
  // A page chosen on the tab strip: a click on the tab showing, then the
  // arrow keys (the strip may scroll its other tabs out of sight).
  void chooseTab(int index) {
    HWND tabs = control(form::pageControl1().name);
    int current = static_cast<int>(SendMessageW(tabs, TCM_GETCURSEL, 0, 0));
    RECT r;
    SendMessageW(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(current), reinterpret_cast<LPARAM>(&r));
    MapWindowPoints(tabs, nullptr, reinterpret_cast<POINT*>(&r), 2);
    clickInside(r);
    waitUntil([&] { return focus() == tabs; }, 3s);
    while (current != index) {
      key(index > current ? VK_RIGHT : VK_LEFT, KEYEVENTF_EXTENDEDKEY);
      current += index > current ? 1 : -1;
      waitUntil([&] { return SendMessageW(tabs, TCM_GETCURSEL, 0, 0) == current; }, 3s);
    }
  }
  // A click that gives the control the focus.
  // On a busy machine Wine may not have made the window active again yet
  // after a restore, and a click on an inactive window can be taken for its
  // activation alone: the window is brought forward first, and the click
  // tried again, up to three times, until the control has the focus.
  void clickToFocus(HWND control) {
    HWND root = GetAncestor(control, GA_ROOT);
    for (int attempt = 0; attempt < 3; ++attempt) {
      if (GetForegroundWindow() != root) {
        SetForegroundWindow(root);
        waitUntil([&] { return GetForegroundWindow() == root; }, 3s);
      }
      clickControl(control);
      if (waitUntil([&] { return focus() == control; }, 3s)) return;
    }
  }
  // An item of a list, scrolled into view as the list shows whole rows: the
  // first rows at the top, a later one at the bottom.
  void clickListItem(HWND list, int index) {
    RECT client;
    GetClientRect(list, &client);
    const auto row = static_cast<int>(SendMessageW(list, LB_GETITEMHEIGHT, 0, 0));
    const int rows = row > 0 ? std::max(1, static_cast<int>(client.bottom) / row) : 1;
    SendMessageW(list, LB_SETTOPINDEX, static_cast<WPARAM>(std::max(0, index - rows + 1)), 0);
    RECT r;
    SendMessageW(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
    MapWindowPoints(list, nullptr, reinterpret_cast<POINT*>(&r), 2);
    clickInside(r);
    waitUntil([&] { return SendMessageW(list, LB_GETCURSEL, 0, 0) == index; }, 3s);
  }
  // A menu of the bar, then one of its items, with the mouse.
  void chooseMenu(int menuIndex, int itemIndex) {
    HMENU bar = GetMenu(main_);
    RECT r;
    GetMenuItemRect(main_, bar, static_cast<UINT>(menuIndex), &r);
    clickInside(r);
    HMENU popup = GetSubMenu(bar, menuIndex);
    RECT item{};
    ASSERT_TRUE(waitUntil(
        [&] { return GetMenuItemRect(nullptr, popup, static_cast<UINT>(itemIndex), &item) != 0; }));
    clickInside(item);
  }

  HWND control(const std::string& name) const { return findControl(main_, name); }
  // Where input goes now, for a failure's message.
  std::string state() const {
    HWND tabs = control(form::pageControl1().name);
    return "focus on \"" + controlName(focus()) + "\", tab " +
           std::to_string(SendMessageW(tabs, TCM_GETCURSEL, 0, 0)) +
           (GetForegroundWindow() == main_ ? ", the window active" : ", the window not active");
  }
  HWND focus() const {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    GetGUIThreadInfo(programThread_, &info);
    return info.hwndFocus;
  }
  // The program's thread has taken every input sent so far.
  void settle() const {
    std::this_thread::sleep_for(50ms);
    DWORD_PTR ignored;
    SendMessageTimeoutW(main_, WM_NULL, 0, 0, SMTO_NORMAL, 5000, &ignored);
  }

 private:
  DWORD programThread_;
  HWND main_ = nullptr;
};

std::string text(HWND window) {
  return narrow(windowText(window));
}
int selection(HWND list) {
  return static_cast<int>(SendMessageW(list, LB_GETCURSEL, 0, 0));
}

HWND topWindow(const wchar_t* className, const std::string& caption) {
  return FindWindowW(className, caption.empty() ? nullptr : widen(caption).c_str());
}

// 3. The program as its main runs it, and the user's script beside it;
//    returns the program's exit code. A script that fails ends the program.
int runWithUser(const std::function<void(User&)>& script) {
  const DWORD programThread = GetCurrentThreadId();
  std::thread userThread([&] {
    User user(programThread);
    HWND main = nullptr;
    if (waitUntil([&] { return (main = topWindow(L"TmainForm", {})) != nullptr; })) {
      user.setMain(main);
      waitUntil([&] { return GetForegroundWindow() == main; }, 5s);
      // The pointer brought onto the window by a click on its bare face.
      RECT client;
      GetClientRect(main, &client);
      POINT face{client.right / 2, client.bottom - 4};
      ClientToScreen(main, &face);
      user.click(face);
      user.click(face);
      script(user);
    } else {
      ADD_FAILURE() << "the main window did not appear";
    }
    if (::testing::Test::HasFailure()) PostThreadMessageW(programThread, WM_QUIT, 1, 0);
  });
  const int code = runApplication();
  userThread.join();
  return code;
}

// The page of a category as its controls show it now.
struct LivePage {
  Category category;
  HWND fromList, toList, input, result, fromLabel, toLabel;

  LivePage(const User& user, Category c)
      : category(c),
        fromList(user.control(form::pageControl(c, form::PageRole::FromListBox).name)),
        toList(user.control(form::pageControl(c, form::PageRole::ToListBox).name)),
        input(user.control(form::pageControl(c, form::PageRole::FromEdit).name)),
        result(user.control(form::pageControl(c, form::PageRole::ToEdit).name)),
        fromLabel(user.control(form::pageControl(c, form::PageRole::FromBottomLabel).name)),
        toLabel(user.control(form::pageControl(c, form::PageRole::ToBottomLabel).name)) {}

  PageShows shows() const {
    return {text(input),  selection(fromList), selection(toList),
            text(result), text(fromLabel),     text(toLabel)};
  }
};

// What the page must show after `event` on what it showed before, with the
// input and selections the user made.
PageShows predicted(Category category, PageEvent event, PageShows shows, char separator) {
  applyWrites(expectedAnswer(category, event, shows, separator), shows);
  return shows;
}

int tabIndex(Category category) {
  return static_cast<int>(std::find(form::kPageOrder.begin(), form::kPageOrder.end(), category) -
                          form::kPageOrder.begin());
}

char regionalSeparator() {
  wchar_t separator[8] = {};
  GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8);
  return decimalSeparatorFrom(narrow(separator));
}

// A 32-bit top-down bitmap for `memory`, its pixels (0x00RRGGBB) at `bits`.
HBITMAP topDownBitmap(HDC memory, int width, int height, void*& bits) {
  BITMAPINFO info{};
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  return CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
}

// The screen's pixels in a rectangle of the screen, as 0x00RRGGBB.
std::vector<std::uint32_t> screenPixels(const RECT& r, int& width, int& height) {
  width = r.right - r.left;
  height = r.bottom - r.top;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  void* bits = nullptr;
  HBITMAP bitmap = topDownBitmap(memory, width, height, bits);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, width, height, screen, r.left, r.top, SRCCOPY);
  GdiFlush();
  const auto* p = static_cast<const std::uint32_t*>(bits);
  std::vector<std::uint32_t> pixels(p, p + static_cast<std::ptrdiff_t>(width) * height);
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  for (auto& pixel : pixels) pixel &= 0xFFFFFF;
  return pixels;
}

// The screen's pixels under a window.
std::vector<std::uint32_t> screenPixels(HWND window, int& width, int& height) {
  RECT r;
  GetWindowRect(window, &r);
  return screenPixels(r, width, height);
}

std::uint32_t rgb(const form::Colour& c) {
  const COLORREF ref = colourRef(c);
  return (GetRValue(ref) << 16) | (GetGValue(ref) << 8) | GetBValue(ref);
}

// How many pixels the text takes when drawn black on white in `font`.
int inkOf(const std::wstring& textToDraw, const form::Font& font) {
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 400, 40);
  HGDIOBJ oldBitmap = SelectObject(memory, bitmap);
  HFONT handle = createFont(font, screenDpi());
  HGDIOBJ oldFont = SelectObject(memory, handle);
  RECT all{0, 0, 400, 40};
  FillRect(memory, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  SetTextColor(memory, RGB(0, 0, 0));
  SetBkMode(memory, TRANSPARENT);
  TextOutW(memory, 2, 2, textToDraw.c_str(), static_cast<int>(textToDraw.size()));
  int ink = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 400; ++x)
      if (GetRValue(GetPixel(memory, x, y)) < 128) ++ink;
  SelectObject(memory, oldFont);
  DeleteObject(handle);
  SelectObject(memory, oldBitmap);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return ink;
}

// How much room a text takes in the font a control draws it in, as a static
// control lays out a line (the ink beyond it is checked from the pixels).
SIZE textRoom(HWND control, const std::wstring& drawn) {
  HDC dc = GetDC(control);
  auto* font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
  HGDIOBJ old = SelectObject(dc, font);
  RECT r{0, 0, 0, 0};
  DrawTextW(dc, drawn.c_str(), static_cast<int>(drawn.size()), &r,
            DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(dc, old);
  ReleaseDC(control, dc);
  return {r.right - r.left, r.bottom - r.top};
}

bool dark(std::uint32_t p) {
  return ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) < 3 * 96;
}

// How many pixels a control's text takes drawn dark on white in its font.
int inkOf(HWND control, const std::wstring& drawn) {
  const SIZE room = textRoom(control, drawn);
  const int width = room.cx + 8, height = room.cy + 8;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  void* bits = nullptr;
  HBITMAP bitmap = topDownBitmap(memory, width, height, bits);
  HGDIOBJ oldBitmap = SelectObject(memory, bitmap);
  HGDIOBJ oldFont =
      SelectObject(memory, reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0)));
  RECT all{0, 0, width, height};
  FillRect(memory, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  SetTextColor(memory, RGB(0, 0, 0));
  SetBkMode(memory, TRANSPARENT);
  RECT at{4, 4, width, height};
  DrawTextW(memory, drawn.c_str(), static_cast<int>(drawn.size()), &at,
            DT_SINGLELINE | DT_NOPREFIX);
  GdiFlush();
  const auto* p = static_cast<const std::uint32_t*>(bits);
  const auto ink =
      static_cast<int>(std::count_if(p, p + static_cast<std::ptrdiff_t>(width) * height,
                                     [](std::uint32_t q) { return dark(q & 0xFFFFFF); }));
  SelectObject(memory, oldFont);
  SelectObject(memory, oldBitmap);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  return ink;
}

// Every label and button of `window` (and its descendants) as wide and high
// as its text where it is drawn, and the text drawn whole: no dark pixel
// of the text against the label's right edge.
void expectTextsWhole(HWND window) {
  std::vector<HWND> controls;
  EnumChildWindows(
      window,
      [](HWND child, LPARAM l) -> BOOL {
        reinterpret_cast<std::vector<HWND>*>(l)->push_back(child);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&controls));
  int checked = 0;
  for (HWND c : controls) {
    wchar_t kind[32] = {};
    GetClassNameW(c, kind, 32);
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(c, GWL_STYLE));
    const bool label = std::wstring_view(kind) == L"Static" && (style & SS_TYPEMASK) == SS_LEFT;
    const bool button = std::wstring_view(kind) == L"Button";
    const std::wstring caption = windowText(c);
    if ((!label && !button) || caption.empty() || IsWindowVisible(GetParent(c)) == 0) continue;
    ++checked;
    SCOPED_TRACE(controlName(c) + " \"" + narrow(caption) + "\"");
    RECT client;
    GetClientRect(c, &client);
    const SIZE room = textRoom(c, caption);
    // A button's frame and focus rectangle take some of its width.
    const int frame = button ? 2 * GetSystemMetrics(SM_CXEDGE) + 4 : 0;
    EXPECT_GE(client.right, room.cx + frame) << "the text is " << room.cx << " pixels wide";
    EXPECT_GE(client.bottom, room.cy) << "the text is " << room.cy << " pixels high";
    if (label) {
      // Drawn whole: as much ink on the screen as the text has.
      int width = 0, height = 0;
      const std::vector<std::uint32_t> pixels = screenPixels(c, width, height);
      const auto shown = static_cast<int>(std::count_if(pixels.begin(), pixels.end(), dark));
      EXPECT_GE(shown, inkOf(c, caption)) << "dark pixels on the screen against the text's";
    }
  }
  EXPECT_GT(checked, 0);
}

// The five tabs in view and whole: each within the strip, as wide as its
// caption, and no scroll arrows.
void expectTabsInView(HWND tabs) {
  RECT strip;
  GetClientRect(tabs, &strip);
  const int count = static_cast<int>(SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0));
  EXPECT_EQ(count, static_cast<int>(form::kPageOrder.size()));
  for (int k = 0; k < count; ++k) {
    const std::string caption = form::tabSheet(form::kPageOrder[static_cast<std::size_t>(k)]).text;
    SCOPED_TRACE(caption);
    RECT r;
    if (SendMessageW(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(k), reinterpret_cast<LPARAM>(&r)) ==
        0) {
      ADD_FAILURE() << "the tab is scrolled out of view";
      continue;
    }
    EXPECT_GE(r.left, 0);
    EXPECT_LE(r.right, strip.right) << "within the strip";
    EXPECT_GE(r.right - r.left, textRoom(tabs, widen(caption)).cx) << "the caption whole";
  }
  HWND arrows = FindWindowExW(tabs, nullptr, UPDOWN_CLASSW, nullptr);
  EXPECT_TRUE(arrows == nullptr || IsWindowVisible(arrows) == 0) << "no scroll arrows";
}

// 4. The tests.

TEST(Window, StartsAsDescribedAndExitsFromTheFileMenu) {
  // A run at another density names it, so that the scaling is really tried.
  if (const char* want = std::getenv("VELUNOR_EXPECT_DPI"); want != nullptr) {
    EXPECT_EQ(screenDpi(), std::atoi(want));
  }
  const int code = runWithUser([](User& user) {
    HWND main = user.main();
    // The frame: the caption, fixed size, no maximise box, centred on the
    // screen by its outer frame.
    const form::FormSettings settings = form::mainFormSettings();
    EXPECT_EQ(text(main), settings.caption);
    const auto style = static_cast<DWORD>(GetWindowLongPtrW(main, GWL_STYLE));
    EXPECT_EQ(style & WS_MAXIMIZEBOX, 0u);
    EXPECT_EQ(style & WS_THICKFRAME, 0u);
    EXPECT_NE(style & WS_MINIMIZEBOX, 0u);
    RECT outer, client;
    GetWindowRect(main, &outer);
    GetClientRect(main, &client);
    const int dpi = screenDpi();
    EXPECT_EQ(client.right, scaled(settings.clientWidth, dpi));
    EXPECT_EQ(client.bottom, scaled(settings.clientHeight, dpi));
    EXPECT_EQ(outer.left, (GetSystemMetrics(SM_CXSCREEN) - (outer.right - outer.left)) / 2);
    EXPECT_EQ(outer.top, (GetSystemMetrics(SM_CYSCREEN) - (outer.bottom - outer.top)) / 2);

    // Every control where the description puts it, with its text.
    for (const Category category : form::kPageOrder) {
      for (const form::Control& c : form::pageControls(category)) {
        SCOPED_TRACE(c.name);
        HWND window = user.control(c.name);
        ASSERT_NE(window, nullptr);
        expectPlacedAsDescribed(window, c, dpi);
        if (c.kind == form::ControlKind::Label) {
          EXPECT_EQ(text(window), c.text);
        }
        if (c.kind == form::ControlKind::ListBox) {
          EXPECT_EQ(SendMessageW(window, LB_GETCOUNT, 0, 0), UnitCatalogue::unitCount(category));
        }
      }
      // The first state: the first input, the first units, no page event run.
      const LivePage page(user, category);
      EXPECT_EQ(text(page.input), form::kFirstInput);
      EXPECT_EQ(selection(page.fromList), form::kFirstSelection);
      EXPECT_EQ(selection(page.toList), form::kFirstSelection);
      EXPECT_EQ(text(page.result), form::firstResult(category).value_or(""));
      // Only the first page shows.
      EXPECT_EQ(IsWindowVisible(user.control(form::tabSheet(category).name)) != 0,
                category == form::kFirstPage);
    }
    HWND tabs = user.control(form::pageControl1().name);
    EXPECT_EQ(SendMessageW(tabs, TCM_GETITEMCOUNT, 0, 0), 5);
    EXPECT_EQ(SendMessageW(tabs, TCM_GETCURSEL, 0, 0), tabIndex(form::kFirstPage));
    EXPECT_EQ(user.focus(), user.control(form::firstFocus()));

    // Tab goes round the showing page's stops in the described order.
    std::vector<form::Control> stops;
    for (const form::Control& c : form::pageControls(form::kFirstPage))
      if (c.tabOrder != form::kNoTabStop) stops.push_back(c);
    std::stable_sort(stops.begin(), stops.end(),
                     [](const auto& a, const auto& b) { return a.tabOrder < b.tabOrder; });
    for (const form::Control& stop : stops) {
      user.key(VK_TAB);
      EXPECT_EQ(controlName(user.focus()), stop.name) << "after Tab";
    }
    user.key(VK_TAB);
    EXPECT_EQ(user.focus(), tabs) << "Tab goes round to the tab strip";

    // The menu bar as described; File > Exit with the mouse ends the program.
    HMENU bar = GetMenu(main);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(GetMenuItemCount(bar), 2);
    user.chooseMenu(0, 0);
  });
  EXPECT_EQ(code, 0);
}

TEST(Window, TypingAndEveryWayOfSelectingConvertAsThePageRoutine) {
  const int code = runWithUser([](User& user) {
    const char separator = regionalSeparator();
    const Category category = Category::Length;
    user.chooseTab(tabIndex(category));
    ASSERT_TRUE(waitUntil([&] {
      return IsWindowVisible(user.control(form::tabSheet(category).name)) != 0;
    })) << "a click on its tab shows the page; "
        << user.state();
    const LivePage page(user, category);
    PageShows expected = page.shows();

    // Each step: what the user did, and the event it makes.
    const auto check = [&](PageEvent event, const char* step) {
      PageShows before = page.shows();
      // The user's part of the state is what the controls hold; the model
      // predicts the rest from it and from what the page showed before.
      expected.input = before.input;
      expected.from = before.from;
      expected.to = before.to;
      const PageShows want = predicted(category, event, expected, separator);
      EXPECT_TRUE(waitUntil([&] { return page.shows() == want; }, 3s))
          << step << ": shows \"" << page.shows().result << "\", the page routine gives \""
          << want.result << "\"";
      expected = want;
    };

    // Typing: a click into the box, Ctrl+A, then the digits one by one.
    user.clickToFocus(page.input);
    user.chord(VK_CONTROL, 'A');
    const std::string typed = std::string("12") + separator + "5";
    for (const char c : typed) {
      user.type(std::wstring(1, static_cast<wchar_t>(c)));
      check(PageEvent::FromEditChange, "typing");
    }
    EXPECT_EQ(text(page.input), typed);
    // Backspace and Delete are changes too.
    user.key(VK_BACK);
    check(PageEvent::FromEditChange, "Backspace");
    user.type(L"5");
    check(PageEvent::FromEditChange, "typing");

    // A click on a From unit, a click on a To unit.
    user.clickListItem(page.fromList, 3);
    EXPECT_EQ(selection(page.fromList), 3);
    check(PageEvent::FromListBoxClick, "a click on a From unit");
    user.clickListItem(page.toList, 1);
    EXPECT_EQ(selection(page.toList), 1);
    check(PageEvent::ToListBoxClick, "a click on a To unit");
    // The keys of a list: Down, End, Home, Up, each a selection of the user's.
    for (const int vk : {VK_DOWN, VK_END, VK_HOME, VK_DOWN}) {
      user.key(static_cast<WORD>(vk), KEYEVENTF_EXTENDEDKEY);
      check(PageEvent::ToListBoxClick, "a key in the To list");
    }
    EXPECT_EQ(selection(page.toList), 1);
    user.clickToFocus(page.fromList);
    user.key(VK_END, KEYEVENTF_EXTENDEDKEY);
    check(PageEvent::FromListBoxClick, "End in the From list");
    EXPECT_EQ(selection(page.fromList), UnitCatalogue::unitCount(category) - 1);
    // The labels name the units of the last result.
    EXPECT_EQ(text(page.fromLabel),
              UnitCatalogue::unitName(category, UnitCatalogue::unitCount(category) - 1));
    EXPECT_EQ(text(page.toLabel), UnitCatalogue::unitName(category, 1));

    // Not a number, and no input.
    user.clickToFocus(page.input);
    user.chord(VK_CONTROL, 'A');
    user.type(L"x");
    check(PageEvent::FromEditChange, "not a number");
    EXPECT_EQ(text(page.result), kInvalidInputMessage);
    user.key(VK_BACK);
    check(PageEvent::FromEditChange, "an empty box");
    EXPECT_EQ(text(page.result), kNoInputMessage);

    // The other pages kept their first state.
    const LivePage volume(user, Category::Volume);
    EXPECT_EQ(text(volume.input), form::kFirstInput);
    EXPECT_EQ(text(volume.result), form::firstResult(Category::Volume).value_or(""));

    // Back by the keyboard and a click on the tab strip.
    user.chooseTab(tabIndex(Category::Mass));
    EXPECT_TRUE(waitUntil(
        [&] { return IsWindowVisible(user.control(form::tabSheet(Category::Mass).name)) != 0; }));
    user.chooseMenu(0, 0);
  });
  EXPECT_EQ(code, 0);
}

TEST(Window, ResultIsGreenBoldAndReadOnly) {
  const int code = runWithUser([](User& user) {
    const LivePage page(user, form::kFirstPage);
    user.clickToFocus(page.input);
    user.type(L"0");  // "10"
    ASSERT_TRUE(waitUntil([&] { return !text(page.result).empty(); }));
    const std::string shown = text(page.result);

    // Read-only: typing into the result changes nothing.
    user.clickControl(page.result);
    user.type(L"9");
    user.key(VK_BACK);
    EXPECT_EQ(text(page.result), shown);

    // From the screen's pixels: the box's green, and text drawn bold.
    const form::Control box = form::pageControl(form::kFirstPage, form::PageRole::ToEdit);
    ASSERT_TRUE(box.colour && box.font);
    user.clickToFocus(page.input);  // no caret or selection in the result box
    int width = 0, height = 0;
    const std::vector<std::uint32_t> pixels = screenPixels(page.result, width, height);
    const auto green =
        static_cast<std::size_t>(std::count(pixels.begin(), pixels.end(), rgb(*box.colour)));
    EXPECT_GT(green, pixels.size() / 2) << "most of the box is its green";
    const auto dark =
        static_cast<int>(std::count_if(pixels.begin(), pixels.end(), [](std::uint32_t p) {
          return ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) < 3 * 96;
        }));
    form::Font regular = *box.font;
    regular.bold = false;
    const int boldInk = inkOf(widen(shown), *box.font), regularInk = inkOf(widen(shown), regular);
    ASSERT_GT(boldInk, regularInk) << "the font has a bold face";
    EXPECT_GT(dark, (boldInk + regularInk) / 2)
        << "the text is drawn bold: " << dark << " dark pixels";
    user.chooseMenu(0, 0);
  });
  EXPECT_EQ(code, 0);
}

// Under a scheme of light text on dark (Windows' high-contrast black), the
// green result keeps a readable text: measured from the screen's pixels inside
// the box's frame, the background being the colour most pixels have and the
// text the pixel that stands out from it most.
TEST(Window, FaultWhiteResultOnGreenUnderAHighContrastScheme) {
  const int roles[] = {COLOR_WINDOW, COLOR_WINDOWTEXT, COLOR_BTNFACE, COLOR_BTNTEXT};
  COLORREF saved[4];
  for (int k = 0; k < 4; ++k) saved[k] = GetSysColor(roles[k]);
  const COLORREF dark[] = {RGB(0, 0, 0), RGB(255, 255, 255), RGB(0, 0, 0), RGB(255, 255, 255)};
  SetSysColors(4, roles, dark);
  const int code = runWithUser([](User& user) {
    const LivePage page(user, form::kFirstPage);
    user.clickToFocus(page.input);
    user.type(L"25");  // "125"
    ASSERT_TRUE(waitUntil([&] { return !text(page.result).empty(); }));
    user.settle();
    int width = 0, height = 0;
    const std::vector<std::uint32_t> pixels = screenPixels(page.result, width, height);
    std::vector<std::uint32_t> inside;
    const int edge = 4;  // the frame and the margin inside it
    for (int y = edge; y < height - edge; ++y)
      for (int x = edge; x < width - edge; ++x)
        inside.push_back(pixels[static_cast<std::size_t>(y * width + x)]);
    ASSERT_FALSE(inside.empty());
    const double best = testing::textContrast(inside);
    EXPECT_GE(best, testing::kGuidelinesTextContrast) << "the result's text on its green";
    user.chooseMenu(0, 0);
  });
  SetSysColors(4, roles, saved);
  EXPECT_EQ(code, 0);
}

TEST(Window, OverflowShowsTheErrorReportAndTheWindowGoesOn) {
  const int code = runWithUser([](User& user) {
    const LivePage page(user, form::kFirstPage);
    user.clickToFocus(page.input);
    user.chord(VK_CONTROL, 'A');
    user.type(L"1e999");
    HWND box = nullptr;
    ASSERT_TRUE(waitUntil([&] {
      return (box = topWindow(L"#32770", form::kApplicationTitle)) != nullptr;
    })) << "the error report shows";
    EXPECT_EQ(GetWindow(box, GW_OWNER), user.main()) << "owned by the window it interrupts";
    EXPECT_FALSE(IsWindowEnabled(user.main())) << "modal";
    // Its text: the report of an overflow.
    std::string all;
    EnumChildWindows(
        box,
        [](HWND child, LPARAM l) -> BOOL {
          *reinterpret_cast<std::string*>(l) += text(child) + "\n";
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&all));
    EXPECT_NE(all.find(reportText("Floating point overflow.")), std::string::npos) << all;
    // The stop icon, and OK as its one button.
    struct Seen {
      bool stopIcon = false;
      int buttons = 0;
      std::string button;
    } seen;
    EnumChildWindows(
        box,
        [](HWND child, LPARAM l) -> BOOL {
          auto& found = *reinterpret_cast<Seen*>(l);
          wchar_t kind[32] = {};
          GetClassNameW(child, kind, 32);
          const auto icon = reinterpret_cast<HICON>(SendMessageW(child, STM_GETICON, 0, 0));
          if (std::wstring_view(kind) == L"Static" && icon != nullptr)
            found.stopIcon = found.stopIcon || icon == LoadIconW(nullptr, MAKEINTRESOURCEW(32513));
          if (std::wstring_view(kind) == L"Button" && IsWindowVisible(child)) {
            ++found.buttons;
            found.button = text(child);
          }
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&seen));
    EXPECT_TRUE(seen.stopIcon) << "the stop icon";
    EXPECT_EQ(seen.buttons, 1);
    EXPECT_EQ(seen.button, "OK");
    user.key(VK_RETURN);
    EXPECT_TRUE(waitUntil([&] { return !IsWindow(box); }));
    EXPECT_TRUE(IsWindowEnabled(user.main()));

    // The window goes on: the next change converts.
    user.clickToFocus(page.input);
    user.chord(VK_CONTROL, 'A');
    user.type(L"2");
    EXPECT_TRUE(waitUntil([&] { return text(page.result) == "2"; }))
        << "2 of the first unit in the same unit; input \"" << text(page.input) << "\", result \""
        << text(page.result) << "\"; " << user.state();

    // The close box ends the program.
    HWND main = user.main();
    RECT outer;
    GetWindowRect(main, &outer);
    TITLEBARINFOEX bar{};
    bar.cbSize = sizeof bar;
    SendMessageW(main, WM_GETTITLEBARINFOEX, 0, reinterpret_cast<LPARAM>(&bar));
    RECT close = bar.rgrect[5];
    if (IsRectEmpty(&close)) {
      // Where the frame is drawn by another (a window manager), its close box
      // is at the caption's right end.
      const int caption = GetSystemMetrics(SM_CYCAPTION), edge = GetSystemMetrics(SM_CXFIXEDFRAME);
      close = {outer.right - edge - caption, outer.top + edge, outer.right - edge - 2,
               outer.top + edge + caption - 2};
    }
    user.clickInside(close);
  });
  EXPECT_EQ(code, 0);
}

// The window's class carries the program's icon in both sizes, the small one
// loaded from the resource at the size the system shows it (LR_SHARED gives
// each caller the same icon), not one the system made from the large one.
TEST(Window, CarriesTheProgramsIconInBothSizes) {
  const int code = runWithUser([](User& user) {
    HWND main = user.main();
    HINSTANCE instance = GetModuleHandleW(nullptr);
    EXPECT_EQ(reinterpret_cast<HICON>(GetClassLongPtrW(main, GCLP_HICON)),
              LoadIconW(instance, MAKEINTRESOURCEW(kProgramIcon)));
    const int side = GetSystemMetrics(SM_CXSMICON);
    const auto small = reinterpret_cast<HICON>(GetClassLongPtrW(main, GCLP_HICONSM));
    EXPECT_EQ(small, static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(kProgramIcon),
                                                   IMAGE_ICON, side, side, LR_SHARED)));
    user.chooseMenu(0, 0);
  });
  EXPECT_EQ(code, 0);
}

// At any density (runs of their own at 120, 144 and 192 dpi), every text
// of both windows whole and the five tabs in view.
TEST(Window, EveryTextWholeAndEveryTabInView) {
  if (const char* want = std::getenv("VELUNOR_EXPECT_DPI"); want != nullptr) {
    EXPECT_EQ(screenDpi(), std::atoi(want));
  }
  const int code = runWithUser([](User& user) {
    expectTabsInView(user.control(form::pageControl1().name));
    for (const Category category : form::kPageOrder) {
      SCOPED_TRACE(form::tabSheet(category).text);
      user.chooseTab(tabIndex(category));
      ASSERT_TRUE(waitUntil(
          [&] { return IsWindowVisible(user.control(form::tabSheet(category).name)) != 0; }));
      expectTextsWhole(user.main());
    }
    user.chooseMenu(1, 0);
    HWND about = nullptr;
    ASSERT_TRUE(waitUntil([&] {
      about = topWindow(nullptr, form::aboutFormSettings().caption);
      return about != nullptr && IsWindowVisible(about) != 0;
    }));
    expectTextsWhole(about);
    user.key(VK_RETURN);
    EXPECT_TRUE(waitUntil([&] { return IsWindowEnabled(user.main()) != 0; }));
    user.chooseMenu(0, 0);
  });
  EXPECT_EQ(code, 0);
}

// Fixed fault: a unit label that grew drew its new text wrapped at its old
// width first and kept it ("Square  et" for Square Feet after Hectares) until
// something painted it again. At any density (the runs of
// EveryTextWhole*), each unit in each position after the page's shortest,
// and the shortest after it: the label's text is drawn whole, as much ink
// on the screen as the text has.
TEST(Window, EveryTextWholeAfterEachUnitLabelChange) {
  const int code = runWithUser([](User& user) {
    for (const Category category : form::kPageOrder) {
      SCOPED_TRACE(form::tabSheet(category).text);
      user.chooseTab(tabIndex(category));
      ASSERT_TRUE(waitUntil(
          [&] { return IsWindowVisible(user.control(form::tabSheet(category).name)) != 0; }));
      const LivePage page(user, category);
      const int count = UnitCatalogue::unitCount(category);
      int shortest = 0;
      for (int k = 1; k < count; ++k) {
        if (UnitCatalogue::unitName(category, k).size() <
            UnitCatalogue::unitName(category, shortest).size())
          shortest = k;
      }
      const auto choose = [&](HWND list, HWND label, int index) {
        const std::wstring name = widen(std::string(UnitCatalogue::unitName(category, index)));
        SCOPED_TRACE(narrow(name));
        user.clickListItem(list, index);
        ASSERT_TRUE(waitUntil([&] { return windowText(label) == name; }, 3s))
            << "the label shows \"" << narrow(windowText(label)) << "\"";
        const int ink = inkOf(label, name);
        int shown = 0;
        EXPECT_TRUE(waitUntil(
            [&] {
              int width = 0, height = 0;
              const std::vector<std::uint32_t> pixels = screenPixels(label, width, height);
              shown = static_cast<int>(std::count_if(pixels.begin(), pixels.end(), dark));
              return shown >= ink;
            },
            2s))
            << shown << " dark pixels on the screen, the text has " << ink;
      };
      for (const bool to : {true, false}) {
        for (int k = 0; k < count; ++k) {
          if (k == shortest) continue;
          choose(to ? page.toList : page.fromList, to ? page.toLabel : page.fromLabel, shortest);
          choose(to ? page.toList : page.fromList, to ? page.toLabel : page.fromLabel, k);
        }
      }
    }
    user.chooseMenu(0, 0);
  });
  EXPECT_EQ(code, 0);
}

// Fixed fault: where the padding was narrowed to fit the strip, it reached
// nothing under a wider face (Wine's Tahoma at 96 and 120 dpi): captions
// touched their tabs' borders and the focus rectangle was drawn over the
// "V" of "Volume Or Capacity". At any density (the runs of EveryTextWhole*),
// read from the screen: each caption's ink whole, a column of the strip's
// face between it and its tab's borders on either side, and the focus
// rectangle, seen as what changes when the focus leaves the strip, around
// the selected tab's caption and clear of it by a pixel all round.
TEST(Window, EveryTextWholeAndClearInTheTabStrip) {
  const int code = runWithUser([](User& user) {
    HWND tabs = user.control(form::pageControl1().name);
    ASSERT_TRUE(waitUntil([&] { return user.focus() == tabs; }, 3s)) << user.state();
    // The focus shown as a keyboard user sees it (Windows hides it until a
    // key is pressed).
    SendMessageW(user.main(), WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
    RedrawWindow(tabs, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    user.settle();
    int width = 0, height = 0;
    const std::vector<std::uint32_t> focused = screenPixels(tabs, width, height);
    user.key(VK_TAB);
    ASSERT_TRUE(waitUntil([&] { return user.focus() != tabs; }, 3s)) << user.state();
    std::vector<std::uint32_t> plain;
    ASSERT_TRUE(waitUntil(
        [&] {
          plain = screenPixels(tabs, width, height);
          return plain != focused;
        },
        3s))
        << "the strip looks the same without the focus";
    const auto at = [&](const std::vector<std::uint32_t>& shot, int x, int y) {
      return shot[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)];
    };
    // The strip's client area where the screen's pixels are (no frame).
    POINT origin{0, 0};
    ClientToScreen(tabs, &origin);
    RECT outer;
    GetWindowRect(tabs, &outer);
    const int dx = origin.x - outer.left, dy = origin.y - outer.top;
    const int selected = static_cast<int>(SendMessageW(tabs, TCM_GETCURSEL, 0, 0));
    for (int k = 0; k < static_cast<int>(form::kPageOrder.size()); ++k) {
      const std::wstring caption =
          widen(form::tabSheet(form::kPageOrder[static_cast<std::size_t>(k)]).text);
      SCOPED_TRACE(narrow(caption));
      RECT r{};
      ASSERT_NE(
          SendMessageW(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(k), reinterpret_cast<LPARAM>(&r)),
          0);
      // The selected tab stands out by a little either side and above.
      const int grow = k == selected ? 2 : 0;
      const int left = std::max(0, dx + static_cast<int>(r.left) - grow - 1);
      const int right = std::min(width, dx + static_cast<int>(r.right) + grow + 1);
      const int bottom = std::min(height, dy + static_cast<int>(r.bottom) - 1);
      // 1. The caption's ink: its dark pixels, as many as the text has.
      int inkLeft = width, inkRight = -1, inkTop = height, inkBottom = -1, ink = 0;
      for (int y = 0; y < bottom; ++y) {
        for (int x = left; x < right; ++x) {
          if (!dark(at(plain, x, y))) continue;
          ++ink;
          inkLeft = std::min(inkLeft, x);
          inkRight = std::max(inkRight, x);
          inkTop = std::min(inkTop, y);
          inkBottom = std::max(inkBottom, y);
        }
      }
      ASSERT_GE(inkRight, 0) << "no caption drawn";
      EXPECT_GE(ink, inkOf(tabs, caption)) << "dark pixels on the screen against the text's";
      // 2. The borders: the nearest column either side of the ink with none
      //    of the tab's own face beside the caption (the selected tab's may
      //    be lighter than the strip's); a column of that face between.
      std::map<std::uint32_t, int> colours;
      for (int y = inkTop; y <= inkBottom; ++y)
        for (int x = left; x < right; ++x) ++colours[at(plain, x, y)];
      const std::uint32_t face =
          std::max_element(colours.begin(), colours.end(), [](const auto& a, const auto& b) {
            return a.second < b.second;
          })->first;
      const auto line = [&](int x) {
        for (int y = inkTop; y <= inkBottom; ++y)
          if (at(plain, x, y) == face) return false;
        return true;
      };
      int border = inkLeft - 1;
      while (border >= 0 && !line(border)) --border;
      const int leftRoom = inkLeft - border;
      EXPECT_GE(inkLeft - border, 2) << "the caption against its left border, at " << inkLeft;
      border = inkRight + 1;
      while (border < width && !line(border)) ++border;
      const int rightRoom = border - inkRight;
      EXPECT_GE(border - inkRight, 2) << "the caption against its right border, at " << inkRight;
      // As much room at any density as at 96 dpi, scaled: there the least
      // is 4 columns of the tab's face between the ink and either border
      // (at 144 dpi "Length" and "Temperature" had 4 and 5).
      const int clear = scaled(4, screenDpi());
      std::printf("%s: %d and %d columns clear, %d at the least\n", narrow(caption).c_str(),
                  leftRoom - 1, rightRoom - 1, clear);
      EXPECT_GE(leftRoom - 1, clear) << "room left of the caption";
      EXPECT_GE(rightRoom - 1, clear) << "room right of the caption";
      // 3. The focus rectangle: the pixels the focus changes, around the
      //    selected caption and none within a pixel of its ink.
      if (k != selected) continue;
      int around = 0, within = 0;
      for (int y = 0; y < height; ++y) {
        for (int x = left; x < right; ++x) {
          if (at(focused, x, y) == at(plain, x, y)) continue;
          const bool beside =
              x >= inkLeft - 1 && x <= inkRight + 1 && y >= inkTop - 1 && y <= inkBottom + 1;
          ++(beside ? within : around);
        }
      }
      EXPECT_GT(around, 0) << "no focus rectangle around the caption";
      EXPECT_EQ(within, 0) << "the focus rectangle over or against the caption";
    }
    user.chooseMenu(0, 0);
  });
  EXPECT_EQ(code, 0);
}

// Fixed fault: the lists' own focus indicator, the system's dotted
// rectangle XORed onto the selected row, changed no pixel by 3:1 there.
// The control with the focus stands out: measured in pictures of the screen
// round it (the ring's reach and a pixel more) with the focus on it and with
// the focus on the next control (Tab), the pixels that change by 3:1 at
// least are its indicator, and each stands out by 3:1 against the unchanged
// pixels beside it. The tab strip as the window opens (the row of its
// tabs, its own focus rectangle), then each control of the first page in
// its tab order, ringed.
TEST(Window, TheFocusStandsOut) {
  const int code = runWithUser([](User& user) {
    SendMessageW(user.main(), WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
    const LivePage page(user, form::kFirstPage);
    HWND tabs = user.control(form::pageControl1().name);
    struct Case {
      const char* what;
      HWND control;
      int tabs;  // Tab presses from the tab strip
    };
    const Case cases[] = {{"the tab strip at start", tabs, 0},
                          {"the input box", page.input, 1},
                          {"the result box", page.result, 2},
                          {"the From list", page.fromList, 3},
                          {"the To list", page.toList, 4}};
    ASSERT_TRUE(waitUntil([&] { return user.focus() == tabs; }, 3s)) << user.state();
    // The focus back on the strip by a click on its current tab, at a point
    // of its own each time (two at one point would make a double click).
    int clicks = 0;
    const auto focusStrip = [&] {
      RECT r;
      SendMessageW(tabs, TCM_GETITEMRECT,
                   static_cast<WPARAM>(SendMessageW(tabs, TCM_GETCURSEL, 0, 0)),
                   reinterpret_cast<LPARAM>(&r));
      MapWindowPoints(tabs, nullptr, reinterpret_cast<POINT*>(&r), 2);
      const LONG step = (r.right - r.left) / 4;
      user.click({r.left + step * (1 + clicks++ % 3), (r.top + r.bottom) / 2});
      return waitUntil([&] { return user.focus() == tabs; }, 3s);
    };
    const auto rgb = [](std::uint32_t p) {
      return form::Rgb{static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8),
                       static_cast<std::uint8_t>(p)};
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      if (user.focus() != tabs) {
        ASSERT_TRUE(focusStrip()) << user.state();
      }
      for (int k = 0; k < c.tabs; ++k) user.key(VK_TAB);
      ASSERT_TRUE(waitUntil([&] { return user.focus() == c.control; }, 3s)) << user.state();
      RedrawWindow(user.main(), nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
      user.settle();
      RECT region;
      GetWindowRect(c.control, &region);
      if (c.control == tabs) {
        RECT row{};  // the tabs' row: the display area below holds the page
        SendMessageW(tabs, TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
        region.bottom = region.top + row.bottom;
      } else {
        const int reach =
            scaled(form::kFocusRingWidth + form::kFocusRingClearance, screenDpi()) + 1;
        InflateRect(&region, reach, reach);
      }
      int width = 0, height = 0;
      const std::vector<std::uint32_t> focused = screenPixels(region, width, height);
      // The focus elsewhere: on the first box (Tab), or, for a control of
      // the page, back on the strip (a click on the current tab), whose
      // indicator lies outside the region.
      if (c.control == tabs) {
        user.key(VK_TAB);
      } else {
        focusStrip();
      }
      ASSERT_TRUE(waitUntil([&] { return user.focus() != c.control; }, 3s)) << user.state();
      std::vector<std::uint32_t> unfocused;
      waitUntil(
          [&] {
            unfocused = screenPixels(region, width, height);
            return unfocused != focused;
          },
          2s);
      int strong = 0;
      double least = 21.0;
      const auto at = [&](const std::vector<std::uint32_t>& shot, int x, int y) {
        return shot[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                    static_cast<std::size_t>(x)];
      };
      for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
          if (form::contrastRatio(rgb(at(focused, x, y)), rgb(at(unfocused, x, y))) < 3.0) continue;
          ++strong;
          for (const auto& [ddx, ddy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            const int nx = x + ddx, ny = y + ddy;
            if (nx < 0 || ny < 0 || nx >= width || ny >= height ||
                at(focused, nx, ny) != at(unfocused, nx, ny))
              continue;
            least = std::min(least,
                             form::contrastRatio(rgb(at(focused, x, y)), rgb(at(focused, nx, ny))));
          }
        }
      }
      std::printf("%s: %d pixels changed by 3:1, %.2f:1 against what is beside them\n", c.what,
                  strong, least);
      EXPECT_GT(strong, 0) << "nothing changes by 3:1 with the focus";
      EXPECT_GE(least, 3.0) << "the indicator against what is beside it";
    }
    user.chooseMenu(0, 0);
  });
  EXPECT_EQ(code, 0);
}

// Fixed fault: the window gave the focus back to the control that had it
// when the window was last deactivated (saved on WA_INACTIVE alone, which
// minimising does not always send): after the result box had it once, a
// minimise and restore put the focus there, not in the box being typed in.
// Each row: the focus first on another control and the window deactivated
// and active again (the old place kept), then a click in the input box and
// a digit typed, then the row's way away and back; the focus must be on
// the input box again, and the next key must reach it.
TEST(Window, TheFocusComesBackWhereItWas) {
  const int code = runWithUser([](User& user) {
    const LivePage page(user, form::kFirstPage);
    HWND main = user.main();
    const form::FormSettings about = form::aboutFormSettings();
    const auto minimiseAndRestore = [&](UINT how) {
      if (how == WM_SYSCOMMAND) {
        PostMessageW(main, WM_SYSCOMMAND, SC_MINIMIZE, 0);
      } else {
        ShowWindow(main, SW_MINIMIZE);
      }
      EXPECT_TRUE(waitUntil([&] { return IsIconic(main) != 0; })) << "minimised";
      user.settle();
      if (how == WM_SYSCOMMAND) {
        PostMessageW(main, WM_SYSCOMMAND, SC_RESTORE, 0);
      } else {
        ShowWindow(main, SW_RESTORE);
      }
      EXPECT_TRUE(waitUntil([&] { return IsIconic(main) == 0; })) << "restored";
      SetForegroundWindow(main);
    };
    struct Case {
      const char* what;
      std::function<void()> awayAndBack;
    };
    const Case cases[] = {
        // The caption's minimise button and the restore of its menu.
        {"minimised and restored by the system menu's commands",
         [&] { minimiseAndRestore(WM_SYSCOMMAND); }},
        // As a taskbar does it.
        {"minimised and restored by ShowWindow", [&] { minimiseAndRestore(0); }},
        // Help > About, closed by Enter on its Ok.
        {"the About dialog opened and closed",
         [&] {
           user.chooseMenu(1, 0);
           HWND dialog = nullptr;
           ASSERT_TRUE(waitUntil([&] {
             dialog = topWindow(nullptr, about.caption);
             return dialog != nullptr && IsWindowVisible(dialog) != 0 &&
                    GetForegroundWindow() == dialog;
           })) << "the About dialog shows";
           user.key(VK_RETURN);
           ASSERT_TRUE(waitUntil([&] { return IsWindowVisible(dialog) == 0; })) << "closed";
         }},
        // The error report, brought up by an overflow typed in the box and
        // closed by Enter.
        {"the error report shown and closed",
         [&] {
           user.type(L"e999");
           HWND box = nullptr;
           ASSERT_TRUE(waitUntil([&] {
             return (box = topWindow(L"#32770", form::kApplicationTitle)) != nullptr;
           })) << "the error report shows";
           user.key(VK_RETURN);
           ASSERT_TRUE(waitUntil([&] { return IsWindow(box) == 0; })) << "closed";
         }},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      // 1. The result box focused, and the window deactivated and active
      //    again with it focused (minimised and restored).
      user.clickToFocus(page.result);
      ASSERT_EQ(user.focus(), page.result) << user.state();
      minimiseAndRestore(WM_SYSCOMMAND);
      ASSERT_TRUE(waitUntil([&] { return user.focus() == page.result; }, 5s)) << user.state();
      // 2. Typing in the input box.
      user.clickToFocus(page.input);
      ASSERT_EQ(user.focus(), page.input) << user.state();
      user.chord(VK_CONTROL, 'A');
      user.type(L"4");
      ASSERT_TRUE(waitUntil([&] { return text(page.input) == "4"; })) << user.state();
      // 3. Away and back.
      c.awayAndBack();
      if (::testing::Test::HasFatalFailure()) return;
      EXPECT_TRUE(waitUntil([&] { return GetForegroundWindow() == main; }, 5s)) << user.state();
      EXPECT_TRUE(waitUntil([&] { return user.focus() == page.input; }, 5s))
          << "the focus not back in the input box: " << user.state();
      // The next key reaches it.
      user.chord(VK_CONTROL, 'A');
      user.type(L"7");
      EXPECT_TRUE(waitUntil([&] { return text(page.input) == "7"; }))
          << "input \"" << text(page.input) << "\"; " << user.state();
    }
    user.chooseMenu(0, 0);
  });
  EXPECT_EQ(code, 0);
}

// The program asks to be drawn at each monitor's density, per-monitor v2
// first, then v1 (Windows 8.1, Windows 10 before 1703), and "true/pm" for
// older readers: the system then sends WM_DPICHANGED rather than stretching
// the window as a bitmap. Read from the manifest this test program carries,
// the program's own (Wine reports the same awareness whatever it says).
TEST(Window, AsksToBeAwareOfEachMonitorsDensity) {
  const HRSRC found = FindResourceW(nullptr, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
  ASSERT_NE(found, nullptr);
  const auto* bytes = static_cast<const char*>(LockResource(LoadResource(nullptr, found)));
  const std::string manifest(bytes, SizeofResource(nullptr, found));
  EXPECT_NE(manifest.find(">PerMonitorV2, PerMonitor</dpiAwareness>"), std::string::npos);
  EXPECT_NE(manifest.find(">true/pm</dpiAware>"), std::string::npos);
}

// A move to a monitor of another density: the window takes the rectangle
// the system suggests and lays out every control and font as the
// description scaled to the new density, there and back.
TEST(Window, LaysItselfOutAgainAtEachNewDensity) {
  const int code = runWithUser([](User& user) {
    HWND main = user.main();
    const int start = screenDpi();
    for (const int dpi : {start * 3 / 2, start}) {
      SCOPED_TRACE(::testing::Message() << dpi << " dpi");
      RECT outer;
      GetWindowRect(main, &outer);
      RECT suggested{outer.left, outer.top,
                     outer.left + MulDiv(outer.right - outer.left, dpi, start),
                     outer.top + MulDiv(outer.bottom - outer.top, dpi, start)};
      SendMessageW(main, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
      user.settle();
      RECT now, client;
      GetWindowRect(main, &now);
      GetClientRect(main, &client);
      EXPECT_EQ(now.left, suggested.left);
      EXPECT_EQ(now.top, suggested.top);
      const form::FormSettings settings = form::mainFormSettings();
      EXPECT_EQ(client.right, scaled(settings.clientWidth, dpi));
      EXPECT_EQ(client.bottom, scaled(settings.clientHeight, dpi));
      const auto fontHeight = [](HWND window) {
        LOGFONTW font{};
        GetObjectW(reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)), sizeof font,
                   &font);
        return font.lfHeight;
      };
      std::vector<form::Control> controls{form::pageControl1()};
      for (const Category category : form::kPageOrder)
        for (const form::Control& c : form::pageControls(category)) controls.push_back(c);
      for (const form::Control& c : controls) {
        SCOPED_TRACE(c.name);
        HWND window = user.control(c.name);
        ASSERT_NE(window, nullptr);
        expectPlacedAsDescribed(window, c, dpi);
        const form::Font font = c.font.value_or(settings.font);
        if (c.kind == form::ControlKind::PageControl) {
          // The strip's captions may be drawn a little smaller, to stay
          // clear of their tabs' borders in a wide face.
          const int height = -fontHeight(window);
          EXPECT_LE(height, scaled(font.pixelHeight(), dpi));
          EXPECT_GE(height,
                    scaled(font.pixelHeight(), dpi) - scaled(form::tabPadding().smaller, dpi));
        } else {
          EXPECT_EQ(fontHeight(window), -scaled(font.pixelHeight(), dpi));
        }
        if (c.kind == form::ControlKind::ListBox) {
          EXPECT_EQ(SendMessageW(window, LB_GETITEMHEIGHT, 0, 0), scaled(c.itemHeight, dpi));
        }
      }
      expectTabsInView(user.control(form::pageControl1().name));
      expectTextsWhole(main);
    }
    user.chooseMenu(0, 0);
  });
  EXPECT_EQ(code, 0);
}

// Selecting all of an overflowing text changes no text: no handler runs, no
// report comes back, and the next key goes into the box.
TEST(Window, SelectingAllOfAnOverflowingTextRunsNothing) {
  const int code = runWithUser([](User& user) {
    const LivePage page(user, form::kFirstPage);
    const auto report = [] { return topWindow(L"#32770", form::kApplicationTitle); };
    user.clickToFocus(page.input);
    user.chord(VK_CONTROL, 'A');
    user.type(L"1e400");
    HWND box = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (box = report()) != nullptr; })) << "the overflow reported";
    user.key(VK_RETURN);
    ASSERT_TRUE(waitUntil([&] { return !IsWindow(box); }));
    ASSERT_TRUE(waitUntil([&] { return user.focus() == page.input; })) << user.state();
    for (int round = 0; round < 2; ++round) {
      user.chord(VK_CONTROL, 'A');
      const bool reported = waitUntil([&] { return report() != nullptr; }, 1500ms);
      EXPECT_FALSE(reported) << "Ctrl+A brought the report back";
      if (reported) {
        user.key(VK_RETURN);
        waitUntil([&] { return report() == nullptr; });
      }
      EXPECT_EQ(text(page.input), "1e400");
    }
    user.type(L"2");
    EXPECT_TRUE(waitUntil([&] { return text(page.input) == "2" && text(page.result) == "2"; }))
        << "input \"" << text(page.input) << "\", result \"" << text(page.result) << "\"";
    user.chooseMenu(0, 0);
  });
  EXPECT_EQ(code, 0);
}

// The About dialog is made once the window is drawn and waits hidden, with
// its controls, until Help > About shows it; every page is made by then.
TEST(Window, AboutDialogWaitsHiddenOnceTheWindowIsDrawn) {
  const int code = runWithUser([](User& user) {
    const form::FormSettings settings = form::aboutFormSettings();
    HWND about = nullptr;
    ASSERT_TRUE(waitUntil([&] {
      return (about = topWindow(nullptr, settings.caption)) != nullptr;
    })) << "no About dialog";
    EXPECT_EQ(IsWindowVisible(about), 0);
    EXPECT_NE(GetWindow(about, GW_CHILD), nullptr);
    for (const Category category : form::kPageOrder)
      EXPECT_NE(user.control(form::pageControl(category, form::PageRole::ToEdit).name), nullptr);
    user.chooseMenu(0, 0);
  });
  EXPECT_EQ(code, 0);
}

TEST(Window, AboutIsModalOverTheWindowAndClosesByOkOnly) {
  const int code = runWithUser([](User& user) {
    HWND main = user.main();
    const form::FormSettings settings = form::aboutFormSettings();
    const auto shows = [&](HWND about) { return about != nullptr && IsWindowVisible(about) != 0; };
    HWND about = nullptr;
    user.chooseMenu(1, 0);
    ASSERT_TRUE(waitUntil([&] { return shows(about = topWindow(nullptr, settings.caption)); }))
        << "Help > About shows the dialog";
    EXPECT_EQ(GetWindow(about, GW_OWNER), main);
    EXPECT_FALSE(IsWindowEnabled(main)) << "modal";
    // Centred over the main window.
    RECT a, m;
    GetWindowRect(about, &a);
    GetWindowRect(main, &m);
    EXPECT_LE(std::abs((a.left + a.right) - (m.left + m.right)), 2);
    EXPECT_LE(std::abs((a.top + a.bottom) - (m.top + m.bottom)), 2);
    // Its controls, the addresses read-only.
    HWND button = nullptr;
    for (const form::Control& c : form::aboutControls()) {
      SCOPED_TRACE(c.name);
      HWND window = findControl(about, c.name);
      ASSERT_NE(window, nullptr);
      if (c.kind == form::ControlKind::Edit) {
        EXPECT_EQ(text(window), c.text);
        EXPECT_NE(GetWindowLongPtrW(window, GWL_STYLE) & ES_READONLY, 0);
      }
      if (c.kind == form::ControlKind::Button) button = window;
    }
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(user.focus(), button) << "Ok has the focus";
    // Esc: the dialog has no cancel button.
    user.key(VK_ESCAPE);
    EXPECT_TRUE(IsWindowVisible(about)) << "Esc leaves the dialog open";
    user.clickControl(button);
    EXPECT_TRUE(waitUntil([&] { return !IsWindowVisible(about); }));
    EXPECT_TRUE(IsWindow(about)) << "hidden, not destroyed";
    EXPECT_TRUE(waitUntil([&] { return IsWindowEnabled(main) != 0; }));

    // The same dialog at every opening, closed by each key that presses the
    // focused Ok, and never by Esc.
    struct Press {
      const char* name;
      WORD key;
      DWORD flags;
    };
    const Press presses[] = {{"Enter", VK_RETURN, 0},
                             {"keypad Enter", VK_RETURN, KEYEVENTF_EXTENDEDKEY},
                             {"space", VK_SPACE, 0}};
    for (const Press& press : presses) {
      SCOPED_TRACE(press.name);
      user.chooseMenu(1, 0);
      ASSERT_TRUE(waitUntil([&] { return shows(about); })) << "the same dialog shows again";
      EXPECT_EQ(topWindow(nullptr, settings.caption), about) << "one dialog";
      EXPECT_FALSE(IsWindowEnabled(main)) << "modal";
      ASSERT_TRUE(waitUntil([&] { return user.focus() == button; })) << user.state();
      user.key(VK_ESCAPE);
      EXPECT_TRUE(IsWindowVisible(about)) << "Esc leaves the dialog open";
      user.key(press.key, press.flags);
      EXPECT_TRUE(waitUntil([&] { return !IsWindowVisible(about); }, 3s)) << "closes";
      EXPECT_TRUE(IsWindow(about)) << "hidden, not destroyed";
      EXPECT_TRUE(waitUntil([&] { return IsWindowEnabled(main) != 0; }));
      if (IsWindowVisible(about)) user.clickControl(button);
    }
    user.chooseMenu(0, 0);
  });
  EXPECT_EQ(code, 0);
}

TEST(Window, ControlTabAndPageKeysTurnThePagesFromAnyControl) {
  const int code = runWithUser([](User& user) {
    HWND tabs = user.control(form::pageControl1().name);
    const int count = static_cast<int>(form::kPageOrder.size());
    const auto current = [&] { return static_cast<int>(SendMessageW(tabs, TCM_GETCURSEL, 0, 0)); };
    struct Turn {
      const char* name;
      std::initializer_list<WORD> modifiers;
      WORD key;
      DWORD flags;
      int step;
    };
    const Turn turns[] = {
        {"Ctrl+Tab", {VK_CONTROL}, VK_TAB, 0, 1},
        {"Ctrl+Shift+Tab", {VK_CONTROL, VK_SHIFT}, VK_TAB, 0, -1},
        {"Ctrl+Page Down", {VK_CONTROL}, VK_NEXT, KEYEVENTF_EXTENDEDKEY, 1},
        {"Ctrl+Page Up", {VK_CONTROL}, VK_PRIOR, KEYEVENTF_EXTENDEDKEY, -1},
    };
    enum class Start { TabStrip, InputBox, ToList };
    for (const Turn& turn : turns) {
      for (const Start start : {Start::TabStrip, Start::InputBox, Start::ToList}) {
        SCOPED_TRACE(::testing::Message()
                     << turn.name << " from control " << static_cast<int>(start));
        const LivePage page(user, form::kPageOrder[static_cast<std::size_t>(current())]);
        if (start == Start::TabStrip) user.chooseTab(current());
        if (start == Start::InputBox) user.clickToFocus(page.input);
        if (start == Start::ToList) user.clickToFocus(page.toList);
        ASSERT_NE(user.focus(), nullptr);
        // Once round all the pages.
        for (int k = 0; k < count; ++k) {
          const int want = (current() + turn.step + count) % count;
          user.keyWith(turn.modifiers, turn.key, turn.flags);
          ASSERT_TRUE(waitUntil([&] { return current() == want; }, 3s)) << user.state();
          HWND sheet =
              user.control(form::tabSheet(form::kPageOrder[static_cast<std::size_t>(want)]).name);
          EXPECT_TRUE(waitUntil([&] { return IsWindowVisible(sheet) != 0; }, 3s));
          if (start == Start::TabStrip) {
            EXPECT_EQ(user.focus(), tabs) << "the focus stays on the tab strip";
          } else {
            HWND focus = user.focus();
            EXPECT_TRUE(IsChild(sheet, focus)) << "the focus in the page shown; " << user.state();
            // Fixed fault: the box the focus went into kept its text
            // unselected, so a digit typed went before the old number ("31").
            wchar_t kind[16] = {};
            GetClassNameW(focus, kind, 16);
            if (std::wstring_view(kind) == L"Edit") {
              user.type(L"3");
              EXPECT_TRUE(waitUntil([&] { return text(focus) == "3"; }, 3s))
                  << "the box holds \"" << text(focus) << "\" after a 3 typed";
            }
          }
        }
      }
    }
    user.chooseMenu(0, 0);
  });
  EXPECT_EQ(code, 0);
}

// What a screen reader asks a control for: its accessible object's name and
// description ("" where it has none).
std::pair<std::string, std::string> accessibleWords(HWND window) {
  IAccessible* object = nullptr;
  if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT),
                                        __uuidof(IAccessible), reinterpret_cast<void**>(&object))))
    return {};
  VARIANT self;
  VariantInit(&self);
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  std::pair<std::string, std::string> words;
  BSTR text = nullptr;
  if (object->get_accName(self, &text) == S_OK && text != nullptr) words.first = narrow(text);
  SysFreeString(text);
  text = nullptr;
  if (object->get_accDescription(self, &text) == S_OK && text != nullptr)
    words.second = narrow(text);
  SysFreeString(text);
  object->Release();
  return words;
}

// Whether this system's accessibility runtime keeps names set on a window
// (Wine 8's does not implement it: it answers E_NOTIMPL).
bool annotationsWork() {
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  IAccPropServices* services = nullptr;
  if (FAILED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                              IID_IAccPropServices, reinterpret_cast<void**>(&services))))
    return false;
  HWND probe =
      CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  const HRESULT result = services->SetHwndPropStr(probe, static_cast<DWORD>(OBJID_CLIENT),
                                                  CHILDID_SELF, PROPID_ACC_NAME, L"probe");
  DestroyWindow(probe);
  services->Release();
  CoUninitialize();
  return SUCCEEDED(result);
}

TEST(Window, NamesEveryControlForScreenReadersAsTheDescriptionDoes) {
  if (!annotationsWork()) GTEST_SKIP() << "this system does not keep accessible names on windows";
  const int code = runWithUser([](User& user) {
    for (const Category category : form::kPageOrder) {
      for (const form::Control& c : form::pageControls(category)) {
        if (c.accessibleName.empty() && c.accessibleDescription.empty()) continue;
        SCOPED_TRACE(c.name);
        const auto [name, description] = accessibleWords(user.control(c.name));
        if (!c.accessibleName.empty()) {
          EXPECT_EQ(name, c.accessibleName);
        }
        if (!c.accessibleDescription.empty()) {
          EXPECT_EQ(description, c.accessibleDescription);
        }
      }
    }
    user.chooseMenu(0, 0);
  });
  EXPECT_EQ(code, 0);
}

// The separator comes from the regional settings; a run of its own sets a
// comma locale (VELUNOR_EXPECT_SEPARATOR names what Windows must then give).
TEST(Window, ReadsAndWritesTheRegionalDecimalSeparator) {
  if (const char* want = std::getenv("VELUNOR_EXPECT_SEPARATOR"); want != nullptr) {
    EXPECT_EQ(regionalSeparator(), want[0]);
  }
  const int code = runWithUser([](User& user) {
    const char separator = regionalSeparator();
    const LivePage page(user, form::kFirstPage);
    user.clickToFocus(page.input);
    user.chord(VK_CONTROL, 'A');
    user.type(widen(std::string("2") + separator + "5"));
    EXPECT_TRUE(waitUntil([&] { return text(page.result) == std::string("2") + separator + "5"; }))
        << "shows " << text(page.result);
    user.clickListItem(page.toList, 6);  // litres
    const std::string litres = std::string("0") + separator + "0025";
    EXPECT_TRUE(waitUntil([&] { return text(page.result) == litres; }))
        << "shows " << text(page.result);
    user.chooseMenu(0, 0);
  });
  EXPECT_EQ(code, 0);
}

// The golden digest's conversions, every ordered pair of different units,
// once more through the window: one input in eight of the digest's sequence
// (every control message is a round trip to Wine's server, so all of them
// would take minutes) written into the page's box as its shortest text, which
// reads back as the same double, the units chosen in its lists, and what the
// result box shows held against the text of the core's result, which the
// golden digest test checks bit for bit on this build.
TEST(WindowPath, EveryPairOfTheGoldenDigestShowsTheCoreResult) {
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_TAB_CLASSES};
  InitCommonControlsEx(&controls);
  TmainForm form;
  ShowWindow(form.handle(), SW_HIDE);  // nothing to draw: only the controls' texts count
  constexpr char kSeparator = '.';
  form.pinDecimalSeparator(kSeparator);
  testing::DoubleSource source(testing::kGoldenSeed);
  constexpr int kEvery = 8;  // one input in eight is typed
  int conversions = 0, mismatches = 0;
  for (const Category category : form::kPageOrder) {
    SCOPED_TRACE(std::string(UnitCatalogue::caption(category)));
    const auto named = [&](form::PageRole role) {
      return form.control(form::pageControl(category, role).name);
    };
    HWND fromList = named(form::PageRole::FromListBox), toList = named(form::PageRole::ToListBox);
    HWND input = named(form::PageRole::FromEdit), result = named(form::PageRole::ToEdit);
    testing::forEachGoldenConversion(
        category, source, [&](UnitIndex i, UnitIndex j, int k, double value) {
          if (k % kEvery != 0) return;
          std::string expected;
          try {
            expected = writeNumber(convertValue(category, value, i, j), kSeparator);
          } catch (const EOverflow&) {
            return;  // typed, an overflow brings up the error report
          }
          // Set by the program: no page event; the input then converts.
          SendMessageW(fromList, LB_SETCURSEL, static_cast<WPARAM>(i), 0);
          SendMessageW(toList, LB_SETCURSEL, static_cast<WPARAM>(j), 0);
          SetWindowTextW(input, widen(writeShortestNumber(value, kSeparator)).c_str());
          ++conversions;
          const std::string shown = text(result);
          if (shown != expected && ++mismatches <= 5) {
            ADD_FAILURE() << UnitCatalogue::unitName(category, i) << " to "
                          << UnitCatalogue::unitName(category, j) << ", "
                          << writeShortestNumber(value, kSeparator) << ": shows " << shown
                          << ", the core gives " << expected;
          }
        });
  }
  EXPECT_EQ(mismatches, 0);
  EXPECT_GT(conversions, 90000 / kEvery);  // those that do not overflow
}

// Before its message loop has run, the window may not have made the pages
// that do not show first. A page turned to then shows its first state at
// once, converts what is typed into it, and the pages stand in the order
// they would have had if made together, whichever was made first.
TEST(WindowPath, APageTurnedToBeforeTheLoopRunsIsWholeAtOnce) {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_TAB_CLASSES};
  InitCommonControlsEx(&controls);
  TmainForm form;
  constexpr char kSeparator = '.';
  form.pinDecimalSeparator(kSeparator);
  HWND tabs = findControl(form.handle(), form::pageControl1().name);
  ASSERT_NE(tabs, nullptr);
  // Mass first, then the rest as control() finds them.
  const Category turnedTo = Category::Mass;
  ASSERT_NE(turnedTo, form::kFirstPage);
  SendMessageW(tabs, TCM_SETCURSEL, static_cast<WPARAM>(tabIndex(turnedTo)), 0);
  NMHDR notice{tabs, static_cast<UINT_PTR>(GetDlgCtrlID(tabs)), TCN_SELCHANGE};
  SendMessageW(form.handle(), WM_NOTIFY, notice.idFrom, reinterpret_cast<LPARAM>(&notice));
  const auto named = [&](form::PageRole role) {
    return findControl(form.handle(), form::pageControl(turnedTo, role).name);
  };
  HWND sheet = findControl(form.handle(), form::tabSheet(turnedTo).name);
  HWND fromList = named(form::PageRole::FromListBox), toList = named(form::PageRole::ToListBox);
  HWND input = named(form::PageRole::FromEdit), result = named(form::PageRole::ToEdit);
  ASSERT_NE(sheet, nullptr);
  ASSERT_NE(fromList, nullptr);
  ASSERT_NE(toList, nullptr);
  ASSERT_NE(input, nullptr);
  ASSERT_NE(result, nullptr);
  EXPECT_NE(IsWindowVisible(sheet), 0);
  EXPECT_EQ(SendMessageW(fromList, LB_GETCOUNT, 0, 0), UnitCatalogue::unitCount(turnedTo));
  EXPECT_EQ(SendMessageW(toList, LB_GETCOUNT, 0, 0), UnitCatalogue::unitCount(turnedTo));
  EXPECT_EQ(selection(fromList), form::kFirstSelection);
  EXPECT_EQ(selection(toList), form::kFirstSelection);
  EXPECT_EQ(text(input), form::kFirstInput);
  EXPECT_EQ(text(result), form::firstResult(turnedTo).value_or(""));
  // Typed into: the page's routine writes to these controls.
  SendMessageW(toList, LB_SETCURSEL, 1, 0);
  SetWindowTextW(input, L"3");
  EXPECT_EQ(text(result), writeNumber(convertValue(turnedTo, 3.0, 0, 1), kSeparator));

  // The others made now: the sheets above the page control, each above those
  // before it in tab order, as when they were all made at start.
  ASSERT_NE(form.control(form::tabSheet(form::kPageOrder.front()).name), nullptr);
  std::vector<std::string> order;
  for (HWND child = GetWindow(form.handle(), GW_CHILD); child != nullptr;
       child = GetWindow(child, GW_HWNDNEXT))
    order.push_back(controlName(child));
  std::vector<std::string> expected;
  for (auto c = form::kPageOrder.rbegin(); c != form::kPageOrder.rend(); ++c)
    expected.push_back(form::tabSheet(*c).name);
  expected.push_back(form::pageControl1().name);
  EXPECT_EQ(order, expected);
}

}  // namespace
}  // namespace velunor::winapi
