#pragma once
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/scene.h"

#include <string>

namespace eng {

// Holds its scene's clock while its object is shown, and keeps the object on the game clock: on a
// menu-like panel (help, leave, settings) the match waits while the panel's own controls and animations
// go on. The hold is named after the object, so two panels open at once each hold it.
class PauseWhileShown : public Component {
public:
    void Awake() override { gameObject().keepOnGameClock(true); }
    void OnEnable() override { scene().clock().hold(gameObject().name); }
    void OnDisable() override { scene().clock().release(gameObject().name); }
    void OnDestroy() override { scene().clock().release(gameObject().name); }
};

}  // namespace eng
