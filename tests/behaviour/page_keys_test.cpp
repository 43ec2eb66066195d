// The keys that turn a tabbed window's pages, the same in both toolkits.
#include "behaviour/page_keys.h"

#include <gtest/gtest.h>

#include <optional>

namespace velunor {
namespace {

TEST(PageKeys, ControlTabAndPageKeysTurnThePagesRound) {
  struct Row {
    PageKey key;
    KeyModifiers modifiers;
    int current;
    std::optional<int> shown;
  };
  constexpr KeyModifiers ctrl{true, false, false}, ctrlShift{true, true, false};
  constexpr KeyModifiers none{}, shift{false, true, false}, ctrlAlt{true, false, true};
  // clang-format off
  const Row rows[] = {
    {PageKey::Tab,      ctrl,      0, 1},
    {PageKey::Tab,      ctrl,      3, 4},
    {PageKey::Tab,      ctrl,      4, 0},             // round from the last to the first
    {PageKey::Tab,      ctrlShift, 2, 1},
    {PageKey::Tab,      ctrlShift, 0, 4},             // and back from the first to the last
    {PageKey::PageDown, ctrl,      1, 2},
    {PageKey::PageDown, ctrl,      4, 0},
    {PageKey::PageUp,   ctrl,      1, 0},
    {PageKey::PageUp,   ctrl,      0, 4},
    {PageKey::Tab,      none,      1, std::nullopt},  // Tab alone moves the focus
    {PageKey::Tab,      shift,     1, std::nullopt},
    {PageKey::PageDown, none,      1, std::nullopt},  // Page Down alone scrolls a list
    {PageKey::PageUp,   none,      1, std::nullopt},
    {PageKey::PageDown, ctrlShift, 1, std::nullopt},
    {PageKey::PageUp,   ctrlShift, 1, std::nullopt},
    {PageKey::Tab,      ctrlAlt,   1, std::nullopt},
    {PageKey::Other,    ctrl,      1, std::nullopt},
  };
  // clang-format on
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message()
                 << "key " << static_cast<int>(r.key) << " on page " << r.current);
    EXPECT_EQ(pageAfterKey(r.key, r.modifiers, r.current, 5), r.shown);
  }
}

TEST(PageKeys, NoPagesNoTurn) {
  EXPECT_EQ(pageAfterKey(PageKey::Tab, {true, false, false}, 0, 0), std::nullopt);
  EXPECT_EQ(pageAfterKey(PageKey::Tab, {true, false, false}, 0, 1), 0);
}

}  // namespace
}  // namespace velunor
