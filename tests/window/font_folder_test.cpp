// The folder of font links in the user's cache: the links it keeps, the time
// that tells fontconfig's cache it is stale, where it lives, and when it may
// be handed to fontconfig at all.
#include "window/font_folder.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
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
  EXPECT_EQ(keepFontLinks(folder_, {regular_, bold_}), folder_);
  EXPECT_EQ(target(folder_ + "/regular.ttf"), regular_);
  EXPECT_EQ(target(folder_ + "/bold.ttf"), bold_);
  EXPECT_EQ(keepFontLinks(folder_, {regular_, bold_}), folder_);  // kept as they are
  EXPECT_EQ(target(folder_ + "/bold.ttf"), bold_);
}

TEST_F(FontFolderTest, ALinkToAFileGoneIsRemoved) {
  ASSERT_EQ(keepFontLinks(folder_, {regular_, bold_}), folder_);
  unlink(bold_.c_str());
  EXPECT_EQ(keepFontLinks(folder_, {regular_, bold_}), folder_);  // the one left is linked
  struct stat link {};
  EXPECT_NE(lstat((folder_ + "/bold.ttf").c_str(), &link), 0);
  EXPECT_EQ(target(folder_ + "/regular.ttf"), regular_);
}

TEST_F(FontFolderTest, ALinkPointingElsewhereIsMadeAgain) {
  ASSERT_EQ(keepFontLinks(folder_, {regular_}), folder_);
  unlink((folder_ + "/regular.ttf").c_str());
  ASSERT_EQ(symlink(bold_.c_str(), (folder_ + "/regular.ttf").c_str()), 0);
  EXPECT_EQ(keepFontLinks(folder_, {regular_}), folder_);
  EXPECT_EQ(target(folder_ + "/regular.ttf"), regular_);
}

// Fontconfig reads every entry of the folder it is given: one that holds
// anything else is not handed over, and what it holds is left alone.
TEST_F(FontFolderTest, OtherEntriesAreLeftAloneAndKeepTheFolderFromFontconfig) {
  ASSERT_EQ(keepFontLinks(folder_, {regular_}), folder_);
  write(folder_ + "/notes.txt");
  EXPECT_EQ(keepFontLinks(folder_, {regular_}), "");
  struct stat kept {};
  EXPECT_EQ(stat((folder_ + "/notes.txt").c_str(), &kept), 0);
  EXPECT_EQ(target(folder_ + "/regular.ttf"), regular_);
}

// Fontconfig checks its cache of a folder against the folder's time alone:
// a font file changed behind a link must move that time on.
TEST_F(FontFolderTest, AFileNewerThanTheFolderMovesTheFolderOn) {
  ASSERT_EQ(keepFontLinks(folder_, {regular_, bold_}), folder_);
  setModified(folder_, 1000000000);   // 2001
  setModified(regular_, 1500000000);  // 2017: newer than the folder
  setModified(bold_, 900000000);
  ASSERT_EQ(keepFontLinks(folder_, {regular_, bold_}), folder_);
  EXPECT_GT(modified(folder_).tv_sec, 1500000000);
}

TEST_F(FontFolderTest, AFolderNewerThanItsFilesKeepsItsTime) {
  ASSERT_EQ(keepFontLinks(folder_, {regular_, bold_}), folder_);
  setModified(regular_, 900000000);
  setModified(bold_, 900000000);
  setModified(folder_, 1000000000);  // newer than both: the cache holds
  ASSERT_EQ(keepFontLinks(folder_, {regular_, bold_}), folder_);
  EXPECT_EQ(modified(folder_).tv_sec, 1000000000);
}

TEST_F(FontFolderTest, FailsWhereNothingCanBeLinked) {
  write(root_ + "/file");
  EXPECT_EQ(keepFontLinks(root_ + "/file/fonts", {regular_}), "");        // no folder under a file
  EXPECT_EQ(keepFontLinks(folder_, {root_ + "/fonts/missing.ttf"}), "");  // no file at all
  EXPECT_EQ(keepFontLinks("relative/fonts", {regular_}), "");
  EXPECT_EQ(keepFontLinks("", {regular_}), "");
}

