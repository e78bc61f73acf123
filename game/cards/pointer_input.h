#pragma once
// Pointer helpers shared by the cards, the person cards and the lift zone.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/camera.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

#include <glm/glm.hpp>

#include <optional>
#include <vector>

namespace game {

// True while at least one finger is on the screen; a touch that ends still counts in its last frame.
bool somebodyTouching(const eng::Component& c);
// The first finger's screen position, when a finger is on the screen.
std::optional<glm::vec2> firstTouchPosition(const eng::Component& c);
// A screen position (pixels, origin bottom-left) turned into a world position by `camera`.
glm::vec3 pointerWorld(const eng::Camera& camera, glm::vec2 screen);
// The scene's main camera.
eng::Ref<eng::Camera> sceneCamera(eng::Scene& scene);
// The id of the slot marker on `slot`; -1 when it carries none.
int slotIdOf(const eng::Ref<eng::GameObject>& slot);
// Moves the element (an enlarged copy of a hand card, say) the least distance that brings its rectangle
// inside the screen's safe area, where it fits.
void keepInsideSafeArea(eng::GameObject& element, const eng::Camera& camera);
// Shows the enlarged copy of a held hand card: `scale` times the card's full size whatever its slot's own
// scale, `dx` world units aside, its bottom a little above the held card's top (the finger and the card stay
// in sight), and inside the safe area.
void placeHeldCopy(eng::GameObject& copy, const eng::GameObject& held, glm::vec3 scale, float dx,
                   const eng::Camera* camera);
// The element's rectangle on the screen, in pixels.
eng::Rect screenRect(const eng::GameObject& element, const eng::Camera& camera);
// Moves the element (the enlarged copy of a hand card) off the screen rectangles in `avoid` (what is read
// while choosing a card: the event card's rule, the turn cue's words) where it meets one: to the nearest of
// the places beside, above and below them that meets none of them, keeps it inside the safe area and never
// lower than the top of `above` (the card it copies, which stays in view). Where no such place is, it stays.
void keepOffRects(eng::GameObject& element, const std::vector<eng::Rect>& avoid, const eng::GameObject& above,
                  const eng::Camera& camera);
// The screen rectangle (pixels) the label's words are drawn in, as the runtime's text metrics lay them out;
// none when the label shows no text.
std::optional<eng::Rect> drawnTextRect(const eng::Text& label, const eng::Camera& camera);
// Moves `from` toward `to` by at most `maxDelta`, landing on `to` when it is that close.
glm::vec3 moveTowards(glm::vec3 from, glm::vec3 to, float maxDelta);

}  // namespace game
