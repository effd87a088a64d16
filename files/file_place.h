#pragma once

// A file named by a directory held open and a name inside it, so that everything is done by the
// short name: the full path may be longer than the system takes.

#include <string>

#include "files/file_descriptor.h"

namespace tibo::files {

struct Place {
  FileDescriptor directory;
  std::string name;
  int openError = 0;  // errno of a directory that could not be opened
};

// `path` as seen from `directory` (AT_FDCWD: the current directory); "sub/" is the directory
// itself.
Place placeIn(int directory, const std::string& path);

// Where `path` leads: symbolic links are followed, each relative to the directory holding it (an
// absolute target from the root), so that writing through a link replaces the file it names and a
// dangling link gets its target created. errno of a failure, 0 on success.
int followLinks(const std::string& path, Place& place);

}  // namespace tibo::files
