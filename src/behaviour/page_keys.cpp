/*
 * Turns a key press into the index of the page to show, wrapping at both ends.
 */
#include "behaviour/page_keys.h"

namespace velunor {

std::optional<int> pageAfterKey(PageKey key, KeyModifiers modifiers, int current, int count) {
  if (!modifiers.control || modifiers.alt || count <= 0) return std::nullopt;
  int step = 0;
  switch (key) {
    case PageKey::Tab:
      step = modifiers.shift ? -1 : 1;
      break;
    case PageKey::PageDown:
      step = modifiers.shift ? 0 : 1;
      break;
    case PageKey::PageUp:
      step = modifiers.shift ? 0 : -1;
      break;
    case PageKey::Other:
      break;
  }
  if (step == 0) return std::nullopt;
  const int from = current < 0 || current >= count ? 0 : current;
  // Adding count keeps the sum from going negative: from page 0 of 5, a step of -1 gives (0 - 1 +
  // 5) % 5 = 4.
  return (from + step + count) % count;
}

}  // namespace velunor
