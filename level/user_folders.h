#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace tibo {

// The player's own folders, found by the XDG base-directory rules: a variable that is unset, empty
// or not an absolute path counts as unset, and the folder under $HOME is taken instead. Nothing
// here touches the disk (files/folders.h makes them).
//
// Failures: PathNotFound (76) when neither the variable nor HOME gives an absolute path.

// Reads one environment variable; nullopt when it is not set.
using EnvironmentLookup = std::function<std::optional<std::string>(const std::string& name)>;

// The process's own environment.
std::optional<std::string> processEnvironment(const std::string& name);

// $XDG_DATA_HOME/tibo2, by default ~/.local/share/tibo2: the player's own files (levels).
std::filesystem::path dataFolder(const EnvironmentLookup& environment = processEnvironment);

// $XDG_CONFIG_HOME/tibo2, by default ~/.config/tibo2: the remembered desktop settings.
std::filesystem::path configFolder(const EnvironmentLookup& environment = processEnvironment);

// <config folder>/settings.ini, where the desktop remembers fullscreen, scale and aspect; an empty
// path when the environment names no folder for it.
std::filesystem::path desktopSettingsFile(
    const EnvironmentLookup& environment = processEnvironment);

// $XDG_STATE_HOME/tibo2, by default ~/.local/state/tibo2: what the programs keep between runs
// that is neither configuration nor data (recovery copies).
std::filesystem::path stateFolder(const EnvironmentLookup& environment = processEnvironment);

// <state folder>/recovery: copies of unsaved levels and of files being replaced in place.
std::filesystem::path recoveryFolder(const EnvironmentLookup& environment = processEnvironment);

// The recovery folder, or an empty path when the environment names none; for a save that only
// needs the folder when it must rewrite a file in place.
std::filesystem::path recoveryFolderIfAny(
    const EnvironmentLookup& environment = processEnvironment);

// The user's pictures folder as `xdg-user-dir PICTURES` answers it: XDG_PICTURES_DIR of
// $XDG_CONFIG_HOME/user-dirs.dirs (by default ~/.config/user-dirs.dirs), a quoted "$HOME/..." or
// absolute path; ~/Pictures when the file is missing or names none.
std::filesystem::path picturesFolder(const EnvironmentLookup& environment = processEnvironment);

// <pictures folder>/tibo2, where F12 writes its screenshots; an empty path when the environment
// names no home.
std::filesystem::path screenshotFolder(const EnvironmentLookup& environment = processEnvironment);

}  // namespace tibo
