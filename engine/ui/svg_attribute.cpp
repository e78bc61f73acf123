/*
 * Finds an attribute's quoted value by trying each place its name occurs until one is a whole name
 * followed by '='.
 */
#include "engine/ui/svg_attribute.h"

#include <cctype>

namespace eng {

bool isXmlNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == ':'; }

std::optional<std::string> tagAttribute(std::string_view tag, std::string_view attribute) {
    for (size_t at = tag.find(attribute); at != std::string_view::npos; at = tag.find(attribute, at + 1)) {
        if (at > 0 && isXmlNameChar(tag[at - 1])) continue;
        size_t eq = at + attribute.size();
        while (eq < tag.size() && tag[eq] == ' ') ++eq;
        // Looking for width in widths="5" stops here: the name is followed by 's', so the search
        // moves on.
        if (eq >= tag.size() || tag[eq] != '=') continue;
        const size_t open = tag.find_first_of("\"'", eq);
        if (open == std::string_view::npos) return std::nullopt;
        // The closing quote must be of the opening kind, so "it's" keeps its apostrophe.
        const size_t close = tag.find(tag[open], open + 1);
        if (close == std::string_view::npos) return std::nullopt;
        return std::string(tag.substr(open + 1, close - open - 1));
    }
    return std::nullopt;
}

}  // namespace eng
