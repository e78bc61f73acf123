#pragma once
#include "engine/core/settings.h"

namespace app {

// Saves for the browser: the data folder is the page's IndexedDB store mounted as a folder (web/pre.js),
// which only keeps what has been synced, so each saved settings file is synced at once.
class BrowserFileWriter : public eng::FileWriter {
public:
    std::string replace(const std::filesystem::path& from, const std::filesystem::path& to) override;
};

}  // namespace app
