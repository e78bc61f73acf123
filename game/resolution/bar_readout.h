#pragma once
// What a bar says beside itself: its number, a mark where the match started, and one knob on respect.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

#include <cstdint>

namespace game {

// The number is the rounded value the bar shows at this moment: it listens to the bar, so it moves with
// every step of an animation and is never a frame behind it. Respect is drawn by two bars (one for 0 and
// above, one for the size of a negative value); the readout reads them as one signed value and shows only
// the knob of the bar that holds it.
class BarReadout : public eng::Component {
public:
    eng::Ref<eng::Slider> bar;                // the bar; for respect the one for 0 and above
    eng::Ref<eng::Slider> negative;           // respect only: the bar for the size of a negative value
    eng::Ref<eng::GameObject> negativeKnob;   // its handle, hidden while `bar` holds the value
    eng::Ref<eng::Text> number;
    eng::Ref<eng::RectTransform> startMark;  // a small mark on the bar at the value the match started from

    // The value the bars show now: for respect the signed value they draw together.
    float shownValue() const;
    // Places the start mark at `value` on the bar.
    void markStart(float value);

    void Awake() override;
    void OnDestroy() override;
    void refresh();

private:
    uint64_t barSubscription_ = 0;
    uint64_t negativeSubscription_ = 0;
};

}  // namespace game
