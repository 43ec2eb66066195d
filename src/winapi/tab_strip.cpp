#include "winapi/tab_strip.h"

#include <commctrl.h>

#include <algorithm>
#include <optional>
#include <string>

#include "form/main_form_description.h"
#include "winapi/controls.h"

namespace velunor::winapi {

OwnedFont insertTabs(HWND pageControl, HFONT font, const form::Font& described, int dpi) {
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
  return fitTabs(pageControl, font, described, dpi);
}

namespace {

// How far the captions' ink reaches in `face` past the width the face
// gives them: a glyph may reach beyond its advance (italics do; some hinted
// faces by a pixel a glyph), and the tab control, which lays a caption out
// by that width, draws it from the left of that room.
int overhang(HFONT face) {
  HDC memory = CreateCompatibleDC(nullptr);
  HGDIOBJ oldFont = SelectObject(memory, face);
  int most = 0;
  for (const Category category : form::kPageOrder) {
    const std::wstring caption = widen(form::tabSheet(category).text);
    SIZE advance{};
    GetTextExtentPoint32W(memory, caption.c_str(), static_cast<int>(caption.size()), &advance);
    most = std::max(most, static_cast<int>(textSize(face, caption).cx - advance.cx));
  }
  SelectObject(memory, oldFont);
  DeleteDC(memory);
  return most;
}

}  // namespace

OwnedFont fitTabs(HWND pageControl, HFONT font, const form::Font& described, int dpi) {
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
  // The right end of the last tab in `face` with the padding `across`,
  // where it has one.
  const auto lastRight = [&](HFONT face, int across) -> std::optional<LONG> {
    SendMessageW(pageControl, TCM_SETPADDING, 0, MAKELPARAM(across, down));
    // The tabs laid out again with the new padding.
    SendMessageW(pageControl, WM_SETFONT, reinterpret_cast<WPARAM>(face), FALSE);
    RECT last{};
    if (SendMessageW(pageControl, TCM_GETITEMRECT, static_cast<WPARAM>(count - 1),
                     reinterpret_cast<LPARAM>(&last)) == 0)
      return std::nullopt;
    return last.right;
  };
  const auto fits = [&](HFONT face, int across) {
    const std::optional<LONG> right = lastRight(face, across);
    return right && *right <= strip.right;
  };

  // 1. The form's font, where its captions fit with the least room that
  //    keeps them clear of the borders and the focus rectangle, their ink
  //    beyond their width included.
  //    The least room is the one at 96 dpi scaled, and the pixel that keeps
  //    a caption clear of the focus rectangle as wide as a pixel is at this
  //    density (at 144 dpi the captions had 5 pixels against 96 dpi's 4,
  //    touching the focus rectangle's dots).
  const auto leastIn = [&](HFONT face) {
    return scaled(padding.least, dpi) + scaled(1, dpi) - 1 + overhang(face);
  };
  int least = leastIn(font);
  HFONT face = font;
  OwnedFont smaller;
  if (!fits(face, least)) {
    // 2. Otherwise the same face a device pixel smaller at a time: a face
    //    wider than the one the strip was laid out for keeps its captions
    //    clear rather than full size.
    const int height = scaled(described.pixelHeight(), dpi);
    const int smallest = std::max(1, height - scaled(padding.smaller, dpi));
    for (int h = height - 1; h >= smallest && !smaller; --h) {
      OwnedFont candidate(createFont({described.face, -h, described.bold}, form::kDesignDpi));
      const int room = leastIn(candidate.get());
      if (fits(candidate.get(), room)) {
        smaller = std::move(candidate);
        least = room;
      }
    }
    // 3. Where none fits so, the form's font with what room there is: the
    //    captions whole and all five tabs in view come first.
    if (smaller) {
      face = smaller.get();
    } else {
      least = 0;
    }
  }
  const int widest = std::max(least, scaled(padding.across, dpi));
  // 4. The widest padding that fits. Each step of padding widens every tab
  //    by a pixel either side: from the tabs with the least, the widest
  //    follows at once, taken where the tabs with it end where that says;
  //    otherwise every padding is tried down from the widest. Laid out no
  //    wider than the strip, the tabs need no scroll arrows on the way.
  const std::optional<LONG> base = lastRight(face, least);
  if (!base || *base > strip.right) {  // none fits: none
    restore();
    return smaller;
  }
  bool found = false;
  if (count > 0) {
    const LONG step = 2 * static_cast<LONG>(count);
    const auto across =
        static_cast<int>(std::min<LONG>(widest, least + (strip.right - *base) / step));
    found = across <= least || lastRight(face, across) == *base + step * (across - least);
  }
  for (int across = widest; !found && across >= least; --across) found = fits(face, across);
  restore();
  return smaller;
}

RECT displayArea(HWND pageControl) {
  RECT display;
  GetWindowRect(pageControl, &display);
  MapWindowPoints(nullptr, GetParent(pageControl), reinterpret_cast<POINT*>(&display), 2);
  SendMessageW(pageControl, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&display));
  return display;
}

}  // namespace velunor::winapi
