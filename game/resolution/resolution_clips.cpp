/*
 * Builds short one-track animation clips in code, each call returning a newly allocated clip.
 */
#include "game/resolution/resolution_clips.h"

#include <memory>

namespace game {

namespace {
// Times and values pair up by index, so both lists need the same length; the last time equals the
// duration in the clips below.
eng::ClipRef clip(const char* name, float duration, eng::AnimationTrack::Property property, std::vector<float> times,
                  std::vector<glm::vec4> values) {
    auto c = std::make_shared<eng::AnimationClip>();
    c->name = name;
    c->duration = duration;
    eng::AnimationTrack track;
    track.property = property;
    track.times = std::move(times);
    track.values = std::move(values);
    c->tracks.push_back(std::move(track));
    return c;
}
}  // namespace

// Only x and y swell, to 1.4 at 0.15 s; the last key is 1 again, so the handle ends at its normal
// size.
eng::ClipRef animateHandleClip() {
    return clip("AnimateHandle", 0.4f, eng::AnimationTrack::Property::Scale, {0.0f, 0.15f, 0.4f},
                {glm::vec4(1.0f), glm::vec4(1.4f, 1.4f, 1.0f, 1.0f), glm::vec4(1.0f)});
}

eng::ClipRef sliderColorClip() {
    const glm::vec4 white(1.0f), gold(1.0f, 0.82f, 0.25f, 1.0f);
    return clip("slider_color", 1.2f, eng::AnimationTrack::Property::Color, {0.0f, 0.2f, 0.5f, 0.8f, 1.2f},
                {white, gold, white, gold, white});
}

// Two dips to 0.3, at 0.25 s and 0.75 s, with full alpha again at the end.
eng::ClipRef cardActivateClip() {
    return clip("card_activate", 1.0f, eng::AnimationTrack::Property::Alpha, {0.0f, 0.25f, 0.5f, 0.75f, 1.0f},
                {glm::vec4(1.0f), glm::vec4(0.3f), glm::vec4(1.0f), glm::vec4(0.3f), glm::vec4(1.0f)});
}

}  // namespace game
