#pragma once
// How long a speech bubble stays open for its text.
#include <string>

namespace game {

// Number of characters (code points) of a UTF-8 text.
int characterCount(const std::string& utf8);
// 3 seconds up to 90 characters, 4.5 seconds above.
float bubbleSeconds(const std::string& utf8);

}  // namespace game
