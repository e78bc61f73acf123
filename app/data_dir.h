#pragma once
#include "engine/sdl/data_folder.h"

#include <filesystem>
#include <optional>
#include <string>

namespace app {

struct DataFolder {
    std::filesystem::path path;
    // For the log once it is open: what was carried over from the earlier folder, why that one stays in use.
    std::string carriedOver, problem;
};

// The player's data folder (settings, stored match, log, analytics): the --data-dir option, else the
// THREEBARS_DATA_DIR environment variable, else the platform's per-user folder (eng::platformDataFolder),
// into which the folder earlier builds used is carried over; where the platform names none, threebars-data
// in the working folder. Created when missing; none (with the reason) when it cannot be.
std::optional<DataFolder> resolveDataDir(const std::string& option, std::string& error,
                                         const eng::Environment& env = eng::processEnvironment);

}  // namespace app
