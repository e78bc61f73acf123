/*
 * Starts and fades the match music and plays effects, skipping sources that are absent.
 */
#include "game/shell/audio.h"

#include "engine/core/runtime.h"

#include <algorithm>

namespace game {

void Audio::PlayTheme() {
    if (auto* theme = gameplayTheme.get()) theme->PlayDelayed(1.0f);
}

eng::Routine Audio::FadeOutTheme() {
    eng::Ref<eng::AudioSource> theme = gameplayTheme;
    double elapsed = 0;
    // The source is tested again after every frame's wait, as it may be gone; 0.1 s in, the volume
    // is 0.5.
    while (theme && theme->volume > 0.0f) {
        const double t = std::max(0.0, elapsed);
        theme->setVolume(1.0f - static_cast<float>(std::min(1.0, t / FADE_TIME_SECONDS)));
        elapsed += clock().deltaTime;
        co_await eng::NextFrame{};
    }
}

void Audio::play(const eng::Ref<eng::AudioSource>& sound) {
    if (auto* s = sound.get()) s->Play();
}

}  // namespace game
