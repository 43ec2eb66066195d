/*
 * Adjusts the text colour only where the control's description fixes a colour.
 */
#include "behaviour/control_colours.h"

namespace velunor {

std::optional<form::Rgb> readableTextColour(const form::Control& control, form::Rgb background,
                                            form::Rgb text) {
  if (control.colour && control.colour->system == form::Colour::System::None)
    return form::readableOn(background, text);
  // Also reached when the description gives the control no colour.
  return std::nullopt;
}

}  // namespace velunor
