/*
 * Works out which per-user folders hold the game's data and cache, and copies files over from an
 * earlier folder. The path rules read variables through the function passed in; xdgFolder holds
 * the shared rule, and its callers supply the variable, the subfolder under HOME and their own
 * fallback. carryOverEarlierData does the copying, and its result names the folder the caller must
 * go on with, which is the earlier one after a reported problem.
 */
#include "engine/sdl/data_folder.h"

#include "engine/core/plain_file.h"

#include <SDL2/SDL_filesystem.h>
#include <SDL2/SDL_stdinc.h>

#include <algorithm>
#include <cstdlib>
#include <system_error>

namespace eng {
namespace fs = std::filesystem;

std::string processEnvironment(const char* name) {
    const char* value = std::getenv(name);
    // getenv gives null for an unset variable, and a std::string must not be built from null.
    // Set-but-empty and unset therefore look the same to callers.
    return value ? value : "";
}

std::optional<fs::path> xdgFolder(const char* variable, const fs::path& underHome, const Environment& env) {
    const fs::path base = env(variable);
    if (!base.empty() && base.is_absolute()) return base / kUserFolderName;
    const fs::path home = env("HOME");
    if (!home.empty()) return home / underHome / kUserFolderName;
    return std::nullopt;
}

std::optional<fs::path> platformDataFolder([[maybe_unused]] const Environment& env) {
#if defined(_WIN32) || defined(__APPLE__) || defined(__ANDROID__)
    // SDL knows these platforms' places (%APPDATA%, ~/Library/Application Support, the app's storage).
    char* pref = SDL_GetPrefPath("", kUserFolderName);
    if (!pref) return std::nullopt;
    fs::path folder(pref);
    // SDL allocated the string, so SDL has to free it, and only after the path has taken its own
    // copy.
    SDL_free(pref);
    return folder;
#else
    return xdgFolder("XDG_DATA_HOME", fs::path(".local") / "share", env);
#endif
}

fs::path cacheFolder(const fs::path& dataFolder, bool dataFolderChosen, [[maybe_unused]] const Environment& env) {
#if defined(_WIN32) || defined(__APPLE__) || defined(__ANDROID__) || defined(__EMSCRIPTEN__)
    dataFolderChosen = true;  // the platform's data folder is the app's own
#endif
    if (dataFolderChosen) return dataFolder / "cache";
    return xdgFolder("XDG_CACHE_HOME", ".cache", env).value_or(dataFolder / "cache");
}

fs::path earlierDataFolder(const Environment& env, const fs::path& workingFolder) {
    return xdgFolder("XDG_DATA_HOME", fs::path(".local") / "share", env).value_or(workingFolder / "threebars-data");
}

namespace {

bool isRealFolder(const fs::path& p) {
    std::error_code ec;
    // symlink_status looks at the link itself, so a link to a folder does not count as one. A path
    // that cannot be examined gives another type and so false.
    return fs::symlink_status(p, ec).type() == fs::file_type::directory;
}

bool isPlainFile(const fs::path& p) {
    std::error_code ec;
    return fs::symlink_status(p, ec).type() == fs::file_type::regular;
}

bool sameFolder(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    // equivalent fails when the paths cannot be examined; the comparison of normalised spellings
    // then decides, so /a/./b still matches /a/b.
    return fs::equivalent(a, b, ec) || a.lexically_normal() == b.lexically_normal();
}

// The log belongs to each run; a half-written temporary is not the player's.
bool carried(const std::string& name) { return !name.starts_with("threebars.log") && !name.ends_with(".new"); }

constexpr std::uintmax_t kLargestCarried = 64u << 20;

}  // namespace

CarryOver carryOverEarlierData(const fs::path& folder, const fs::path& earlier) {
    CarryOver result{folder, {}, ""};
    // An early return keeps `folder` with nothing carried and no problem. A settings.json that is
    // a dangling symlink still counts as present here.
    if (sameFolder(folder, earlier) || fs::exists(fs::symlink_status(folder / "settings.json")) ||
        !isRealFolder(earlier) || !isPlainFile(earlier / "settings.json"))
        return result;

    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(earlier, ec)) {
        const std::string name = entry.path().filename().string();
        if (carried(name) && name != "settings.json" && isPlainFile(entry.path())) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    names.push_back("settings.json");  // last: its presence says the copy is whole
    if (ec) {
        result.folder = earlier;
        result.problem = "cannot list " + earlier.string() + ": " + ec.message();
        return result;
    }
    for (const std::string& name : names) {
        files::ReadResult read = files::readRegular(earlier / name, kLargestCarried);
        std::string problem = read.ok() ? files::replaceWith(folder / name, read.text) : read.problem;
        if (!problem.empty()) {
            // Files copied so far stay in `folder`, but a failure before settings.json leaves that
            // marker absent, so a later run passes the check at the top again.
            result.folder = earlier;
            result.carried.clear();
            result.problem = "cannot copy " + (earlier / name).string() + " to " + folder.string() + ": " + problem;
            return result;
        }
        result.carried.push_back(name);
    }
    return result;
}

}  // namespace eng
