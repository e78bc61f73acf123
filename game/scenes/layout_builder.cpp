#include "game/scenes/layout_builder.h"

#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/localized.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/shell/cover_fit.h"

#include <glm/gtc/quaternion.hpp>

namespace game {

eng::Ref<eng::GameObject> BuiltLayout::operator[](const std::string& name) const {
    auto it = byName.find(name);
    return it == byName.end() ? eng::Ref<eng::GameObject>{} : it->second;
}

namespace {

void dress(eng::GameObject& o, const LayoutNode& node, bool warden, BuiltLayout& out) {
    if (!node.tag.empty()) o.tag = node.tag;
    auto& rt = o.AddComponent<eng::RectTransform>();
    if (node.stretch) {
        rt.anchorMin = glm::vec2(0.0f);
        rt.anchorMax = glm::vec2(1.0f);
        rt.sizeDelta = glm::vec2(0.0f);
    } else {
        rt.anchorMin = rt.anchorMax = node.anchor;
        rt.sizeDelta = node.size;
        rt.setAnchoredPosition(node.pos);
    }
    if (node.cover) o.AddComponent<CoverFit>().pictureSize = node.size;
    if (node.scale != 1.0f) o.transform().localScale = glm::vec3(node.scale);
    if (node.rotation != 0.0f)
        o.transform().localRotation = glm::angleAxis(glm::radians(node.rotation), glm::vec3(0, 0, 1));
    if (!node.image.empty() || node.color) {
        auto& img = o.AddComponent<eng::Image>();
        img.sprite = warden && !node.imageWarden.empty() ? node.imageWarden : node.image;
        if (node.color) img.color = *node.color;
        img.raycastTarget = node.raycast;
    }
    if (node.text) {
        auto& t = o.AddComponent<eng::Text>();
        t.text = node.text->value;
        t.fontSize = node.text->size;
        t.fontSizeMax = node.text->size;
        t.autoSize = node.text->autoSize;
        t.bold = node.text->bold;
        t.align = node.text->align;
        t.raycastTarget = node.raycast;
        if (node.text->color) t.color = *node.text->color;
        const std::string& key = warden && !node.text->keyWarden.empty() ? node.text->keyWarden : node.text->key;
        if (!key.empty()) o.AddComponent<eng::LocalizedText>().key = key;
    }
    if (node.canvasGroup) o.AddComponent<eng::CanvasGroup>();
    if (!node.button.empty()) {
        auto& button = o.AddComponent<eng::Button>();
        button.minHitSize = node.hitSize;
        out.buttons.emplace_back(node.button, eng::Ref<eng::Button>(button));
    }
    out.byName[node.name] = eng::Ref<eng::GameObject>(o);
    out.byNode[&node] = eng::Ref<eng::GameObject>(o);
}

void buildChildren(eng::Scene& scene, const LayoutNode& node, eng::GameObject& o, bool warden, BuiltLayout& out) {
    for (const auto& child : node.children) buildLayoutNode(scene, child, eng::Ref<eng::GameObject>(o), warden, out);
    if (node.slider) {
        auto& s = o.AddComponent<eng::Slider>();
        s.minValue = node.slider->min;
        s.maxValue = node.slider->max;
        s.wholeNumbers = node.slider->whole;
        // The first child is the fill, the second the handle.
        const auto& kids = o.transform().children();
        if (kids.size() > 0) s.fillRect = kids[0]->GetComponent<eng::RectTransform>();
        if (kids.size() > 1) s.handleRect = kids[1]->GetComponent<eng::RectTransform>();
    }
    if (node.hidden) o.SetActive(false);
}

}  // namespace

eng::GameObject& buildLayoutNode(eng::Scene& scene, const LayoutNode& node, eng::Ref<eng::GameObject> parent,
                                 bool warden, BuiltLayout& out) {
    auto& o = scene.CreateObject(node.name, parent);
    dress(o, node, warden, out);
    buildChildren(scene, node, o, warden, out);
    return o;
}

void keepAnchored(ScreenFit& fit, const LayoutNode& node, const BuiltLayout& built) {
    auto builtAs = built.byNode.find(&node);
    if (!node.stretch && builtAs != built.byNode.end() && builtAs->second)
        if (auto* rect = builtAs->second->GetComponent<eng::RectTransform>())
            fit.keep(eng::Ref<eng::RectTransform>(rect), node.pos, node.tallPos, node.size, node.tallSize);
    for (const auto& child : node.children) keepAnchored(fit, child, built);
}

eng::GameObject& buildLayoutTemplate(eng::Scene& scene, const LayoutNode& node, bool warden, BuiltLayout& out) {
    auto& o = scene.CreateTemplate(node.name);
    dress(o, node, warden, out);
    buildChildren(scene, node, o, warden, out);
    return o;
}

}  // namespace game
