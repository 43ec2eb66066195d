// The colours a control is drawn in, from its description and the desktop's
// scheme.
#pragma once

#include <optional>

#include "form/form_types.h"
#include "form/readable_colour.h"

namespace velunor {

// The text colour of `control` on `background`, where `text` is what the
// description and the scheme give. On a background of its own (a fixed
// colour, as the result boxes' green) text in the scheme's colour must stay
// readable whatever the scheme: the colour it is drawn in. On a system
// colour, which the scheme pairs with its text colour: none, `text` stays.
std::optional<form::Rgb> readableTextColour(const form::Control& control, form::Rgb background,
                                            form::Rgb text);

}  // namespace velunor
