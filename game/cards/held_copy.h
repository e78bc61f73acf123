#pragma once
// Where the enlarged copy of a held hand card may lie: off what the player reads while choosing a card.
#include "engine/core/game_object.h"
#include "engine/ui/camera.h"

namespace game {

class gameManager;

// Moves the copy of `held` off the event card's rule and the turn cue's words, which are read beside it
// while the finger rests on the card (see keepOffRects).
void keepHeldCopyOffWhatIsRead(eng::GameObject& copy, const eng::GameObject& held, const gameManager& manager,
                               const eng::Camera& camera);

}  // namespace game
