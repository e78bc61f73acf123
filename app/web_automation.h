#pragma once
#include "engine/core/runtime.h"
#include "engine/sdl/sdl_platform.h"

namespace app {

// Lets a script on the page (the browser test) read the game's state and learn where to touch, through
// the exported C function threebars_automation(command), which answers one JSON text:
//   "state"          the automation state (as `state` in docs/automation.md)
//   "prefs"          the stored settings
//   "touches"        [{"x","y"}]: where the game sees the fingers of this frame
//   "centre NAME"    {"x","y"}: where to tap the shown object NAME ("parent/child" names a descendant;
//                    an error when it is not shown or cannot be tapped)
//   "play-card SLOT" {"steps":[{"kind":"down|move|up","x","y","frames"}]}: the gesture that plays a hand card
//                    (an error, with "wait": true when the card may be playable in a later frame)
// Positions are CSS pixels from the canvas's top-left corner; failures answer {"error": "..."}.
void exposeWebAutomation(eng::Runtime& runtime, eng::SdlPlatform& platform);

// A screen position (pixels, origin bottom-left of the letter-boxed screen, y up) in the window's points
// (origin top-left, y down): the inverse of ScreenMapping::fromWindowPoint.
glm::vec2 windowPointOf(const eng::ScreenMapping& mapping, glm::vec2 screen);

}  // namespace app
