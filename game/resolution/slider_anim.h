#pragma once
#include "engine/anim/animation.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/color.h"
#include "engine/ui/text.h"

namespace game {

// The small display beside each bar: the handle's pulse, the fill's flash and the change label.
class sliderAnim : public eng::Component {
public:
    eng::Ref<eng::Animation> anim;  // the bar's own animation controller; kept off
    eng::Ref<eng::GameObject> fill;    // plays "slider_color" when the respect bar drains
    eng::Ref<eng::GameObject> handle;  // plays "AnimateHandle" when the bar changes
    eng::Ref<eng::Text> sliderText;

    // Label colours shared by all bars: a rise, a fall, and no change (the plate's own ink).
    static inline eng::Color colorGreen{0.0f, 0.6509f, 0.0f, 1.0f};
    static inline eng::Color colorRed{0.6132f, 0.0f, 0.0f, 1.0f};
    static constexpr eng::Color colorNeutral{0.12f, 0.1f, 0.09f, 1.0f};

    void Awake() override;

    // Pulses the handle and shows the change label in its colour.
    void showChange(const std::string& label, int modifier);
    // Flashes the fill.
    void flashFill();
};

}  // namespace game
