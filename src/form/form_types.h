// What a window is described with, as a form file gives it: places and sizes
// in pixels at 96 dots per inch, colours by the system's names or as red,
// green and blue, fonts by face and character height, handlers by what they run.
// Plain data, for any toolkit to build from.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "core/category.h"

namespace velunor::form {

// The density the places and sizes are given for; a window shown at another
// density is scaled in proportion.
inline constexpr int kDesignDpi = 96;

// Pixels at 96 dpi to pixels at `dpi` (above zero): the nearest, halves
// away from zero, as the Windows API's MulDiv rounds.
constexpr int scaled(int pixels, int dpi) {
  const long long product = static_cast<long long>(pixels) * dpi;
  return static_cast<int>(product >= 0 ? (product + kDesignDpi / 2) / kDesignDpi
                                       : (product - kDesignDpi / 2) / kDesignDpi);
}

struct Bounds {
  int left, top, width, height;
  bool operator==(const Bounds&) const = default;
};

struct Colour {
  // One of the system's colours, which the desktop's scheme decides, or none.
  enum class System : std::uint8_t { None, BtnFace, Window, WindowText };
  System system = System::None;
  std::uint8_t red = 0, green = 0, blue = 0;  // when System::None
  bool operator==(const Colour&) const = default;
};

inline constexpr Colour clBtnFace{Colour::System::BtnFace};
inline constexpr Colour clWindow{Colour::System::Window};
inline constexpr Colour clWindowText{Colour::System::WindowText};
inline constexpr Colour clBlack{Colour::System::None, 0, 0, 0};
inline constexpr Colour clMoneyGreen{Colour::System::None, 192, 220, 192};

struct Font {
  const char* face;
  int height;  // negative: the characters' height in pixels at 96 dpi
  bool bold;
  constexpr int pixelHeight() const { return height < 0 ? -height : height; }
  bool operator==(const Font& other) const {
    return std::string(face) == other.face && height == other.height && bold == other.bold;
  }
};

// The three events of a conversion page.
enum class PageEvent : std::uint8_t { FromListBoxClick, ToListBoxClick, FromEditChange };

// What an event of a control or a menu item runs: nothing, one of a page's
// events, or one of the windows' commands.
struct Handler {
  enum class Kind : std::uint8_t { None, Page, Exit, About, AboutClose };
  Kind kind = Kind::None;
  Category category = Category::Area;  // of a page's event
  PageEvent event = PageEvent::FromListBoxClick;

  static constexpr Handler page(Category category, PageEvent event) {
    return {Kind::Page, category, event};
  }
  static constexpr Handler command(Kind kind) { return {kind}; }
  constexpr bool empty() const { return kind == Kind::None; }
  bool operator==(const Handler&) const = default;
};

enum class ControlKind { PageControl, TabSheet, Label, ListBox, Edit, Button, Image };

inline constexpr int kNoTabStop = -1;

// One control: where it stands, what it shows when loaded, how it looks where
// that differs from its form, and its place among its parent's tab stops.
struct Control {
  ControlKind kind = ControlKind::Label;
  std::string name;
  std::string parent;  // the form's name for a control placed on the form itself
  Bounds bounds{};
  std::string text;                  // a caption, or an edit's text; UTF-8
  int tabOrder = kNoTabStop;         // among the tab stops of the same parent
  std::optional<Colour> colour;      // background, where not the parent's
  std::optional<Colour> fontColour;  // where not the form font's
  std::optional<Font> font;          // where not the form's
  bool readOnly = false;             // edits: selectable and copyable, not changeable
  bool border = true;                // edits: a frame, or none
  bool autoSize = false;             // labels and images: sized by their content
  int itemHeight = 0;                // list boxes
  Handler onClick;                   // empty for none
  Handler onChange;
  std::string accessibleName;  // what a screen reader calls it
  std::string accessibleDescription;

  // A control with the look of its form, no handler and no screen-reader words.
  static Control of(ControlKind kind, std::string name, std::string parent, Bounds bounds,
                    std::string text = {}, int tabOrder = kNoTabStop) {
    Control c;
    c.kind = kind;
    c.name = std::move(name);
    c.parent = std::move(parent);
    c.bounds = bounds;
    c.text = std::move(text);
    c.tabOrder = tabOrder;
    return c;
  }
};

enum class BorderStyle {
  Single,  // fixed size, with the title-bar buttons given
  Dialog,  // a dialog's fixed frame: a close box only
};

struct BorderIcons {
  bool systemMenu, minimize, maximize;
};

// A form's own settings.
struct FormSettings {
  std::string name;
  std::string caption;
  int clientWidth, clientHeight;
  BorderStyle border;
  BorderIcons icons;
  Colour colour;
  Font font;  // every control's but where a control gives its own
  Colour fontColour;
  bool visible;  // shows itself at the end of its construction
};

// One entry of a form's menu bar (its parent is the menu bar) or of a menu.
struct MenuItem {
  std::string name;
  std::string parent;
  std::string caption;
  Handler onClick;  // empty for none
};

}  // namespace velunor::form
