/*
 * Shows one or two sliders as a single signed number and keeps it current. Awake subscribes one
 * callback to both sliders, and each value change runs refresh, which reads shownValue and updates
 * the label and the negative knob. OnDestroy drops the subscriptions by the ids Awake stored.
 */
#include "game/resolution/bar_readout.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace game {

namespace {
bool shown(const eng::Slider& s) { return s.gameObject().activeSelf(); }
}  // namespace

// With two bars the active one decides: the negative bar active at 7 gives -7, and neither active
// gives 0. A lone positive bar is read even while its object is inactive.
float BarReadout::shownValue() const {
    const eng::Slider* positive = bar.get();
    const eng::Slider* below = negative.get();
    if (positive && (!below || shown(*positive))) return positive->value();
    return below && shown(*below) ? -below->value() : 0.0f;
}

void BarReadout::markStart(float value) {
    auto* mark = startMark.get();
    const eng::Slider* b = bar.get();
    if (!mark || !b || b->maxValue <= b->minValue) return;
    // On a bar from 0 to 20 a value of 5 gives 0.25. Both anchors take that x, so the mark keeps
    // its place at any bar width.
    const float n = std::clamp((value - b->minValue) / (b->maxValue - b->minValue), 0.0f, 1.0f);
    mark->setAnchors({n, mark->anchorMin.y}, {n, mark->anchorMax.y});
    mark->setAnchoredPosition({0.0f, mark->anchoredPosition().y});
}

void BarReadout::Awake() {
    // Through a Ref: a bar that outlives this readout calls nobody.
    eng::Ref<BarReadout> self(*this);
    auto follow = [self](float) {
        if (auto* r = self.get()) r->refresh();
    };
    if (auto* b = bar.get()) barSubscription_ = b->valueChanged.subscribe(follow);
    if (auto* b = negative.get()) negativeSubscription_ = b->valueChanged.subscribe(follow);
    refresh();
}

void BarReadout::OnDestroy() {
    if (auto* b = bar.get(); b && barSubscription_) b->valueChanged.unsubscribe(barSubscription_);
    if (auto* b = negative.get(); b && negativeSubscription_) b->valueChanged.unsubscribe(negativeSubscription_);
    barSubscription_ = negativeSubscription_ = 0;
}

void BarReadout::refresh() {
    if (auto* label = number.get()) {
        std::string text = std::to_string(std::lround(shownValue()));
        if (label->text != text) label->text = std::move(text);
    }
    if (auto* knob = negativeKnob.get()) {
        const eng::Slider* positive = bar.get();
        const bool wanted = !(positive && shown(*positive));
        if (knob->activeSelf() != wanted) knob->SetActive(wanted);
    }
}

}  // namespace game
