#include "ascii_scan.h"

namespace source {
namespace {

bool wordByte(unsigned char c) { return c == '_' || c >= 0x80 || (c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z'); }

}  // namespace

std::vector<NonAsciiCode> nonAsciiCode(std::string_view text) {
    std::vector<NonAsciiCode> found;
    const size_t n = text.size();
    int line = 1;
    size_t lineStart = 0;
    auto byte = [&](size_t i) { return i < n ? static_cast<unsigned char>(text[i]) : 0; };
    // Skips to just past `end`, counting lines on the way.
    auto skipPast = [&](size_t from, std::string_view end) {
        size_t at = text.find(end, from);
        size_t stop = at == std::string_view::npos ? n : at + end.size();
        for (size_t k = from; k < stop; ++k)
            if (text[k] == '\n') ++line, lineStart = k + 1;
        return stop;
    };
    // Skips a quoted literal opened at `from` (the quote), honouring backslash escapes.
    auto skipQuoted = [&](size_t from) {
        const char quote = text[from];
        size_t k = from + 1;
        while (k < n && text[k] != quote && text[k] != '\n') k += text[k] == '\\' ? 2 : 1;
        return k < n && text[k] == quote ? k + 1 : k;
    };
    size_t i = 0;
    while (i < n) {
        const unsigned char c = byte(i);
        if (c == '\n') {
            ++line, lineStart = ++i;
        } else if (c == '/' && byte(i + 1) == '/') {
            while (i < n && text[i] != '\n') ++i;
        } else if (c == '/' && byte(i + 1) == '*') {
            i = skipPast(i + 2, "*/");
        } else if (c == '"' || c == '\'') {
            i = skipQuoted(i);
        } else if (c >= '0' && c <= '9') {
            // A number, with its digit separators (1'000) and exponents.
            while (i < n && (wordByte(byte(i)) || byte(i) == '.' || byte(i) == '\'' ||
                             ((byte(i) == '+' || byte(i) == '-') && (byte(i - 1) | 0x20) == 'e')))
                ++i;
        } else if (wordByte(c)) {
            const size_t start = i;
            bool outside = false;
            while (i < n && wordByte(byte(i))) outside |= byte(i++) >= 0x80;
            const std::string_view word = text.substr(start, i - start);
            // A literal's prefix: u8"", L'', R"x(...)x" and the like.
            const bool prefix = word == "u8" || word == "u" || word == "U" || word == "L";
            const bool raw = word == "R" || word == "u8R" || word == "uR" || word == "UR" || word == "LR";
            if (raw && byte(i) == '"') {
                const size_t open = text.find('(', i);
                if (open == std::string_view::npos) break;
                const std::string close = ")" + std::string(text.substr(i + 1, open - i - 1)) + "\"";
                i = skipPast(open + 1, close);
            } else if (prefix && (byte(i) == '"' || byte(i) == '\'')) {
                i = skipQuoted(i);
            } else if (outside) {
                found.push_back({line, int(start - lineStart) + 1, std::string(word)});
            }
        } else {
            ++i;
        }
    }
    return found;
}

}  // namespace source
