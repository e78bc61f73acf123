#pragma once
// Finds letters outside ASCII in C++ source where they would be part of the code: identifiers, not comments,
// string literals or character literals, which may hold any text.
#include <string>
#include <string_view>
#include <vector>

namespace source {

struct NonAsciiCode {
    int line = 0;      // 1-based
    int column = 0;    // 1-based, in bytes
    std::string word;  // the identifier-like run of characters around it
};

std::vector<NonAsciiCode> nonAsciiCode(std::string_view text);

}  // namespace source
