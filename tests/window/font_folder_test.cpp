// The folder of font links in the user's cache: the links it keeps, the time
// that tells fontconfig's cache it is stale, and where it lives.
#include "window/font_folder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

namespace velunor {
namespace {

class FontFolderTest : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/font-folder-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    root_ = pattern;
    regular_ = root_ + "/fonts/regular.ttf";
    bold_ = root_ + "/fonts/bold.ttf";
    folder_ = root_ + "/cache/velunor/fonts";  // its parents made with it
    mkdir((root_ + "/fonts").c_str(), 0700);
    write(regular_);
    write(bold_);
  }
  void TearDown() override { std::filesystem::remove_all(root_); }

  static void write(const std::string& path) { std::ofstream(path) << "font"; }
  static std::string target(const std::string& link) {
    char buffer[4096];
    const ssize_t size = readlink(link.c_str(), buffer, sizeof buffer);
    return size < 0 ? std::string() : std::string(buffer, static_cast<std::size_t>(size));
  }
  static struct timespec modified(const std::string& path) {
    struct stat info {};
    stat(path.c_str(), &info);
    return info.st_mtim;
  }
  static void setModified(const std::string& path, time_t seconds) {
    const struct timespec times[2] = {{seconds, 0}, {seconds, 0}};
    utimensat(AT_FDCWD, path.c_str(), times, 0);
  }

  std::string root_, regular_, bold_, folder_;
};

TEST_F(FontFolderTest, LinksEachFileByItsName) {
  EXPECT_TRUE(keepFontLinks(folder_, {regular_, bold_}));
  EXPECT_EQ(target(folder_ + "/regular.ttf"), regular_);
  EXPECT_EQ(target(folder_ + "/bold.ttf"), bold_);
  EXPECT_TRUE(keepFontLinks(folder_, {regular_, bold_}));  // kept as they are
  EXPECT_EQ(target(folder_ + "/bold.ttf"), bold_);
}

TEST_F(FontFolderTest, ALinkToAFileGoneIsRemoved) {
  ASSERT_TRUE(keepFontLinks(folder_, {regular_, bold_}));
  unlink(bold_.c_str());
  EXPECT_TRUE(keepFontLinks(folder_, {regular_, bold_}));  // the one left is linked
  struct stat link {};
  EXPECT_NE(lstat((folder_ + "/bold.ttf").c_str(), &link), 0);
  EXPECT_EQ(target(folder_ + "/regular.ttf"), regular_);
}

TEST_F(FontFolderTest, ALinkPointingElsewhereIsMadeAgain) {
  ASSERT_TRUE(keepFontLinks(folder_, {regular_}));
  unlink((folder_ + "/regular.ttf").c_str());
  ASSERT_EQ(symlink(bold_.c_str(), (folder_ + "/regular.ttf").c_str()), 0);
  EXPECT_TRUE(keepFontLinks(folder_, {regular_}));
  EXPECT_EQ(target(folder_ + "/regular.ttf"), regular_);
}

TEST_F(FontFolderTest, OtherEntriesAreLeftAlone) {
  ASSERT_TRUE(keepFontLinks(folder_, {regular_}));
  write(folder_ + "/notes.txt");
  EXPECT_TRUE(keepFontLinks(folder_, {regular_}));
  struct stat kept {};
  EXPECT_EQ(stat((folder_ + "/notes.txt").c_str(), &kept), 0);
}

// Fontconfig checks its cache of a folder against the folder's time alone:
// a font file changed behind a link must move that time on.
TEST_F(FontFolderTest, AFileNewerThanTheFolderMovesTheFolderOn) {
  ASSERT_TRUE(keepFontLinks(folder_, {regular_, bold_}));
  setModified(folder_, 1000000000);   // 2001
  setModified(regular_, 1500000000);  // 2017: newer than the folder
  setModified(bold_, 900000000);
  ASSERT_TRUE(keepFontLinks(folder_, {regular_, bold_}));
  EXPECT_GT(modified(folder_).tv_sec, 1500000000);
}

TEST_F(FontFolderTest, AFolderNewerThanItsFilesKeepsItsTime) {
  ASSERT_TRUE(keepFontLinks(folder_, {regular_, bold_}));
  setModified(regular_, 900000000);
  setModified(bold_, 900000000);
  setModified(folder_, 1000000000);  // newer than both: the cache holds
  ASSERT_TRUE(keepFontLinks(folder_, {regular_, bold_}));
  EXPECT_EQ(modified(folder_).tv_sec, 1000000000);
}

TEST_F(FontFolderTest, FailsWhereNothingCanBeLinked) {
  write(root_ + "/file");
  EXPECT_FALSE(keepFontLinks(root_ + "/file/fonts", {regular_}));        // no folder under a file
  EXPECT_FALSE(keepFontLinks(folder_, {root_ + "/fonts/missing.ttf"}));  // no file at all
  EXPECT_FALSE(keepFontLinks("relative/fonts", {regular_}));
  EXPECT_FALSE(keepFontLinks("", {regular_}));
}

// Sets an environment variable for one scope, or unsets it (nullopt).
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, std::optional<std::string> value) : name_(name) {
    if (const char* old = std::getenv(name)) saved_ = old;
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  }
  ~ScopedEnvironment() {
    if (saved_)
      setenv(name_, saved_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> saved_;
};

TEST(UserFontFolder, FollowsTheCacheHome) {
  const struct {
    std::optional<std::string> cacheHome, home;
    std::string folder;
  } cases[] = {
      {"/c", "/h", "/c/velunor/fonts"},                 // the cache home where it is set
      {"relative", "/h", "/h/.cache/velunor/fonts"},    // not absolute: ignored
      {"", "/h", "/h/.cache/velunor/fonts"},            // empty: ignored
      {std::nullopt, "/h", "/h/.cache/velunor/fonts"},  // unset: the home's .cache
      {std::nullopt, "h", ""},                          // a home not absolute: nowhere
      {std::nullopt, std::nullopt, ""},                 // neither: nowhere
  };
  for (const auto& c : cases) {
    const ScopedEnvironment cacheHome("XDG_CACHE_HOME", c.cacheHome);
    const ScopedEnvironment home("HOME", c.home);
    EXPECT_EQ(userFontFolder(), c.folder) << c.cacheHome.value_or("(unset)");
  }
}

}  // namespace
}  // namespace velunor
