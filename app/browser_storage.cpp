/*
 * Replaces a file through the base writer, then syncs the browser's store only if that succeeded.
 */
#include "app/browser_storage.h"

#include <emscripten.h>

namespace app {

std::string BrowserFileWriter::replace(const std::filesystem::path& from, const std::filesystem::path& to) {
    std::string why = FileWriter::replace(from, to);
    if (why.empty()) EM_ASM({ Module.threebarsSyncStorage(); });
    return why;
}

}  // namespace app
