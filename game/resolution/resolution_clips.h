#pragma once
#include "engine/anim/animation.h"

namespace game {

// "AnimateHandle": the bar's handle swells and settles when the bar changes.
eng::ClipRef animateHandleClip();
// "slider_color": the respect bar's fill flashes when it drains.
eng::ClipRef sliderColorClip();
// "card_activate": a card blinks before an event takes it away.
eng::ClipRef cardActivateClip();

}  // namespace game
