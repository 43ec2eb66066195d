// The keys that turn the pages of a tabbed window from any of its controls:
// Ctrl+Tab and Ctrl+Page Down show the next page, Ctrl+Shift+Tab and
// Ctrl+Page Up the previous one, from the last page round to the first and
// back. A toolkit maps its key event to a PageKey and its modifiers and shows
// the page this gives.
#pragma once

#include <optional>

namespace velunor {

enum class PageKey { Tab, PageDown, PageUp, Other };

struct KeyModifiers {
  bool control = false;
  bool shift = false;
  bool alt = false;
};

// The page to show after `key` with `modifiers` while page `current` of
// `count` shows; nothing where the key turns no page.
std::optional<int> pageAfterKey(PageKey key, KeyModifiers modifiers, int current, int count);

}  // namespace velunor
