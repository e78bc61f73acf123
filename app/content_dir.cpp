/*
 * Picks the content folder by trying each source in turn; the first that applies ends the search,
 * and the folders tried are gathered for the error message.
 */
#include "app/content_dir.h"

#include <system_error>

namespace app {
namespace fs = std::filesystem;

std::optional<fs::path> findContentDir(const ContentSearch& search, std::string& error) {
    if (!search.option.empty()) return fs::path(search.option);
    if (!search.environment.empty()) return fs::path(search.environment);
    std::string looked;
    for (const fs::path& relative : search.besideExecutable) {
        const fs::path dir = (search.executableFolder / relative).lexically_normal();
        std::error_code ec;
        // With ec a folder that is missing or cannot be read counts as not found instead of
        // throwing.
        if (fs::is_directory(dir / "catalogue", ec)) return dir;
        looked += (looked.empty() ? "" : ", ") + dir.string();
    }
    error = "the game's content is not beside the program (looked in " + (looked.empty() ? "no folder" : looked) +
            "); reinstall the game, or give its content folder with --content-dir or THREEBARS_CONTENT_DIR";
    return std::nullopt;
}

}  // namespace app
