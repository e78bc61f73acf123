/*
 * Checks an SVG text in one pass from tag to tag, without building a tree. A stack of open element
 * names proves the nesting, and each opening tag is tested for things the renderer would skip or
 * misread. The first problem found ends the check and is returned as a phrase.
 */
#include "game/content/svg_check.h"

#include "engine/ui/svg_attribute.h"

#include <vector>

namespace game {

namespace {

// Elements and attributes the renderer skips without a word, so a picture using them draws wrong.
const char* const kUndrawn[] = {"text", "tspan", "filter", "mask", "clipPath", "use", "style", "image", "pattern"};

}  // namespace

std::optional<std::string> svgProblem(const std::string& text) {
    std::vector<std::string> open;
    bool sawRoot = false;
    size_t at = 0;
    while ((at = text.find('<', at)) != std::string::npos) {
        // Comments are skipped before tags are cut out, because their text may itself hold < or >.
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
            // A closing tag must match the innermost open element: in <svg><g><path></g> the top
            // of the stack is path, so </g> is refused.
            if (open.empty() || open.back() != name) return "</" + name + "> closes no open <" + name + ">";
            open.pop_back();
            continue;
        }
        size_t nameEnd = 0;
        while (nameEnd < tag.size() && eng::isXmlNameChar(tag[nameEnd])) ++nameEnd;
        const std::string name = tag.substr(0, nameEnd);
        if (name.empty()) return "a tag without a name";
        if (!sawRoot) {
            if (name != "svg") return "the document is not an <svg>";
            for (const char* a : {"width", "height", "viewBox"})
                if (!eng::tagAttribute(tag, a)) return std::string("the <svg> has no ") + a;
            sawRoot = true;
        } else if (open.empty()) {
            return "<" + name + "> stands outside the <svg>";
        }
        for (const char* undrawn : kUndrawn)
            if (name == undrawn) return "<" + name + "> is not drawn by the game's SVG renderer";
        // Coordinates left out are fine; one that is given must end in a percent sign, so "50%"
        // passes and "0.5" or an empty value fails.
        if (name == "linearGradient" || name == "radialGradient")
            for (const char* a : {"x1", "y1", "x2", "y2", "cx", "cy", "r", "fx", "fy"})
                if (auto v = eng::tagAttribute(tag, a); v && (v->empty() || v->back() != '%'))
                    return "<" + name + "> gives " + a + " as " + *v + "; the renderer takes gradient coordinates only as percentages";
        if (eng::tagAttribute(tag, "class")) return "<" + name + "> uses a CSS class, which the renderer ignores";
        const bool selfClosing = tag.back() == '/';
        // A tag such as <path/> has no closing tag to pop it, so it never goes on the stack.
        if (!selfClosing) open.push_back(name);
    }
    // Reached with no root when the text is empty or holds only comments and declarations.
    if (!sawRoot) return "the document is not an <svg>";
    if (!open.empty()) return "<" + open.back() + "> is never closed";
    return std::nullopt;
}

}  // namespace game
