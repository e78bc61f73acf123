#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// True for the characters of an XML name (letters, digits, '-', '_', ':').
bool isXmlNameChar(char c);

// The value of `attribute` in the text of one start tag (`<svg width="10" …`), none when absent or unquoted.
// A longer name that ends in `attribute` (`stroke-width` for `width`) does not count.
std::optional<std::string> tagAttribute(std::string_view tag, std::string_view attribute);

}  // namespace eng
