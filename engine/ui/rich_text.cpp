/*
 * Splits markup into styled runs in one pass from left to right. Plain characters gather in a
 * pending string; a recognised tag flushes that string in the style that held before the tag and
 * then changes the style. Bold, colours and links are tracked separately, so tags of different
 * kinds may close in any order. A tag that is rejected leaves the style untouched and stays in the
 * text.
 */
#include "engine/ui/rich_text.h"

#include <cctype>
#include <map>

namespace eng {

namespace {

std::optional<Color> parseHexColor(const std::string& hex) {
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    // Alpha starts at 1, so six digits give an opaque colour and eight overwrite it. Each pair is
    // one channel: "80" becomes 8 * 16 + 0 = 128, stored as 128 / 255, about 0.5.
    Color c{0, 0, 0, 1};
    for (size_t i = 0; i < hex.size(); i += 2) {
        int v = 0;
        for (size_t j = i; j < i + 2; ++j) {
            char ch = char(std::tolower((unsigned char)hex[j]));
            int d = std::isdigit((unsigned char)ch) ? ch - '0' : (ch >= 'a' && ch <= 'f') ? ch - 'a' + 10 : -1;
            if (d < 0) return std::nullopt;
            v = v * 16 + d;
        }
        c[int(i / 2)] = float(v) / 255.0f;
    }
    return c;
}

std::optional<Color> parseColor(std::string value) {
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    if (!value.empty() && value[0] == '#') return parseHexColor(value.substr(1));
    static const std::map<std::string, Color> named{
        {"black", {0, 0, 0, 1}},     {"white", {1, 1, 1, 1}},         {"red", {1, 0, 0, 1}},
        {"green", {0, 0.5f, 0, 1}},  {"blue", {0, 0, 1, 1}},          {"yellow", {1, 1, 0, 1}},
        {"orange", {1, 0.647f, 0, 1}}, {"purple", {0.627f, 0.125f, 0.941f, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}},
        {"gray", {0.5f, 0.5f, 0.5f, 1}}};
    // Names are matched exactly, so "Red" is rejected, whereas hex digits are accepted in either
    // case.
    auto it = named.find(value);
    if (it == named.end()) return std::nullopt;
    return it->second;
}

std::optional<std::string> parseLinkId(std::string value) {
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    // An empty id is refused because an empty link in a run means no link. A quote left over after
    // stripping marks an unbalanced value such as "a without its closing quote.
    if (value.empty() || value.find('"') != std::string::npos) return std::nullopt;
    return value;
}

// The state of the open tags. Bold is a depth, so nested bold tags need as many closings; the last
// colour and the last link are the ones in force, and closing one brings back the one around it.
struct Style {
    int bold = 0;
    std::vector<Color> colors;
    std::vector<std::string> links;
};

void append(std::vector<TextRun>& runs, const Style& style, const std::string& text) {
    if (text.empty()) return;
    TextRun run;
    run.bold = style.bold > 0;
    if (!style.colors.empty()) run.color = style.colors.back();
    if (!style.links.empty()) run.link = style.links.back();
    if (!runs.empty()) {
        TextRun& last = runs.back();
        // Equal neighbours are joined, so a<b></b>c yields the single run "ac" rather than two.
        if (last.bold == run.bold && last.color == run.color && last.link == run.link) {
            last.text += text;
            return;
        }
    }
    run.text = text;
    runs.push_back(std::move(run));
}

// Applies one tag's text (between '<' and '>'); false when it is not a tag we know.
bool applyTag(const std::string& tag, Style& style) {
    // A closing tag with nothing open is kept as text, like any other tag that does not parse.
    if (tag == "b") {
        ++style.bold;
        return true;
    }
    if (tag == "/b") {
        if (style.bold == 0) return false;
        --style.bold;
        return true;
    }
    if (tag == "/color") {
        if (style.colors.empty()) return false;
        style.colors.pop_back();
        return true;
    }
    if (tag == "/link") {
        if (style.links.empty()) return false;
        style.links.pop_back();
        return true;
    }
    if (tag.rfind("color=", 0) == 0) {
        auto c = parseColor(tag.substr(6));
        if (!c) return false;
        style.colors.push_back(*c);
        return true;
    }
    if (tag.rfind("link=", 0) == 0) {
        auto id = parseLinkId(tag.substr(5));
        if (!id) return false;
        style.links.push_back(*id);
        return true;
    }
    return false;
}

}  // namespace

std::vector<TextRun> parseRichText(const std::string& markup) {
    std::vector<TextRun> runs;
    Style style;
    std::string pending;
    size_t i = 0;
    while (i < markup.size()) {
        if (markup[i] == '<') {
            size_t close = markup.find('>', i + 1);
            if (close != std::string::npos) {
                std::string tag = markup.substr(i + 1, close - i - 1);
                // The copy is needed because applyTag changes the style at once, while the pending
                // text was written under the old one.
                Style before = style;
                if (applyTag(tag, style)) {
                    append(runs, before, pending);
                    pending.clear();
                    i = close + 1;
                    continue;
                }
            }
        }
        // After a rejected tag just the '<' is taken as text and scanning goes on behind it. In "a
        // < <b>x" the first '<' pairs with the '>' of the bold tag and fails, yet the bold tag is
        // still found later.
        pending += markup[i++];
    }
    append(runs, style, pending);
    return runs;
}

std::string plainText(const std::string& markup) {
    std::string out;
    for (auto& run : parseRichText(markup)) out += run.text;
    return out;
}

}  // namespace eng
