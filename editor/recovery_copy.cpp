#include "editor/recovery_copy.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string_view>

#include "editor/editor_state.h"
#include "files/file_status.h"
#include "files/in_place_rewrite.h"
#include "files/private_folder.h"
#include "level/level_bytes.h"
#include "level/level_file.h"
#include "level/user_folders.h"

namespace tibo::editor {

namespace {

namespace fs = std::filesystem;

constexpr double SecondsBetweenWrites = 1.0;
constexpr std::string_view CopyPrefix = "level-";
constexpr std::string_view CopySuffix = ".lev";
constexpr std::time_t OldestKeptSeconds = std::time_t{30} * 24 * 60 * 60;
constexpr std::size_t MostCopiesKept = 20;

bool isCopyName(std::string_view name) {
  return name.starts_with(CopyPrefix) && name.ends_with(CopySuffix);
}

std::string nameOf(const std::string& path) {
  return fs::path(path).filename().string();
}

// The level holds changes that neither a Save nor the copy on disk has.
bool copyIsBehind(const EditorState& state) {
  const RecoveryCopy& copy = state.recovery;
  // The written flag is tested first, since the copied level counts only while its file is in use.
  return state.level != state.savedLevel && !(copy.written && copy.copied == state.level);
}

// The first write makes a copy under a name no copy has yet: one set aside in the same millisecond
// keeps its own.
files::FileDescriptor createCopy(files::PrivateFolder& folder, std::string_view bytes,
                                 std::string& path) {
  const auto since1970 = std::chrono::system_clock::now().time_since_epoch();
  long long ms = std::chrono::duration_cast<std::chrono::milliseconds>(since1970).count();
  for (;;) {
    const std::string name = std::string(CopyPrefix) + std::to_string(ms++) + "-" +
                             std::to_string(::getpid()) + std::string(CopySuffix);
    if (std::optional<files::FileDescriptor> fd = folder.createLocked(name, bytes)) {
      path = (folder.path() / name).string();
      return std::move(*fd);
    }
  }
}

std::size_t hashOf(std::string_view bytes) {
  return std::hash<std::string_view>{}(bytes);
}

void sayWhere(const std::string& path) {
  std::cerr << "tiboedit: unsaved changes are kept in " << path << "\n";
}

void refuseFolder(RecoveryCopy& copy, const files::FolderRefused& refused) {
  std::cerr << "tiboedit: no recovery copies: " << refused.what() << "\n";
  copy.folder.clear();
}

void writeCopy(EditorState& state, double now) {
  RecoveryCopy& copy = state.recovery;
  if (copy.folder.empty()) return;
  std::size_t hash = 0;
  try {
    files::PrivateFolder folder = files::PrivateFolder::open(copy.folder);
    const std::string bytes = formatLevel(state.level);
    hash = hashOf(bytes);
    if (copy.path.empty()) {
      copy.lock = files::HeldLock(createCopy(folder, bytes, copy.path));
    } else {
      copy.lock = files::HeldLock(folder.replaceLocked(nameOf(copy.path), bytes));
    }
  } catch (const files::FolderRefused& refused) {
    refuseFolder(copy, refused);
    return;
  } catch (const std::exception& failure) {
    if (!copy.refused) std::cerr << "tiboedit: no recovery copy: " << failure.what() << "\n";
    copy.refused = true;
    copy.writtenAt = now;  // tried again at the pace of the writes, not in every frame
    return;
  }
  copy.copied = state.level;
  copy.copiedHash = hash;
  copy.writtenAt = now;
  copy.written = true;
  copy.refused = false;
}

std::optional<files::PrivateFolder> openFolder(const EditorState& state) {
  if (state.recovery.folder.empty()) return std::nullopt;
  try {
    return files::PrivateFolder::openExisting(state.recovery.folder);
  } catch (const std::exception&) {
    return std::nullopt;  // said by prepareRecovery, or nothing to look at yet
  }
}

}  // namespace

void prepareRecovery(EditorState& state) {
  RecoveryCopy& copy = state.recovery;
  if (copy.folder.empty()) {
    try {
      copy.folder = recoveryFolder().string();
    } catch (const std::exception& failure) {
      std::cerr << "tiboedit: no recovery copies: " << failure.what() << "\n";
      return;
    }
  }
  try {
    files::PrivateFolder::openExisting(copy.folder);
  } catch (const files::FolderRefused& refused) {
    refuseFolder(copy, refused);
  } catch (const std::exception&) {
    // Not a folder yet: each write tries again to make it.
  }
}

void keepRecoveryCopy(EditorState& state, double now) {
  const RecoveryCopy& copy = state.recovery;
  if (!copyIsBehind(state)) return;
  // The first copy is written without delay. After a write at 10.0, a change at 10.4 waits until
  // 11.0.
  if ((copy.written || copy.refused) && now - copy.writtenAt < SecondsBetweenWrites) return;
  writeCopy(state, now);
}

void finishRecoveryCopy(EditorState& state) {
  RecoveryCopy& copy = state.recovery;
  if (copyIsBehind(state)) writeCopy(state, copy.writtenAt);
  for (const SetAsideCopy& aside : copy.setAside) {
    if (files::isPlainFileNotLink(aside.path)) sayWhere(aside.path);
  }
  if (copy.written) sayWhere(copy.path);
}

void setAsideRecoveryCopy(EditorState& state) {
  RecoveryCopy& copy = state.recovery;
  if (copyIsBehind(state)) writeCopy(state, copy.writtenAt);
  if (!copy.written) return;
  // The lock goes with it, so that no other editor offers it while this one runs; the oldest
  // gives its lock up past the number of copies a start keeps, to bound the files held open.
  // Room first: a list that cannot grow leaves the copy and its lock as they were.
  copy.setAside.reserve(copy.setAside.size() + 1);
  copy.setAside.push_back({std::move(copy.path), std::move(copy.lock), copy.copiedHash});
  if (copy.setAside.size() > MostCopiesKept) {
    copy.setAside[copy.setAside.size() - 1 - MostCopiesKept].lock.release();
  }
  copy.path.clear();
  copy.lock.release();
  copy.written = false;
}

void removeRecoveryCopy(EditorState& state) {
  RecoveryCopy& copy = state.recovery;
  std::optional<files::PrivateFolder> folder = openFolder(state);
  if (copy.written && folder) folder->remove(nameOf(copy.path));
  copy.lock.release();
  copy.written = false;
  if (!folder || copy.setAside.empty()) return;
  // A copy set aside by New or Load that holds the level just saved (back past them by undo) is
  // no unsaved work any more; it goes while still locked.
  try {
    const std::size_t saved = hashOf(formatLevel(state.level));
    std::erase_if(copy.setAside, [&](const SetAsideCopy& aside) {
      if (aside.bytesHash != saved) return false;
      folder->remove(nameOf(aside.path));
      return true;
    });
  } catch (const std::exception&) {
    // Without the room to compare, the copies stay for the next start to offer.
  }
}

std::vector<EarlierCopy> earlierRecoveryCopies(const EditorState& state) {
  std::vector<EarlierCopy> copies;
  const std::optional<files::PrivateFolder> folder = openFolder(state);
  if (!folder) return copies;
  const std::string own = state.recovery.written ? nameOf(state.recovery.path) : "";
  for (const files::FolderEntry& entry : folder->plainFiles()) {
    if (!isCopyName(entry.name) || entry.name == own || folder->isLocked(entry.name)) continue;
    copies.push_back({entry.name, entry.modified});
  }
  std::sort(copies.begin(), copies.end(), [](const EarlierCopy& a, const EarlierCopy& b) {
    return a.modified != b.modified ? a.modified > b.modified : a.name > b.name;
  });
  return copies;
}

void removeOldRecoveryCopies(const EditorState& state, std::time_t now) {
  const std::optional<files::PrivateFolder> folder = openFolder(state);
  if (!folder) return;
  const std::vector<EarlierCopy> copies = earlierRecoveryCopies(state);
  for (std::size_t i = 0; i < copies.size(); ++i) {
    if (i >= MostCopiesKept || now - copies[i].modified > OldestKeptSeconds) {
      folder->remove(copies[i].name);
    }
  }
}

void sayKeptBeforeSaveCopies(const EditorState& state) {
  const std::optional<files::PrivateFolder> folder = openFolder(state);
  if (!folder) return;
  for (const files::FolderEntry& entry : folder->plainFiles()) {
    if (!files::isBeforeSaveCopy(entry.name)) continue;
    std::cerr << "tiboedit: a save that did not finish kept the old contents of its file in "
              << (folder->path() / entry.name).string() << "\n";
  }
}

std::optional<EarlierCopy> recoverNewestCopy(EditorState& state,
                                             const std::vector<EarlierCopy>& copies) {
  std::optional<files::PrivateFolder> folder = openFolder(state);
  if (!folder) return std::nullopt;
  for (const EarlierCopy& candidate : copies) {
    const std::string path = (folder->path() / candidate.name).string();
    Level recovered = state.level;
    std::optional<files::LockedContents> contents;
    try {
      contents = folder->readUnlocked(candidate.name, LargestLevelFile);
      if (!contents) {
        std::cerr << "tiboedit: recovery copy " << path << " is in use by a running editor\n";
        continue;
      }
      readLevel(contents->bytes, recovered);
    } catch (const std::exception& failure) {
      std::cerr << "tiboedit: recovery copy " << path << " not read: " << failure.what() << "\n";
      continue;
    }
    state.level = recovered;
    // A copy holds no file name: Ctrl+S asks for one rather than write over the level the
    // command line named.
    state.levelFile.clear();
    RecoveryCopy& copy = state.recovery;
    copy.path.clear();
    copy.written = false;
    writeCopy(state, 0);
    // The level lives on in this run's own copy; the one it came from goes while still locked.
    if (copy.written) folder->remove(candidate.name);
    std::cerr << "tiboedit: recovered " << path << "\n";
    state.message =
        "Recovered the level from " + clockTime(candidate.modified) + " (" + candidate.name + ")";
    return candidate;
  }
  return std::nullopt;
}

std::string clockTime(std::time_t when) {
  std::tm local{};
  ::localtime_r(&when, &local);
  char text[8] = "00:00";
  std::strftime(text, sizeof text, "%H:%M", &local);
  return text;
}

}  // namespace tibo::editor
