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
// link to each of `files` (absolute paths) that is a regular file, named as
// the file; a link whose file is gone is removed, one pointing elsewhere is
// made again. The folder's time moves on whenever a file is newer than it,
// so that a cache kept by that time is read again.
//
// Returns the folder as it may be handed to fontconfig (the links above it
// resolved), or empty where it must not be:
// - where the folder is not the user's own, someone else may write in it, or
//   it is a link; or where a folder above it may be replaced by anyone but
//   the user and root (owned by another user, or writable by others without
//   the sticky bit). Each is checked on the folder as opened, never through
//   its name, and nothing is made or changed in a folder that fails;
// - where it holds anything but those links (nothing else is removed);
// - where a file could not be linked, or none is a regular file.
std::string keepFontLinks(const std::string& folder, const std::vector<std::string>& files);

}  // namespace velunor
