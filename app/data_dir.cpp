#include "app/data_dir.h"

#include <cstdlib>
#include <system_error>

namespace app {
namespace fs = std::filesystem;

static std::string env(const char* name) {
    const char* v = std::getenv(name);
    return v ? v : "";
}

std::optional<fs::path> resolveDataDir(const std::string& option, std::string& error) {
    fs::path dir;
    if (!option.empty())
        dir = option;
    else if (!env("THREEBARS_DATA_DIR").empty())
        dir = env("THREEBARS_DATA_DIR");
    else if (!env("XDG_DATA_HOME").empty())
        dir = fs::path(env("XDG_DATA_HOME")) / "threebars";
    else if (!env("HOME").empty())
        dir = fs::path(env("HOME")) / ".local" / "share" / "threebars";
    else
        dir = fs::current_path() / "threebars-data";

    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec || !fs::is_directory(dir)) {
        error = "cannot use the data folder " + dir.string() + ": " + (ec ? ec.message() : "not a folder");
        return std::nullopt;
    }
    return dir;
}

}  // namespace app
