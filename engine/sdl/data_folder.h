#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// Where a player's files live: one rule for every platform, under one name.
namespace eng {

// The name of the game's per-user folders everywhere (data, cache).
inline constexpr const char* kUserFolderName = "threebars";

// Reads an environment variable, "" when unset; tests give their own.
using Environment = std::function<std::string(const char* name)>;
std::string processEnvironment(const char* name);

// The XDG base-directory rule: $<variable>/threebars when the variable holds an absolute path (a relative
// one is to be ignored), else $HOME/<underHome>/threebars; none without either.
std::optional<std::filesystem::path> xdgFolder(const char* variable, const std::filesystem::path& underHome,
                                               const Environment& env);

// The player's data folder (settings, the stored match, log, analytics): SDL_GetPrefPath where SDL knows
// the platform's answer (phones, Windows, macOS), the XDG rule elsewhere ($XDG_DATA_HOME/threebars, else
// ~/.local/share/threebars). None when the platform gives none. Not created here.
std::optional<std::filesystem::path> platformDataFolder(const Environment& env = processEnvironment);

// The per-user folder for what the game can make again, such as rasterised pictures: losing it costs
// time, never correctness. The XDG rule on Linux ($XDG_CACHE_HOME/threebars, else ~/.cache/threebars);
// elsewhere, or without either, the data folder's "cache" subfolder. A data folder chosen for the run (a
// test's, a measurement's) keeps its cache inside it as well, so such a run neither reads nor fills the
// player's cache.
std::filesystem::path cacheFolder(const std::filesystem::path& dataFolder, bool dataFolderChosen,
                                  const Environment& env = processEnvironment);

// Where builds before this rule kept the data: $XDG_DATA_HOME/threebars, else ~/.local/share/threebars,
// else threebars-data in the working folder, on every platform. On Linux it is the same folder.
std::filesystem::path earlierDataFolder(const Environment& env, const std::filesystem::path& workingFolder);

// Which folder the player's files are in once `folder` is to be used and `earlier` may hold them.
struct CarryOver {
    std::filesystem::path folder;     // the folder to use
    std::vector<std::string> carried;  // names of the files copied over from `earlier`
    std::string problem;               // why `earlier` stays in use, "" when it does not
};
// When `folder` holds no settings.json and `earlier` (a real folder, not a symlink) does, copies the
// plain files at the top of `earlier` into `folder` — the settings, the stored match, analytics; not the
// log, not subfolders (kept pictures are a cache), never through a symlink — settings.json last, so that
// it marks a finished copy. `earlier` is left as it is, so no progress can be lost; if any copy fails,
// `earlier` stays the folder in use and the next launch tries again. `folder` must exist.
CarryOver carryOverEarlierData(const std::filesystem::path& folder, const std::filesystem::path& earlier);

}  // namespace eng