// What is in the way of the folder, one row each: whether it is handed to
// fontconfig, and that nothing is made or changed where it may not be used.
// A second user's folders need root, who can give them away; as anyone
// else those rows are skipped.
TEST_F(FontFolderTest, UsedOnlyWhereNoOneElseCanWriteOrReplaceIt) {
  constexpr uid_t kOtherUser = 54321;
  const std::string cache = root_ + "/cache";
  const std::string velunor = cache + "/velunor";
  const std::string elsewhere = root_ + "/elsewhere";
  const auto folder = [&](mode_t mode) {
    std::filesystem::create_directories(folder_);
    chmod(folder_.c_str(), mode);
  };
  const auto parent = [&](mode_t mode) {
    std::filesystem::create_directories(velunor);
    chmod(velunor.c_str(), mode);
  };
  const auto fifo = [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); };
  const struct {
    const char* edge;
    bool asRoot;                        // gives a folder to a second user
    std::function<void()> makeIt;       // what is there before the start
    bool used;                          // handed to fontconfig
    std::string linksIn;                // where the links are made, if anywhere
  } rows[] = {
      {"nothing there yet: made, the user's own", false, [] {}, true, folder_},
      {"the folder made by a second user", true,
       [&] {
         folder(0755);
         EXPECT_EQ(chown(folder_.c_str(), kOtherUser, kOtherUser), 0) << "chown " << folder_;
       },
       false, ""},
      {"the folder writable by its group", false, [&] { folder(0770); }, false, ""},
      {"the folder writable by all", false, [&] { folder(0777); }, false, ""},
      {"the folder writable by all, sticky", false, [&] { folder(01777); }, false, ""},
      {"a folder above made by a second user", true,
       [&] {
         parent(0755);
         EXPECT_EQ(chown(velunor.c_str(), kOtherUser, kOtherUser), 0) << "chown " << velunor;
       },
       false, ""},
      {"a folder above writable by all", false, [&] { parent(0777); }, false, ""},
      {"a folder above writable by all, sticky (as /tmp)", false, [&] { parent(01777); }, true,
       folder_},
      {"a link where the folder should be", false,
       [&] {
         parent(0700);
         std::filesystem::create_directories(elsewhere);
         chmod(elsewhere.c_str(), 0700);
         std::filesystem::create_directory_symlink(elsewhere, folder_);
       },
       false, ""},
      {"a link where a folder above should be: followed, and that folder checked", false,
       [&] {
         std::filesystem::create_directories(elsewhere);
         std::filesystem::create_directory_symlink(elsewhere, cache);
       },
       true, elsewhere + "/velunor/fonts"},
      {"a FIFO named x.ttf in the folder", false,
       [&] {
         folder(0700);
         fifo(folder_ + "/x.ttf");
       },
       false, folder_},
      {"a link x.ttf to a FIFO elsewhere", false,
       [&] {
         folder(0700);
         fifo(root_ + "/fifo");
         std::filesystem::create_symlink(root_ + "/fifo", folder_ + "/x.ttf");
       },
       false, folder_},
      {"a FIFO where a font's link should be", false,
       [&] {
         folder(0700);
         fifo(folder_ + "/regular.ttf");
       },
       false, ""},
      {"a cache that cannot be written (a file in its place)", false,
       [&] { write(cache); }, false, ""},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.edge);
    std::filesystem::remove_all(cache);
    std::filesystem::remove_all(elsewhere);
    std::filesystem::remove(root_ + "/fifo");
    if (row.asRoot && geteuid() != 0) {
      std::printf("skipped (not root): %s\n", row.edge);
      continue;
    }
    row.makeIt();
    const std::string used = keepFontLinks(folder_, {regular_, bold_});
    EXPECT_EQ(used, row.used ? row.linksIn : "");
    if (row.linksIn.empty()) {
      EXPECT_EQ(target(folder_ + "/regular.ttf"), "") << "a link made where none may be";
      EXPECT_EQ(target(elsewhere + "/regular.ttf"), "") << "a link made through a link";
    } else {
      EXPECT_EQ(target(row.linksIn + "/regular.ttf"), regular_);
      EXPECT_EQ(target(row.linksIn + "/bold.ttf"), bold_);
    }
  }
}

// Only a regular file is linked: a FIFO in a font's place is not, and the
// rest still are.
TEST_F(FontFolderTest, ASpecialFileIsNotLinked) {
  const std::string fifo = root_ + "/fonts/fifo.ttf";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(keepFontLinks(folder_, {fifo}), "");
  EXPECT_EQ(keepFontLinks(folder_, {regular_, fifo}), folder_);
  EXPECT_EQ(target(folder_ + "/fifo.ttf"), "");
  EXPECT_EQ(target(folder_ + "/regular.ttf"), regular_);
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
