// A folder of links to font files, kept in the user's cache. Fontconfig
// keeps what it reads of a folder in its cache, checked against the folder's
// time, where a font file added on its own is read whole at every start.
// No toolkit: the folder and its links alone.
#pragma once

#include <string>
#include <vector>

namespace velunor {

// The program's folder of font links in the user's cache:
// $XDG_CACHE_HOME/velunor/fonts, or ~/.cache/velunor/fonts where that is
// not set or not absolute; empty where neither names a place.
std::string userFontFolder();

// Makes `folder` (and its parents) where it is missing and keeps in it one
// link to each of `files` (absolute paths) that exists, named as the file;
// a link whose file is gone is removed, one pointing elsewhere is made
// again. The folder's time moves on whenever a file is newer than it, so
// that a cache kept by that time is read again. Other entries are left
// alone. Returns whether every file that exists is linked; false also when
// none exists.
bool keepFontLinks(const std::string& folder, const std::vector<std::string>& files);

}  // namespace velunor
