/*
 * Turns text settings for the safe area and the screen size into values, accepting a text only
 * when the whole of it is well formed. Both parsers return no value rather than a partial or
 * corrected one.
 */
#include "engine/services/screen.h"

#include <charconv>
#include <vector>

namespace eng {

std::optional<Rect> parseSafeInsets(const std::string& text, glm::vec2 size) {
    std::vector<float> insets;
    size_t start = 0;
    // The <= lets an empty part after a trailing comma be seen, so "1,2,3," is refused.
    while (start <= text.size()) {
        size_t end = text.find(',', start);
        if (end == std::string::npos) end = text.size();
        std::string part = text.substr(start, end - start);
        size_t first = part.find_first_not_of(' ');
        size_t last = part.find_last_not_of(' ');
        if (first == std::string::npos) return std::nullopt;
        part = part.substr(first, last - first + 1);
        float v = 0;
        auto [ptr, ec] = std::from_chars(part.data(), part.data() + part.size(), v);
        // Written as !(v >= 0) so that NaN is refused along with negative numbers.
        if (ec != std::errc{} || ptr != part.data() + part.size() || !(v >= 0)) return std::nullopt;
        insets.push_back(v);
        start = end + 1;
    }
    if (insets.size() != 4) return std::nullopt;
    float top = insets[0], bottom = insets[1], left = insets[2], right = insets[3];
    // The origin is bottom-left, so top is taken off the height: "100,50,0,0" on 1080x1920 gives
    // (0, 50) to (1080, 1820).
    Rect safe{{left, bottom}, {size.x - right, size.y - top}};
    if (safe.max.x <= safe.min.x || safe.max.y <= safe.min.y) return std::nullopt;
    return safe;
}

std::optional<glm::vec2> parseScreenSize(const std::string& text) {
    size_t x = text.find('x');
    if (x == std::string::npos) return std::nullopt;
    int w = 0, h = 0;
    const char* end = text.data() + text.size();
    auto [wEnd, wErr] = std::from_chars(text.data(), text.data() + x, w);
    auto [hEnd, hErr] = std::from_chars(text.data() + x + 1, end, h);
    // Both numbers must use up their whole side, so "1080x1920px" is refused.
    if (wErr != std::errc{} || wEnd != text.data() + x || hErr != std::errc{} || hEnd != end) return std::nullopt;
    if (w < 1 || h < 1) return std::nullopt;
    return glm::vec2(w, h);
}

}  // namespace eng
