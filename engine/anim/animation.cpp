/*
 * Plays keyframed clips by writing sampled values straight into transforms, graphics and canvas
 * groups. Play() sets the current clip and shows its first pose at once; each Update() then adds
 * the frame's time and applies the clip again. A null current_ means that nothing plays, and
 * Update() returns early on it.
 */
#include "engine/anim/animation.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

#include <algorithm>
#include <cmath>

namespace eng {

// Blends linearly between the two keys around time and holds the end values outside them. Keys of
// 1 at 0 s and 2 at 0.4 s give f = 0.25 at 0.1 s, so 1.25. If the lists differ in length the
// surplus is ignored.
glm::vec4 AnimationClip::sample(const AnimationTrack& t, float time) const {
    size_t n = std::min(t.times.size(), t.values.size());
    if (n == 0) return glm::vec4(0);
    if (time <= t.times[0]) return t.values[0];
    for (size_t i = 1; i < n; ++i) {
        if (time < t.times[i]) {
            float span = t.times[i] - t.times[i - 1];
            float f = span > 0 ? (time - t.times[i - 1]) / span : 1.0f;
            return glm::mix(t.values[i - 1], t.values[i], f);
        }
    }
    return t.values[n - 1];
}

void Animation::addClip(ClipRef clip) {
    if (!clip) return;
    if (defaultClip.empty()) defaultClip = clip->name;
    clips[clip->name] = std::move(clip);
}

bool Animation::Play(const std::string& name) {
    auto it = clips.find(name);
    if (it == clips.end() || !it->second) {
        log::warning("{} has no animation clip named \"{}\"", gameObject().name, name);
        return false;
    }
    current_ = it->second;
    time_ = 0;
    apply(0);
    return true;
}

// The object keeps the values last applied; nothing is put back.
void Animation::Stop() { current_.reset(); }

const std::string& Animation::playing() const {
    static const std::string none;
    return current_ ? current_->name : none;
}

void Animation::OnEnable() {
    if (playAutomatically && !defaultClip.empty()) Play();
}

void Animation::Update() {
    if (!current_) return;
    time_ += clock().deltaTime;
    float duration = current_->duration;
    if (time_ < duration) {
        apply(time_);
    } else if (current_->loop && duration > 0) {
        // Keeps the overshoot so that a loop does not drift: 0.41 s into a 0.4 s clip goes on at
        // 0.01 s. The duration test above keeps fmod from dividing by zero.
        time_ = std::fmod(time_, duration);
        apply(time_);
    } else {
        // Lands exactly on the final pose, however far the frame overshot, before the clip is let
        // go.
        apply(duration);
        current_.reset();
    }
}

void Animation::apply(float time) {
    ClipRef clip = current_;
    for (auto& track : clip->tracks) {
        GameObject* target = &gameObject();
        if (!track.path.empty()) {
            target = gameObject().findChild(track.path).get();
            // A path without a matching child drops just this track for this frame.
            if (!target) continue;
        }
        glm::vec4 v = clip->sample(track, time);
        switch (track.property) {
            case AnimationTrack::Property::Scale: target->transform().localScale = glm::vec3(v); break;
            case AnimationTrack::Property::Position: target->transform().localPosition = glm::vec3(v); break;
            case AnimationTrack::Property::Color:
                if (auto* g = target->GetComponent<Graphic>()) g->color = v;
                break;
            case AnimationTrack::Property::Alpha:
                // A canvas group takes precedence, and the graphic's own alpha is then left alone.
                if (auto* group = target->GetComponent<CanvasGroup>())
                    group->alpha = v.x;
                else if (auto* g = target->GetComponent<Graphic>())
                    g->color.a = v.x;
                break;
        }
    }
}

}  // namespace eng
