#include "winapi/tab_strip.h"

#include <commctrl.h>

#include <algorithm>
#include <optional>
#include <string>

#include "form/main_form_description.h"
#include "winapi/controls.h"

namespace velunor::winapi {

void insertTabs(HWND pageControl, HFONT font, int dpi) {
  // No padding across while the tabs go in: laid out no wider than the
  // strip, it needs no scroll arrows (fitTabs() gives the padding).
  SendMessageW(pageControl, TCM_SETPADDING, 0, MAKELPARAM(0, scaled(form::tabPadding().down, dpi)));
  WPARAM index = 0;
  for (const Category category : form::kPageOrder) {
    std::wstring caption = widen(form::tabSheet(category).text);
    TCITEMW tab{};
    tab.mask = TCIF_TEXT;
    tab.pszText = caption.data();
    SendMessageW(pageControl, TCM_INSERTITEMW, index++, reinterpret_cast<LPARAM>(&tab));
  }
  fitTabs(pageControl, font, dpi);
}

void fitTabs(HWND pageControl, HFONT font, int dpi) {
  // All five tabs in view, whole: the padding either side of a caption
  // narrowed, from the tab control's own, until the tabs' captions,
  // measured in the strip's font, fit its width.
  RECT strip;
  GetClientRect(pageControl, &strip);
  const int count = static_cast<int>(SendMessageW(pageControl, TCM_GETITEMCOUNT, 0, 0));
  const form::TabPadding padding = form::tabPadding();
  const int down = scaled(padding.down, dpi);
  // Measured from the first tab: a strip that scrolled shows it again.
  const LRESULT current = SendMessageW(pageControl, TCM_GETCURSEL, 0, 0);
  SendMessageW(pageControl, TCM_SETCURSEL, 0, 0);
  const auto restore = [&] {
    if (current >= 0) SendMessageW(pageControl, TCM_SETCURSEL, static_cast<WPARAM>(current), 0);
  };
  // The right end of the last tab with the padding `across`, where it has one.
  const auto lastRight = [&](int across) -> std::optional<LONG> {
    SendMessageW(pageControl, TCM_SETPADDING, 0, MAKELPARAM(across, down));
    // The tabs laid out again with the new padding.
    SendMessageW(pageControl, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    RECT last{};
    if (SendMessageW(pageControl, TCM_GETITEMRECT, static_cast<WPARAM>(count - 1),
                     reinterpret_cast<LPARAM>(&last)) == 0)
      return std::nullopt;
    return last.right;
  };
  const auto fits = [&](int across) {
    const std::optional<LONG> right = lastRight(across);
    return right && *right <= strip.right;
  };
  // Each step of padding widens every tab by a pixel either side: from the
  // tabs with none, the widest padding that fits follows at once, taken
  // where the tabs with it end where that says; otherwise every padding is
  // tried down from the widest. Laid out no wider than the strip, the tabs
  // need no scroll arrows on the way.
  const int widest = scaled(padding.across, dpi);
  const std::optional<LONG> bare = lastRight(0);
  if (bare && *bare > strip.right) {  // none fits: none
    restore();
    return;
  }
  bool found = false;
  if (bare && count > 0) {
    const LONG step = 2 * static_cast<LONG>(count);
    const auto across = static_cast<int>(std::min<LONG>(widest, (strip.right - *bare) / step));
    found = across <= 0 || lastRight(across) == *bare + step * across;
  }
  for (int across = widest; !found && across >= 0; --across) found = fits(across);
  restore();
}

RECT displayArea(HWND pageControl) {
  RECT display;
  GetWindowRect(pageControl, &display);
  MapWindowPoints(nullptr, GetParent(pageControl), reinterpret_cast<POINT*>(&display), 2);
  SendMessageW(pageControl, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&display));
  return display;
}

}  // namespace velunor::winapi
