#pragma once
// Texts of the content are keys into the locale tables; this gives the text the player reads.
#include "engine/core/runtime.h"

#include <string>

namespace game {

// The text of `key` in the selected locale; the key itself when no table has it.
std::string localisedText(const eng::Runtime& runtime, const std::string& key);

}  // namespace game
