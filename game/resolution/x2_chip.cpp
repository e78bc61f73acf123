/*
 * Moves the chip in three stages: OnEnable puts it on the respect bar and measures the way, Start
 * notes the home position, and Update flies it there after a hold.
 */
#include "game/resolution/x2_chip.h"

#include "engine/core/runtime.h"
#include "game/resolution/move_towards.h"
#include "game/shell/audio.h"

#include <cmath>

namespace game {

glm::vec3 chipFlightStep(glm::vec3 chip, glm::vec3 home, float distance, float distanceX, float speed, float dt) {
    // f runs from 0.7 at the respect bar to 1.7 at home; a chip straight above its home keeps 1.7.
    const float g = std::abs(chip.x - home.x);
    // With distanceX 4 and 2 still to go, f is 1.2; for distance 10 and speed 2 that is 28.8 units
    // per second (10 * 1.44 * 2).
    const float f = 1.7f - (distanceX > 0 ? g / distanceX : 0.0f);
    return moveTowards(chip, home, dt * distance * f * f * speed);
}

void X2Chip::OnEnable() {
    const eng::Ref<eng::GameObject> home = transform().parent();
    if (!respectBar || !home) return;
    const glm::vec3 from = respectBar->transform().position();
    const glm::vec3 to = home->transform().position();
    transform().setPosition(from);
    timeAtEnable = static_cast<float>(clock().time);
    distance = glm::length(to - from);
    distanceX = std::abs(to.x - from.x);
    if (audioContainer)
        if (Audio* audio = audioContainer->GetComponent<Audio>())
            if (audio->chipSound) audio->chipSound->PlayDelayed(1.2f);
}

void X2Chip::Start() {
    if (const eng::Ref<eng::GameObject> home = transform().parent()) targetPosition = home->transform().position();
}

void X2Chip::Update() {
    const glm::vec3 chip = transform().position();
    if (eng::nearlyEqual(chip, targetPosition)) return;
    // The chip rests on the bar for its first 0.8 s before it flies.
    if (clock().time - timeAtEnable <= 0.8) return;
    transform().setPosition(chipFlightStep(chip, targetPosition, distance, distanceX, speed, clock().deltaTime));
}

}  // namespace game
