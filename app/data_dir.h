#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace app {

// The player's data folder (settings, log, analytics): the --data-dir option, else the THREEBARS_DATA_DIR
// environment variable, else the platform's per-user data folder ($XDG_DATA_HOME/threebars or
// ~/.local/share/threebars). Created when missing; none (with the reason) when it cannot be.
std::optional<std::filesystem::path> resolveDataDir(const std::string& option, std::string& error);

}  // namespace app
