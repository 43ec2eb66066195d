// The decimal separator a window converts with: the user's, read again when
// the user's settings change, unless pinned.
#include "page/decimal_separator_in_force.h"

#include <gtest/gtest.h>

namespace velunor {
namespace {

// The user's settings as the test sets them, and how often they are read.
char userSeparator = '.';
int reads = 0;
char readUserSeparator() {
  ++reads;
  return userSeparator;
}

class SeparatorInForce : public ::testing::Test {
 protected:
  void SetUp() override {
    userSeparator = ',';
    reads = 0;
  }
};

TEST_F(SeparatorInForce, TheUsersReadAtStartAndAgainAtEachChange) {
  DecimalSeparatorInForce separator(readUserSeparator);
  const FormatSettings& settings = separator.settings();
  EXPECT_EQ(',', settings.decimalSeparator);
  EXPECT_EQ(1, reads);
  userSeparator = '.';
  EXPECT_EQ(',', settings.decimalSeparator) << "read again before the settings changed";
  separator.userSettingsChanged();
  EXPECT_EQ('.', settings.decimalSeparator);
  userSeparator = ',';
  separator.userSettingsChanged();
  EXPECT_EQ(',', settings.decimalSeparator);
  EXPECT_EQ(3, reads);
  // The pages hold on to the settings: the same object throughout.
  EXPECT_EQ(&settings, &separator.settings());
}

// Pinned, before or after a change: the pinned one at every change after,
// the user's settings no longer read; pinned again, the new pin.
TEST_F(SeparatorInForce, APinnedOneStaysWhateverTheSettingsSay) {
  struct Row {
    char pinned;
    bool changedBeforePin;
    const char* what;
  };
  const Row rows[] = {
      {'.', false, "a point over the user's comma"},
      {'.', true, "a point pinned after a change"},
      {',', false, "a comma pinned over the user's comma"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    userSeparator = ',';
    DecimalSeparatorInForce separator(readUserSeparator);
    if (r.changedBeforePin) separator.userSettingsChanged();
    separator.pin(r.pinned);
    EXPECT_EQ(r.pinned, separator.settings().decimalSeparator);
    reads = 0;
    for (const char user : {'.', ','}) {
      userSeparator = user;
      separator.userSettingsChanged();
      EXPECT_EQ(r.pinned, separator.settings().decimalSeparator) << "the user's now " << user;
    }
    EXPECT_EQ(0, reads);
  }
  DecimalSeparatorInForce separator(readUserSeparator);
  separator.pin('.');
  separator.pin(',');
  userSeparator = '.';
  separator.userSettingsChanged();
  EXPECT_EQ(',', separator.settings().decimalSeparator);
}

}  // namespace
}  // namespace velunor
