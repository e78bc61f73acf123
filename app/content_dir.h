#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

// Where the game looks for its content, in this order: the --content-dir option, the THREEBARS_CONTENT_DIR
// environment variable, then beside the executable — the installed layout (<prefix>/bin/threebars reads
// <prefix>/share/threebars) and the build tree (the source's content/ folder). The last two are paths
// relative to the executable's folder, so an install or a build tree can be moved anywhere.
struct ContentSearch {
    std::string option;
    std::string environment;
    std::filesystem::path executableFolder;
    std::vector<std::filesystem::path> besideExecutable;  // relative to executableFolder, first found wins
};

// The content folder, or none with `error` saying where it looked and what to do. A folder given by the
// option or the variable is taken as it is (its loader names any missing file); one found beside the
// executable must hold the catalogue.
std::optional<std::filesystem::path> findContentDir(const ContentSearch& search, std::string& error);

}  // namespace app
