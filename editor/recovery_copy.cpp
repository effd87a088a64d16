/*
 * Keeps unsaved work on disk so that it outlives a run that ends without a Save. The state's
 * RecoveryCopy is shared by all steps: an empty folder turns writing off, and the path, the last
 * copied level and the flags say what is on disk. Writing goes through writeCopy, called at a
 * steady pace during the run and without waiting at its end or before the level is replaced.
 * Another run can find the newest copy and carry on with it.
 */
#include "editor/recovery_copy.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <system_error>

#include "editor/editor_state.h"
#include "level/level_file.h"
#include "level/user_folders.h"

namespace tibo::editor {

namespace {

constexpr double SecondsBetweenWrites = 1.0;
constexpr std::string_view CopyPrefix = "level-";
constexpr std::string_view CopySuffix = ".lev";

// The level holds changes that neither a Save nor the copy on disk has.
bool copyIsBehind(const EditorState& state) {
  const RecoveryCopy& copy = state.recovery;
  // The written flag is tested first, since the copied level counts only while its file is in use.
  return state.level != state.savedLevel && !(copy.written && copy.copied == state.level);
}

// A name no copy has yet: a copy set aside in the same millisecond keeps its own.
std::string newCopyPath(const std::string& folder) {
  const auto since1970 = std::chrono::system_clock::now().time_since_epoch();
  long long ms = std::chrono::duration_cast<std::chrono::milliseconds>(since1970).count();
  std::filesystem::path path;
  std::error_code error;
  do {
    // If the name for 5000 ms is taken, 5001 is tried next. A failed existence check ends the
    // search with the current name.
    path = std::filesystem::path(folder) / (std::string(CopyPrefix) + std::to_string(ms++) + "-" +
                                            std::to_string(::getpid()) + std::string(CopySuffix));
  } while (std::filesystem::exists(path, error) && !error);
  return path.string();
}

void sayWhere(const RecoveryCopy& copy) {
  std::cerr << "tiboedit: unsaved changes are kept in " << copy.path << "\n";
}

void writeCopy(EditorState& state, double now) {
  RecoveryCopy& copy = state.recovery;
  if (copy.folder.empty()) return;
  const bool first = !copy.written;
  try {
    ensureFolder(copy.folder);
    // The path is kept between writes, so each one replaces the same file.
    if (copy.path.empty()) copy.path = newCopyPath(copy.folder);
    writeLevelFile(copy.path, state.level, copy.folder);
  } catch (const std::exception& failure) {
    // The flag keeps the message from repeating until a write has succeeded again.
    if (!copy.refused) std::cerr << "tiboedit: no recovery copy: " << failure.what() << "\n";
    copy.refused = true;
    copy.writtenAt = now;  // tried again at the pace of the writes, not in every frame
    return;
  }
  // Recorded only after the write succeeded, so a failed copy still counts as behind and is tried
  // again.
  copy.copied = state.level;
  copy.writtenAt = now;
  copy.written = true;
  copy.refused = false;
  if (first) sayWhere(copy);
}

}  // namespace

void prepareRecovery(EditorState& state) {
  if (!state.recovery.folder.empty()) return;
  try {
    state.recovery.folder = recoveryFolder().string();
  } catch (const std::exception& failure) {
    // The folder stays empty here, which makes writeCopy return at once.
    std::cerr << "tiboedit: no recovery copies: " << failure.what() << "\n";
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
  // There is no clock reading here, so the old time is passed on and the one-second wait is
  // skipped.
  if (copyIsBehind(state)) writeCopy(state, copy.writtenAt);
  if (copy.written) sayWhere(copy);
}

void setAsideRecoveryCopy(EditorState& state) {
  RecoveryCopy& copy = state.recovery;
  if (copyIsBehind(state)) writeCopy(state, copy.writtenAt);
  if (!copy.written) return;
  sayWhere(copy);
  // The empty path makes the next write choose a new name, leaving this file alone.
  copy.path.clear();
  copy.written = false;
}

void removeRecoveryCopy(EditorState& state) {
  RecoveryCopy& copy = state.recovery;
  if (!copy.written) return;
  std::error_code ignored;
  // The error code form does not throw, so a file that is already gone does no harm.
  std::filesystem::remove(copy.path, ignored);
  copy.written = false;
}

std::string newestRecoveryCopy(const std::string& folder) {
  std::string newest;
  std::filesystem::file_time_type newestTime;
  std::error_code error;
  // A folder that cannot be opened yields no entries, and the answer is an empty string.
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    if (!name.starts_with(CopyPrefix) || !name.ends_with(CopySuffix)) continue;
    if (!entry.is_regular_file(error)) continue;
    const auto time = entry.last_write_time(error);
    if (error) continue;
    // The test for empty comes first because newestTime has no meaningful value until one file has
    // been accepted.
    if (newest.empty() || time > newestTime) {
      newest = entry.path().string();
      newestTime = time;
    }
  }
  return newest;
}

bool adoptNewestRecoveryCopy(EditorState& state, const std::string& path) {
  // Read into a separate level, so a failure partway leaves the edited one untouched.
  Level recovered = state.level;
  try {
    readLevelFile(path, recovered);
  } catch (const std::exception& failure) {
    std::cerr << "tiboedit: recovery copy " << path << " not read: " << failure.what() << "\n";
    return false;
  }
  state.level = recovered;
  RecoveryCopy& copy = state.recovery;
  copy.path = path;
  copy.copied = recovered;
  // savedLevel is left alone, so the recovered work still counts as unsaved. Later writes replace
  // this same file, and a Save removes it.
  copy.written = true;
  std::cerr << "tiboedit: recovered " << path << "\n";
  return true;
}

}  // namespace tibo::editor
