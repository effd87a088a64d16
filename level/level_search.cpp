#include "level/level_search.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "files/failure.h"
#include "files/file_status.h"
#include "files/folders.h"
#include "files/name_case.h"

// Set by the build: the data folder as seen from the programs' folder, and the configured one.
#ifndef TIBO_DATA_FROM_BIN
#define TIBO_DATA_FROM_BIN "../share"
#endif
#ifndef TIBO_INSTALL_DATADIR
#define TIBO_INSTALL_DATADIR "/usr/local/share"
#endif

namespace tibo {

namespace {

// An empty path means that the link could not be read; installedLevelFolders then leaves out the
// folder derived from it.
std::filesystem::path runningProgram() {
  std::error_code error;
  std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : program;
}

const std::filesystem::path CampaignBelowData = "tibo2/levels";

}  // namespace

std::string findLevelFile(const std::string& name, const LevelFolders& furtherFolders) {
  const std::string here = files::resolveFileNameCase(name);
  if (name.empty() || name.front() == '/' || files::entryExists(here)) return here;
  for (const std::filesystem::path& folder : furtherFolders) {
    if (!files::isFolder(folder)) continue;
    // The folder's own components exist as written, so only the part below it is matched.
    const std::string there = files::resolveFileNameCase((folder / name).string());
    if (files::entryExists(there)) return there;
  }
  return name;
}

LevelLookup lookUpLevelFile(const std::string& name, const LevelFolders& furtherFolders) {
  LevelLookup lookup{findLevelFile(name, furtherFolders), ""};
  if (files::entryExists(lookup.path)) return lookup;
  std::string& text = lookup.notFound;
  text = "level file \"" + name + "\" not found (in any letter case) in:\n";
  const auto folderLine = [&text](const std::filesystem::path& folder) {
    text += "  " + folder.string() + (files::isFolder(folder) ? "" : "  (not there)") + "\n";
  };
  const std::filesystem::path given(name);
  if (given.is_absolute()) {
    folderLine(given.parent_path());
    return lookup;
  }
  std::error_code error;
  const std::filesystem::path here = std::filesystem::current_path(error);
  folderLine(error ? std::filesystem::path(".") : here);
  for (const std::filesystem::path& folder : furtherFolders) folderLine(folder);
  return lookup;
}

std::string findLevelFileTelling(const std::string& name, const LevelFolders& furtherFolders,
                                 std::string_view program, std::ostream& report) {
  LevelLookup lookup = lookUpLevelFile(name, furtherFolders);
  if (!lookup.notFound.empty()) report << program << ": " << lookup.notFound << std::flush;
  return lookup.path;
}

std::filesystem::path playerLevelFolder(const EnvironmentLookup& environment) {
  return dataFolder(environment) / "levels";
}

LevelFolders installedLevelFolders() {
  LevelFolders folders;
  const std::filesystem::path program = runningProgram();
  if (!program.empty()) {
    folders.push_back(
        (program.parent_path() / TIBO_DATA_FROM_BIN / CampaignBelowData).lexically_normal());
  }
  const std::filesystem::path configured =
      (std::filesystem::path(TIBO_INSTALL_DATADIR) / CampaignBelowData).lexically_normal();
  // Both paths are normalised so that equal places compare equal: with the default settings, a
  // program in /usr/local/bin gives /usr/local/share/tibo2/levels twice, and it is listed once.
  if (folders.empty() || folders.front() != configured) folders.push_back(configured);
  return folders;
}

LevelFolders standardLevelFolders(const EnvironmentLookup& environment) {
  LevelFolders folders;
  try {
    folders.push_back(playerLevelFolder(environment));
  } catch (const files::Failure&) {
    // Without HOME there is no player's folder to search.
  }
  for (std::filesystem::path& folder : installedLevelFolders()) folders.push_back(folder);
  return folders;
}

void enterPlayerLevelFolder(const EnvironmentLookup& environment) {
  const std::filesystem::path folder = playerLevelFolder(environment);
  files::ensureFolder(folder);
  if (::chdir(folder.c_str()) != 0) {
    throw files::Failure(files::error_number::PathFileAccessError,
                         "cannot enter " + folder.string() + ": " + std::strerror(errno));
  }
}

LevelFolders programLevelFolders(bool startInPlayerFolder) {
  if (startInPlayerFolder) enterPlayerLevelFolder();
  return standardLevelFolders();
}

std::string levelFoldersText(const EnvironmentLookup& environment) {
  std::string text =
      "Level files are looked up in this order (letter case does not matter):\n"
      "  the name as given, relative to the current directory\n";
  try {
    text += "  " + playerLevelFolder(environment).string() + "  (the player's levels)\n";
  } catch (const files::Failure&) {
    text += "  $XDG_DATA_HOME/tibo2/levels  (the player's levels; HOME is not set)\n";
  }
  for (const std::filesystem::path& folder : installedLevelFolders()) {
    text += "  " + folder.string() + "  (the installed campaign)\n";
    if (!files::isFolder(folder)) text.insert(text.size() - 2, ", not there");
  }
  return text;
}

}  // namespace tibo
