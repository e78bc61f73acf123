#pragma once
// A tutorial panel's focus: while the panel shows, the dark layer is up with its window over the elements
// the panel talks about, and the panel's glow lies on them.
#include "engine/core/component.h"
#include "engine/ui/rect_transform.h"

#include <vector>

namespace game {

class MaskSetter;

class TutorialFocus : public eng::Component {
public:
    eng::Ref<MaskSetter> mask;
    std::vector<eng::Ref<eng::RectTransform>> framed;  // the window spans all of them
    eng::Ref<eng::RectTransform> glow;                 // none when the panel has no glow
    float margin = 24.0f;                              // canvas units around the framed elements

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
