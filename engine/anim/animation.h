#pragma once
#include "engine/anim/curve.h"
#include "engine/core/component.h"
#include "engine/ui/color.h"

#include <glm/glm.hpp>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eng {

// A named clip: keyframed tracks over `duration` seconds. Tracks act on the animated object itself or on
// a descendant named by `path` ("" is the object itself). Clips are data, loaded from content.
struct AnimationTrack {
    enum class Property { Scale, Position, Color, Alpha } property = Property::Scale;
    std::string path;
    std::vector<float> times;
    std::vector<glm::vec4> values;  // scale/position use xyz, colour rgba, alpha x
};

struct AnimationClip {
    std::string name;
    float duration = 1.0f;
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    glm::vec4 sample(const AnimationTrack& t, float time) const;
};
using ClipRef = std::shared_ptr<const AnimationClip>;

// Plays named clips on its object. With `playAutomatically`, the default clip plays whenever the
// component is switched on. Playing advances with game time in its per-frame step.
class Animation : public Component {
public:
    std::map<std::string, ClipRef> clips;
    std::string defaultClip;
    bool playAutomatically = false;

    void addClip(ClipRef clip);
    // Starts a clip from its beginning; false when there is no clip of that name.
    bool Play(const std::string& name);
    bool Play() { return Play(defaultClip); }
    void Stop();
    bool isPlaying() const { return current_ != nullptr; }
    const std::string& playing() const;

    void OnEnable() override;
    void Update() override;

private:
    void apply(float time);
    ClipRef current_;
    float time_ = 0;
};

}  // namespace eng
