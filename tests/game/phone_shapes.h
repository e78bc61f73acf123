#pragma once
// The two phone shapes the match is laid out for, and the rectangle checks the layout tests make on them.
#include "engine/headless/headless_platform.h"
#include "engine/ui/rect_transform.h"

#include <fmt/format.h>
#include <glm/glm.hpp>

#include <string>

namespace game {

struct Phone {
    const char* name;
    glm::vec2 size;
    glm::vec4 insets;  // top, bottom, left, right
};

// The 1080-px-wide reference (9:16) and a tall 9:20 phone with a notch and a home bar.
inline const Phone kPhones[] = {
    {"Reference", {1080, 1920}, {0, 0, 0, 0}},
    {"Tall", {1080, 2400}, {110, 60, 0, 0}},
};

inline eng::Screen phoneScreen(const Phone& p) {
    eng::Screen s;
    s.size = p.size;
    s.safeArea = {{p.insets.z, p.insets.y}, {p.size.x - p.insets.w, p.size.y - p.insets.x}};
    return s;
}

inline std::string show(const eng::Rect& r) {
    return fmt::format("({:.0f},{:.0f})-({:.0f},{:.0f})", r.min.x, r.min.y, r.max.x, r.max.y);
}

// More than a pixel's sliver in common.
inline bool overlap(const eng::Rect& a, const eng::Rect& b) {
    const glm::vec2 lo = glm::max(a.min, b.min), hi = glm::min(a.max, b.max);
    return hi.x - lo.x > 1.0f && hi.y - lo.y > 1.0f;
}

// Within half a pixel.
inline bool inside(const eng::Rect& inner, const eng::Rect& outer) {
    const float px = 0.5f;
    return inner.min.x >= outer.min.x - px && inner.min.y >= outer.min.y - px && inner.max.x <= outer.max.x + px &&
           inner.max.y <= outer.max.y + px;
}

}  // namespace game
