/*
 * Settles which folder the run keeps its data in, and makes sure it exists before anything is
 * carried over into it. An explicitly chosen folder skips the carry-over; otherwise the path
 * returned is the one the carry-over settles on, which need not be the one just created.
 */
#include "app/data_dir.h"

#include <system_error>

namespace app {
namespace fs = std::filesystem;

std::optional<DataFolder> resolveDataDir(const std::string& option, std::string& error, const eng::Environment& env) {
    const bool chosen = !option.empty() || !env("THREEBARS_DATA_DIR").empty();
    DataFolder data;
    data.path = !option.empty() ? fs::path(option)
                : chosen        ? fs::path(env("THREEBARS_DATA_DIR"))
                                : eng::platformDataFolder(env).value_or(fs::current_path() / "threebars-data");

    std::error_code ec;
    // This returns false for a folder that already exists, so ec is what tells a failure.
    fs::create_directories(data.path, ec);
    if (ec || !fs::is_directory(data.path)) {
        error = "cannot use the data folder " + data.path.string() + ": " + (ec ? ec.message() : "not a folder") +
                "; give another with --data-dir or THREEBARS_DATA_DIR";
        return std::nullopt;
    }
    // A folder chosen for the run is used as it is; the player's own may still be where earlier builds kept it.
    if (!chosen) {
        const fs::path earlier = eng::earlierDataFolder(env, fs::current_path());
        eng::CarryOver carry = eng::carryOverEarlierData(data.path, earlier);
        if (!carry.problem.empty())
            data.problem = "The data stays in " + carry.folder.string() + ": " + carry.problem;
        else if (!carry.carried.empty())
            data.carriedOver = "Carried the player's files over from " + earlier.string() + " to " +
                               data.path.string() + " (the earlier folder is left as it was)";
        // Set last, because the message above still needs the path the files were carried to.
        data.path = carry.folder;
    }
    return data;
}

}  // namespace app
