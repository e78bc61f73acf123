#pragma once
// Turns layout data into scene objects: one object per element, with its rectangle, picture, text,
// bar, input group and button, and an index of the objects by element name.
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "game/content/layout.h"
#include "game/shell/screen_fit.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace game {

struct BuiltLayout {
    std::map<std::string, eng::Ref<eng::GameObject>> byName;
    // The object each element was built as: names repeat ("text" under many panels), elements do not.
    std::map<const LayoutNode*, eng::Ref<eng::GameObject>> byNode;
    std::vector<std::pair<std::string, eng::Ref<eng::Button>>> buttons;  // operation name, control

    // The object of a named element; the loader has made sure the scene's required names exist.
    eng::Ref<eng::GameObject> operator[](const std::string& name) const;
    template <class T>
    T* get(const std::string& name) const {
        auto o = (*this)[name];
        return o ? o->GetComponent<T>() : nullptr;
    }
};

// Builds `node` under `parent` (a root when none); `warden` picks the Warden's pictures.
eng::GameObject& buildLayoutNode(eng::Scene& scene, const LayoutNode& node, eng::Ref<eng::GameObject> parent,
                                 bool warden, BuiltLayout& out);
// Builds a template (an inactive object only ever copied) from `node`.
eng::GameObject& buildLayoutTemplate(eng::Scene& scene, const LayoutNode& node, bool warden, BuiltLayout& out);

// Has `fit` keep every anchored element of `node`'s subtree at its place when the canvas takes the screen's
// shape.
void keepAnchored(ScreenFit& fit, const LayoutNode& node, const BuiltLayout& built);

}  // namespace game
