#pragma once
// Texts of the content are keys into the locale tables; this gives the text the player reads.
#include "engine/core/runtime.h"

#include <map>
#include <string>

namespace game {

// The text of `key` in the selected locale; the key itself when no table has it.
std::string localisedText(const eng::Runtime& runtime, const std::string& key);
// The same with its stand-ins filled ("{n}" -> "2").
std::string localisedText(const eng::Runtime& runtime, const std::string& key,
                          const std::map<std::string, std::string>& values);
// The counted text of `key` for `n` ("<key>.one", ".few", ".many", ".other" by the language's rule).
std::string localisedCount(const eng::Runtime& runtime, const std::string& key, long long n);

}  // namespace game
