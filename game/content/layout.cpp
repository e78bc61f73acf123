/*
 * Turns a layout file into trees of elements, or into one error text. loadLayout reads the
 * templates and canvases through readNode, which calls itself for children and throws at the first
 * field it refuses. Checks across elements, such as required names and focus targets, run after
 * the whole file is read because they need the finished trees; the shared button hit size is
 * handed out last. The layout reaches the result only when all of that succeeds, and a
 * ContentError becomes the error text instead.
 */
#include "game/content/layout.h"

#include "engine/core/content_limits.h"
#include "game/content/json_reader.h"

#include <string>

namespace game {

// Searches depth first, the element itself before its children, so the first of several equal
// names wins. The pointer leads into the tree and must not be kept once a children list on the way
// to it changes or the tree goes.
const LayoutNode* LayoutNode::find(const std::string& nodeName) const {
    if (name == nodeName) return this;
    for (const auto& c : children)
        if (const auto* n = c.find(nodeName)) return n;
    return nullptr;
}

// Compares only the templates' top names; elements inside a template are not searched.
const LayoutNode* Layout::templateNamed(const std::string& name) const {
    for (const auto& t : templates)
        if (t.name == name) return &t;
    return nullptr;
}

// Searches the canvases only, so a name found just in a template gives null.
const LayoutNode* Layout::find(const std::string& name) const {
    for (const auto& c : canvases)
        if (const auto* n = c.root.find(name)) return n;
    return nullptr;
}

namespace {

constexpr float kLargestTextSize = 400;  // canvas units; the canvas is 1920 high

glm::vec2 vec2(const JsonReader& r, const nlohmann::json& o, const std::string& path, const std::string& key) {
    // array ensures at least two entries; the size test below then refuses a third.
    const auto& v = r.array(o, path, key, 2);
    if (v.size() != 2 || !v[0].is_number() || !v[1].is_number()) r.fail(JsonReader::join(path, key), "expected [x, y]");
    return {v[0].get<float>(), v[1].get<float>()};
}

eng::Color color(const JsonReader& r, const nlohmann::json& o, const std::string& path, const std::string& key) {
    const auto& v = r.array(o, path, key, 4);
    eng::Color c;
    for (int i = 0; i < 4; ++i) {
        if (v.size() != 4 || !v[i].is_number()) r.fail(JsonReader::join(path, key), "expected [r, g, b, a] in 0..1");
        c[i] = v[i].get<float>();
    }
    return c;
}

// The fallback stands in for an absent field only; a present value that is neither true nor false
// fails.
bool flag(const JsonReader& r, const nlohmann::json& o, const std::string& path, const std::string& key, bool fallback) {
    return o.contains(key) ? r.boolean(o, path, key) : fallback;
}

// Goes on after a match, where find would stop, so that loadLayout can notice a name used twice.
size_t countNamed(const LayoutNode& n, const std::string& name) {
    size_t count = n.name == name ? 1 : 0;
    for (const auto& c : n.children) count += countNamed(c, name);
    return count;
}

// Elements without a button keep the hit size they had, but their children are still visited.
void giveHitSize(LayoutNode& n, glm::vec2 size) {
    if (!n.button.empty()) n.hitSize = size;
    for (auto& c : n.children) giveHitSize(c, size);
}

// Needs all canvases to be read: a focus name may stand in a later canvas than the element that
// lists it.
void checkFocus(const JsonReader& r, const Layout& layout, const LayoutNode& n) {
    for (const auto& name : n.focus)
        if (!layout.find(name))
            r.fail(n.name + ".focus", "names \"" + name + "\", which is no element of this layout");
    for (const auto& c : n.children) checkFocus(r, layout, c);
}

// `inTemplate`: the element is a part of a card template.
LayoutNode readNode(const JsonReader& r, const nlohmann::json& o, const std::string& path, bool inTemplate,
                    int depth = 1) {
    if (!o.is_object()) r.fail(path, "expected an element object");
    // Elements are read (and later built and laid out) recursively: a bound keeps the stack safe.
    if (depth > eng::limits::kLayoutDepth)
        r.fail(path, "elements are nested more than " + std::to_string(eng::limits::kLayoutDepth) + " deep");
    LayoutNode n;
    n.name = r.text(o, path, "name");
    if (n.name.empty()) r.fail(JsonReader::join(path, "name"), "an element needs a name");
    // The name is read before the other fields so that their messages can carry it: path
    // "canvases[0].root" becomes "canvases[0].root(hud)".
    const std::string here = path + "(" + n.name + ")";
    // Each field read below must be listed here as well, or a layout that uses it is refused.
    r.onlyKnownFields(o, here, {"name", "tag", "anchor", "pos", "size", "rotation", "scale", "stretch", "cover",
                                "hidden", "raycast", "canvasGroup", "image", "imageWarden", "color", "button",
                                "text", "slider", "focus", "hand", "tall", "children"});
    // An absent field leaves the default of LayoutNode in place.
    if (o.contains("tag")) n.tag = r.text(o, here, "tag");
    if (o.contains("anchor")) n.anchor = vec2(r, o, here, "anchor");
    if (o.contains("pos")) n.pos = vec2(r, o, here, "pos");
    if (o.contains("size")) n.size = vec2(r, o, here, "size");
    if (o.contains("rotation")) n.rotation = r.number(o, here, "rotation");
    if (o.contains("scale")) {
        n.scale = r.number(o, here, "scale");
        if (!(n.scale > 0.0f && n.scale <= 10.0f)) r.fail(JsonReader::join(here, "scale"), "must lie in 0..10, above 0");
    }
    n.stretch = flag(r, o, here, "stretch", false);
    n.cover = flag(r, o, here, "cover", false);
    n.hidden = flag(r, o, here, "hidden", false);
    // The one flag here that is on unless the file says otherwise.
    n.raycast = flag(r, o, here, "raycast", true);
    n.canvasGroup = flag(r, o, here, "canvasGroup", false);
    if (o.contains("image")) n.image = r.text(o, here, "image");
    if (o.contains("imageWarden")) n.imageWarden = r.text(o, here, "imageWarden");
    if (o.contains("color")) n.color = color(r, o, here, "color");
    if (o.contains("button")) n.button = r.text(o, here, "button");
    if (o.contains("text")) {
        const auto& t = r.field(o, here, "text");
        const std::string tp = JsonReader::join(here, "text");
        r.onlyKnownFields(t, tp, {"key", "keyWarden", "value", "size", "bold", "autoSize", "color", "align"});
        LayoutText lt;
        if (t.contains("key")) lt.key = r.text(t, tp, "key");
        if (t.contains("keyWarden")) lt.keyWarden = r.text(t, tp, "keyWarden");
        if (t.contains("value")) lt.value = r.text(t, tp, "value");
        if (t.contains("size")) lt.size = r.number(t, tp, "size");
        // An auto-sized label shrinks from this size a point at a time: a huge one would hang the frame.
        if (!(lt.size >= 1 && lt.size <= kLargestTextSize))
            r.fail(JsonReader::join(tp, "size"), "a text size must lie in 1.." + std::to_string(int(kLargestTextSize)));
        lt.bold = flag(r, t, tp, "bold", false);
        lt.autoSize = flag(r, t, tp, "autoSize", false);
        if (t.contains("color")) lt.color = color(r, t, tp, "color");
        if (t.contains("align")) {
            const std::string a = r.text(t, tp, "align");
            // "center" sets nothing and relies on LayoutText's own default, the same as a label
            // without the field.
            if (a == "left") lt.align = eng::TextAlign::Left;
            else if (a == "right") lt.align = eng::TextAlign::Right;
            else if (a != "center") r.fail(JsonReader::join(tp, "align"), "expected left, center or right");
        }
        n.text = lt;
    }
    if (o.contains("slider")) {
        const auto& s = r.field(o, here, "slider");
        const std::string sp = JsonReader::join(here, "slider");
        r.onlyKnownFields(s, sp, {"min", "max", "whole"});
        LayoutSlider ls;
        ls.min = r.number(s, sp, "min");
        ls.max = r.number(s, sp, "max");
        ls.whole = flag(r, s, sp, "whole", false);
        // Equal ends are refused too, as they leave no span to slide over.
        if (ls.max <= ls.min) r.fail(JsonReader::join(sp, "max"), "must be above min");
        n.slider = ls;
    }
    if (o.contains("hand")) {
        const auto& h = r.field(o, here, "hand");
        const std::string hp = JsonReader::join(here, "hand");
        r.onlyKnownFields(h, hp, {"pos", "size", "image", "textSize", "textKey", "hidden"});
        LayoutHandFace face;
        if (h.contains("pos")) face.pos = vec2(r, h, hp, "pos");
        if (h.contains("size")) face.size = vec2(r, h, hp, "size");
        if (h.contains("image")) face.image = r.text(h, hp, "image");
        if (h.contains("textSize")) {
            face.textSize = r.number(h, hp, "textSize");
            if (!(*face.textSize >= 1 && *face.textSize <= kLargestTextSize))
                r.fail(JsonReader::join(hp, "textSize"),
                       "a text size must lie in 1.." + std::to_string(int(kLargestTextSize)));
        }
        if (h.contains("textKey")) face.textKey = r.text(h, hp, "textKey");
        // Read with boolean instead of flag, so an absent field leaves hidden as LayoutHandFace
        // sets it.
        if (h.contains("hidden")) face.hidden = r.boolean(h, hp, "hidden");
        // Depends on n.text, so the text block has to be read before this one.
        if ((face.textSize || !face.textKey.empty()) && !n.text)
            r.fail(hp, "gives a text size or key to an element without a text");
        n.hand = face;
    }
    if (o.contains("tall")) {
        const auto& t = r.field(o, here, "tall");
        const std::string tp = JsonReader::join(here, "tall");
        // Tested here because onlyKnownFields lets a value that is no object pass.
        if (!t.is_object()) r.fail(tp, "expected {\"pos\": [x, y], \"size\": [w, h]}");
        r.onlyKnownFields(t, tp, {"pos", "size"});
        // Depends on stretch having been read above.
        if (n.stretch) r.fail(tp, "a stretched element fills its parent and has no position to change");
        // A template is copied wherever the scene needs it and no screen fit keeps its parts.
        if (inTemplate) r.fail(tp, "only canvas elements take a tall position, not the parts of a template");
        // One of the two is enough; the other is then left as it was.
        if (!t.contains("pos") && !t.contains("size")) r.fail(tp, "gives neither a \"pos\" nor a \"size\"");
        if (t.contains("pos")) n.tallPos = vec2(r, t, tp, "pos");
        if (t.contains("size")) n.tallSize = vec2(r, t, tp, "size");
    }
    if (o.contains("focus")) {
        // An empty list is refused. The names are only stored here; for canvas elements checkFocus
        // resolves them once all canvases are complete.
        const auto& list = r.array(o, here, "focus", 1);
        for (size_t i = 0; i < list.size(); ++i) {
            if (!list[i].is_string()) r.fail(JsonReader::join(here, "focus"), "expected a list of element names");
            n.focus.push_back(list[i].get<std::string>());
        }
    }
    if (o.contains("children")) {
        // An empty list is fine here. Each child is read one level deeper, and its messages show
        // the way to it, such as "canvases[0].root(hud).children[2]".
        const auto& list = r.array(o, here, "children", 0);
        for (size_t i = 0; i < list.size(); ++i)
            n.children.push_back(
                readNode(r, list[i], JsonReader::join(here, "children[" + std::to_string(i) + "]"), inTemplate,
                         depth + 1));
    }
    return n;
}

}  // namespace

LayoutResult loadLayout(const std::filesystem::path& contentDir, const std::string& relative,
                        const std::vector<std::string>& requiredNames,
                        const std::vector<std::string>& requiredTemplates) {
    LayoutResult result;
    // The reader's constructor throws as well, so it stands inside the try: a missing file ends up
    // in result.error just like a wrong field. Exceptions other than ContentError pass through to
    // the caller.
    try {
        JsonReader r(contentDir, relative);
        r.onlyKnownFields(r.root(), "", {"buttonHitSize", "templates", "canvases"});
        Layout layout;
        if (r.root().contains("buttonHitSize")) {
            layout.buttonHitSize = vec2(r, r.root(), "", "buttonHitSize");
            // Larger than the screen would swallow every other control.
            if (!(layout.buttonHitSize.x >= 0 && layout.buttonHitSize.y >= 0 && layout.buttonHitSize.x <= 1080 &&
                  layout.buttonHitSize.y <= 1080))
                r.fail("buttonHitSize", "each side must lie in 0..1080");
        }
        if (r.root().contains("templates")) {
            const auto& t = r.field(r.root(), "", "templates");
            if (!t.is_object()) r.fail("templates", "expected an object of named templates");
            // nlohmann::json keeps object keys sorted, so the templates end up in the order of
            // their names, not of the file.
            for (auto it = t.begin(); it != t.end(); ++it) {
                LayoutNode node = readNode(r, it.value(), "templates." + it.key(), true);
                // readNode still demands a "name" inside the template, but the key replaces it,
                // and templateNamed looks for the key.
                node.name = it.key();
                layout.templates.push_back(std::move(node));
            }
        }
        // Unlike the templates, this list is required and needs at least one entry.
        const auto& canvases = r.array(r.root(), "", "canvases", 1);
        for (size_t i = 0; i < canvases.size(); ++i) {
            const std::string p = "canvases[" + std::to_string(i) + "]";
            r.onlyKnownFields(canvases[i], p, {"root", "sortingOrder"});
            LayoutCanvas c;
            c.root = readNode(r, r.field(canvases[i], p, "root"), JsonReader::join(p, "root"), false);
            c.sortingOrder = r.integerOr(canvases[i], p, "sortingOrder", 0);
            layout.canvases.push_back(std::move(c));
        }
        for (const auto& name : requiredTemplates)
            if (!layout.templateNamed(name)) r.fail("templates." + name, "missing; the scene needs this template");
        for (const auto& name : requiredNames) {
            // The count runs over all canvases together, so a name used once in each of two
            // canvases gives 2 and is refused. Templates are left out, so their parts may repeat a
            // required name.
            size_t count = 0;
            for (const auto& c : layout.canvases) count += countNamed(c.root, name);
            if (count == 0) r.fail("canvases", "no element named \"" + name + "\"; the scene needs it");
            if (count > 1) r.fail("canvases", "the element name \"" + name + "\" is used " + std::to_string(count) +
                                                  " times; the scene finds its role by name");
        }
        for (const auto& c : layout.canvases) checkFocus(r, layout, c.root);
        // Done on the finished trees, as a button can sit at any depth.
        for (auto& t : layout.templates) giveHitSize(t, layout.buttonHitSize);
        for (auto& c : layout.canvases) giveHitSize(c.root, layout.buttonHitSize);
        // Moving is the last step: layout must not be used after it, and an earlier failure leaves
        // result.layout unassigned.
        result.layout = std::move(layout);
    } catch (const ContentError& e) {
        result.error = e.what();
    }
    return result;
}

}  // namespace game
