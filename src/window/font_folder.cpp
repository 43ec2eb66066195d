#include "window/font_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <utility>

namespace velunor {
namespace {

// An open file descriptor, closed at the end of its scope.
class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  Descriptor(Descriptor&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  Descriptor& operator=(Descriptor&& other) noexcept {
    std::swap(fd_, other.fd_);
    return *this;
  }
  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }

 private:
  int fd_;
};

std::string baseName(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The names in an absolute path, in order ("/a//b/" is "a", "b").
std::vector<std::string> pathNames(const std::string& path) {
  std::vector<std::string> names;
  std::size_t start = 0;
  while (start < path.size()) {
    const std::size_t slash = path.find('/', start);
    const std::size_t end = slash == std::string::npos ? path.size() : slash;
    if (end > start) names.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return names;
}

// A folder no one but the user and root can replace or empty: theirs, and
// writable by no one else, or only under the sticky bit (as /tmp), where
// each may remove or rename only what is their own.
bool safeAbove(const struct stat& folder) {
  const bool owned = folder.st_uid == 0 || folder.st_uid == geteuid();
  const bool othersWrite = (folder.st_mode & (S_IWGRP | S_IWOTH)) != 0;
  return S_ISDIR(folder.st_mode) && owned && (!othersWrite || (folder.st_mode & S_ISVTX) != 0);
}

// The folder of links itself: the user's own, writable by no one else.
bool ownFolder(const struct stat& folder) {
  return S_ISDIR(folder.st_mode) && folder.st_uid == geteuid() &&
         (folder.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// Opens the folder `name` in `parent`, never through a link, and keeps it
// where `trusted` holds of what was opened.
Descriptor openFolderAt(int parent, const char* name, bool (*trusted)(const struct stat&)) {
  Descriptor folder(openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  struct stat opened {};
  if (!folder.valid() || fstat(folder.get(), &opened) != 0 || !trusted(opened)) return Descriptor();
  return folder;
}

// The deepest folder above `names` (the path's names) that exists, resolved:
// its path and how many of `names` it covers. Links in it are followed
// here, and each folder it resolves to is checked as it is opened.
std::pair<std::string, std::size_t> existingAbove(const std::vector<std::string>& names) {
  for (std::size_t count = names.size() - 1; count > 0; --count) {
    std::string path;
    for (std::size_t k = 0; k < count; ++k) path += "/" + names[k];
    char resolved[PATH_MAX];
    if (realpath(path.c_str(), resolved) != nullptr) return {resolved, count};
    if (errno != ENOENT) return {{}, 0};
  }
  return {"/", 0};
}

// Opens the folder at the absolute `path`, each folder on the way opened
// from the one above it and checked as opened, the missing ones made (only
// inside a folder that passed). `resolved` is the path of what was opened.
Descriptor openTrustedFolder(const std::string& path, std::string& resolved) {
  const std::vector<std::string> names = pathNames(path);
  if (names.empty()) return Descriptor();
  const auto [above, covered] = existingAbove(names);
  if (above.empty()) return Descriptor();
  // 1. The folders that exist, from the root down, as they resolve.
  Descriptor folder = openFolderAt(AT_FDCWD, "/", safeAbove);
  for (const std::string& name : pathNames(above)) {
    if (!folder.valid()) return folder;
    folder = openFolderAt(folder.get(), name.c_str(), safeAbove);
  }
  resolved = above == "/" ? std::string() : above;
  // 2. The rest, made where missing; the last is the folder of links.
  for (std::size_t k = covered; k < names.size() && folder.valid(); ++k) {
    const bool last = k + 1 == names.size();
    if (mkdirat(folder.get(), names[k].c_str(), 0700) != 0 && errno != EEXIST) return Descriptor();
    folder = openFolderAt(folder.get(), names[k].c_str(), last ? ownFolder : safeAbove);
    resolved += "/" + names[k];
  }
  return folder;
}

// What the link `name` in the folder points to; empty if it is no link.
std::string linkTarget(int folder, const std::string& name) {
  std::string target(4096, '\0');
  const ssize_t size = readlinkat(folder, name.c_str(), target.data(), target.size());
  if (size < 0 || static_cast<std::size_t>(size) == target.size()) return {};
  target.resize(static_cast<std::size_t>(size));
  return target;
}

// Removes the link `name` in the folder, where there is one; anything else
// stays.
void removeLink(int folder, const std::string& name) {
  struct stat entry {};
  if (fstatat(folder, name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(entry.st_mode))
    unlinkat(folder, name.c_str(), 0);
}

// Whether the folder holds nothing but entries named in `names`.
bool holdsOnly(int folder, const std::vector<std::string>& names) {
  DIR* listing = fdopendir(fcntl(folder, F_DUPFD_CLOEXEC, 0));
  if (listing == nullptr) return false;
  rewinddir(listing);  // the copy shares its position with the folder's
  bool only = true;
  while (const dirent* entry = readdir(listing)) {
    const std::string name = entry->d_name;
    if (name != "." && name != ".." && std::find(names.begin(), names.end(), name) == names.end())
      only = false;
  }
  closedir(listing);
  return only;
}

bool newer(const struct timespec& a, const struct timespec& b) {
  return a.tv_sec != b.tv_sec ? a.tv_sec > b.tv_sec : a.tv_nsec > b.tv_nsec;
}

}  // namespace

std::string userFontFolder() {
  const char* cache = std::getenv("XDG_CACHE_HOME");
  if (cache != nullptr && cache[0] == '/') return std::string(cache) + "/velunor/fonts";
  const char* home = std::getenv("HOME");
  if (home != nullptr && home[0] == '/') return std::string(home) + "/.cache/velunor/fonts";
  return {};
}

std::string keepFontLinks(const std::string& folder, const std::vector<std::string>& files) {
  if (folder.empty() || folder[0] != '/') return {};
  std::string resolved;
  const Descriptor opened = openTrustedFolder(folder, resolved);
  if (!opened.valid()) return {};
  const int dir = opened.get();
  bool linkedAll = true;
  std::vector<std::string> linked;
  struct timespec newestFile {};
  for (const std::string& file : files) {
    const std::string name = baseName(file);
    struct stat target {};
    // 1. A file that is gone, or is no regular file: its link goes.
    if (stat(file.c_str(), &target) != 0 || !S_ISREG(target.st_mode)) {
      removeLink(dir, name);
      continue;
    }
    linked.push_back(name);
    if (newer(target.st_mtim, newestFile)) newestFile = target.st_mtim;
    // 2. A link to it, made again where it points elsewhere.
    if (linkTarget(dir, name) == file) continue;
    removeLink(dir, name);
    if (symlinkat(file.c_str(), dir, name.c_str()) != 0 && linkTarget(dir, name) != file)
      linkedAll = false;
  }
  // 3. A file changed since the folder did: the folder's time moves on, and
  //    with it any cache kept by it is stale.
  struct stat times {};
  if (fstat(dir, &times) == 0 && !newer(times.st_mtim, newestFile)) futimens(dir, nullptr);
  // 4. Fontconfig reads every entry of the folder it is given: the links
  //    and nothing else.
  if (linked.empty() || !linkedAll || !holdsOnly(dir, linked)) return {};
  return resolved;
}

}  // namespace velunor
