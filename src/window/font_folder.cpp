#include "window/font_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>

namespace velunor {
namespace {

std::string baseName(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Makes the folder and each missing parent; true if it is a folder now.
bool makeFolders(const std::string& folder) {
  for (std::size_t at = folder.find('/', 1);; at = folder.find('/', at + 1)) {
    const std::string part = folder.substr(0, at);
    if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
    if (at == std::string::npos) break;
  }
  struct stat made {};
  return stat(folder.c_str(), &made) == 0 && S_ISDIR(made.st_mode);
}

// What the link at `path` points to; empty if it is no link.
std::string linkTarget(const std::string& path) {
  std::string target(4096, '\0');
  const ssize_t size = readlink(path.c_str(), target.data(), target.size());
  if (size < 0 || static_cast<std::size_t>(size) == target.size()) return {};
  target.resize(static_cast<std::size_t>(size));
  return target;
}

// Removes the link at `path`, where there is one; anything else stays.
void removeLink(const std::string& path) {
  struct stat entry {};
  if (lstat(path.c_str(), &entry) == 0 && S_ISLNK(entry.st_mode)) unlink(path.c_str());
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

bool keepFontLinks(const std::string& folder, const std::vector<std::string>& files) {
  if (folder.empty() || folder[0] != '/' || !makeFolders(folder)) return false;
  bool linkedAll = true;
  bool anyFile = false;
  struct timespec newestFile {};
  for (const std::string& file : files) {
    const std::string link = folder + "/" + baseName(file);
    struct stat target {};
    // 1. A file that is gone: its link goes too.
    if (stat(file.c_str(), &target) != 0) {
      removeLink(link);
      continue;
    }
    anyFile = true;
    if (newer(target.st_mtim, newestFile)) newestFile = target.st_mtim;
    // 2. A link to it, made again where it points elsewhere.
    if (linkTarget(link) == file) continue;
    removeLink(link);
    if (symlink(file.c_str(), link.c_str()) != 0 && linkTarget(link) != file) linkedAll = false;
  }
  // 3. A file changed since the folder did: the folder's time moves on, and
  //    with it any cache kept by it is stale.
  struct stat dir {};
  if (stat(folder.c_str(), &dir) == 0 && !newer(dir.st_mtim, newestFile))
    utimensat(AT_FDCWD, folder.c_str(), nullptr, 0);
  return anyFile && linkedAll;
}

}  // namespace velunor
