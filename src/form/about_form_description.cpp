#include "form/about_form_description.h"

#include <string>

#include "form/publisher.h"

namespace velunor::form {
namespace {

// Negative heights are pixels at 96 dpi: 12 * 72 / 96 makes 9 points, and the heading's 16 make
// 12.
constexpr Font kTahoma9{"Tahoma", -12, false};
constexpr Font kHeading{"Tahoma", -16, true};

Control label(const char* name, Bounds bounds, const std::string& text) {
  Control c = Control::of(ControlKind::Label, name, "aboutForm", bounds, text);
  c.autoSize = true;
  return c;
}

// The addresses: plain read-only text without a frame, not links.
Control address(const char* name, Bounds bounds, const char* text, int tabOrder,
                const char* accessible) {
  Control c = Control::of(ControlKind::Edit, name, "aboutForm", bounds, text, tabOrder);
  c.readOnly = true;
  c.border = false;
  // The box's text is the bare address, so this name tells a screen reader which address it is.
  c.accessibleName = accessible;
  return c;
}

}  // namespace

FormSettings aboutFormSettings() {
  // The closing false is `visible`: the dialog does not show itself once constructed.
  return {"aboutForm",          "About Velunor", 270,      212,          BorderStyle::Dialog,
          {true, false, false}, clBtnFace,       kTahoma9, clWindowText, false};
}

std::vector<Control> aboutControls() {
  // clang-format off
  //                               name                  left top  width height  text
  Control heading =        label("headAboutLabel",      {88,  12,  62,  19},  "Velunor");
  heading.font = kHeading;
  Control icon = Control::of(ControlKind::Image, "aboutIcon", "aboutForm", {8, 41, 32, 32});
  icon.autoSize = true;  // the program's icon, at its own size
  Control ok = Control::of(ControlKind::Button, "aboutCloseButton", "aboutForm", {88, 179, 75, 25}, "Ok", 0);
  ok.onClick = Handler::command(Handler::Kind::AboutClose);  // neither default nor cancel button
  return {
    heading,
    label("aboutVersionLabel",   {88,  48,  62,  14},  std::string("Version ") + kVersion),
    label("aboutCopyrightLabel", { 8,  86, 227,  14},  "Copyright \u00A9 2026 the Velunor developers"),
    label("aboutWebLabel",       { 8, 119,  30,  14},  "Web:"),
    label("aboutEmailLabel",     { 8, 144,  35,  14},  "E-mail:"),
    icon,
    ok,
    address("aboutWebLinkEdit",   {64, 116, 177, 22}, kPublisherWebAddress,   1, "Web address"),
    address("aboutEmailLinkEdit", {64, 144, 177, 22}, kPublisherEmailAddress, 2, "E-mail address"),
  };
  // clang-format on
}

}  // namespace velunor::form
