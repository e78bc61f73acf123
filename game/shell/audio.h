#pragma once
// The match's sound container: effect sounds started by the rules and the match music.
#include "engine/audio/audio_source.h"
#include "engine/core/component.h"

namespace game {

class Audio : public eng::Component {
public:
    eng::Ref<eng::AudioSource> dealSound;
    eng::Ref<eng::AudioSource> botTurnSound;
    eng::Ref<eng::AudioSource> playerTurnSound;
    eng::Ref<eng::AudioSource> eventSound;
    eng::Ref<eng::AudioSource> chipSound;
    eng::Ref<eng::AudioSource> respectFull;
    eng::Ref<eng::AudioSource> missSound;  // a card let go where it cannot go
    eng::Ref<eng::AudioSource> gameplayTheme;

    static constexpr float FADE_TIME_SECONDS = 0.2f;

    // Starts the theme one second from now.
    void PlayTheme();
    // Runs the theme's volume from 1 down to 0 over FADE_TIME_SECONDS; leaves the source playing.
    eng::Routine FadeOutTheme();

    // Plays an effect sound when the scene has one.
    static void play(const eng::Ref<eng::AudioSource>& sound);
};

}  // namespace game
