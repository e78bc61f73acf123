#pragma once
#include <string_view>

namespace game {

// What this build is. Generated at build time (cmake/build_stamp.cmake) from the one project version in
// CMakeLists.txt and a hash of every file under content/.
inline constexpr std::string_view kGameName = "Three Bars";
std::string_view gameVersion();  // "0.1.0"
std::string_view contentHash();  // the first 12 hex digits of the content's SHA-256
// version+hash, e.g. "0.1.0+3f2a9c01d4e7": --version, the tags of stored files and the web page's cache
// name. Stored data written by one build can thus be told from another's.
std::string_view buildStamp();

}  // namespace game
