#include "game/content/svg_check.h"

#include <cctype>
#include <vector>

namespace game {

namespace {

// Elements and attributes the renderer skips without a word, so a picture using them draws wrong.
const char* const kUndrawn[] = {"text", "tspan", "filter", "mask", "clipPath", "use", "style", "image", "pattern"};

bool isNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == ':'; }

// The value of `attribute` in a start tag's text, none when absent.
std::optional<std::string> attributeOf(const std::string& tag, const std::string& attribute) {
    for (size_t at = tag.find(attribute); at != std::string::npos; at = tag.find(attribute, at + 1)) {
        if (at > 0 && isNameChar(tag[at - 1])) continue;
        size_t eq = at + attribute.size();
        while (eq < tag.size() && tag[eq] == ' ') ++eq;
        if (eq >= tag.size() || tag[eq] != '=') continue;
        size_t open = tag.find_first_of("\"'", eq);
        if (open == std::string::npos) return std::nullopt;
        size_t close = tag.find(tag[open], open + 1);
        if (close == std::string::npos) return std::nullopt;
        return tag.substr(open + 1, close - open - 1);
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> svgProblem(const std::string& text) {
    std::vector<std::string> open;
    bool sawRoot = false;
    size_t at = 0;
    while ((at = text.find('<', at)) != std::string::npos) {
        if (text.compare(at, 4, "<!--") == 0) {
            size_t end = text.find("-->", at);
            if (end == std::string::npos) return "a comment is never closed";
            at = end + 3;
            continue;
        }
        size_t end = text.find('>', at);
        if (end == std::string::npos) return "a tag is never closed";
        const std::string tag = text.substr(at + 1, end - at - 1);
        at = end + 1;
        if (tag.empty()) return "an empty tag";
        if (tag[0] == '?' || tag[0] == '!') continue;  // the XML declaration, a doctype
        if (tag[0] == '/') {
            std::string name = tag.substr(1);
            while (!name.empty() && name.back() == ' ') name.pop_back();
            if (open.empty() || open.back() != name) return "</" + name + "> closes no open <" + name + ">";
            open.pop_back();
            continue;
        }
        size_t nameEnd = 0;
        while (nameEnd < tag.size() && isNameChar(tag[nameEnd])) ++nameEnd;
        const std::string name = tag.substr(0, nameEnd);
        if (name.empty()) return "a tag without a name";
        if (!sawRoot) {
            if (name != "svg") return "the document is not an <svg>";
            for (const char* a : {"width", "height", "viewBox"})
                if (!attributeOf(tag, a)) return std::string("the <svg> has no ") + a;
            sawRoot = true;
        } else if (open.empty()) {
            return "<" + name + "> stands outside the <svg>";
        }
        for (const char* undrawn : kUndrawn)
            if (name == undrawn) return "<" + name + "> is not drawn by the game's SVG renderer";
        if (name == "linearGradient" || name == "radialGradient")
            for (const char* a : {"x1", "y1", "x2", "y2", "cx", "cy", "r", "fx", "fy"})
                if (auto v = attributeOf(tag, a); v && (v->empty() || v->back() != '%'))
                    return "<" + name + "> gives " + a + " as " + *v + "; the renderer takes gradient coordinates only as percentages";
        if (attributeOf(tag, "class")) return "<" + name + "> uses a CSS class, which the renderer ignores";
        const bool selfClosing = tag.back() == '/';
        if (!selfClosing) open.push_back(name);
    }
    if (!sawRoot) return "the document is not an <svg>";
    if (!open.empty()) return "<" + open.back() + "> is never closed";
    return std::nullopt;
}

}  // namespace game
