/*
 * Turns the stored keys into a PlayerSettings, with a default for each missing key, and applies it
 * to the mixer, the root canvases and the match clock. Applying and vibrating read the store
 * afresh on each call, so a change has to be stored before it is applied.
 */
#include "game/shell/player_settings.h"

#include "engine/audio/audio_mixer.h"
#include "engine/services/haptics.h"
#include "engine/ui/canvas.h"

namespace game {

eng::KeyRanges playerSettingRanges() {
    const eng::KeyRange yesNo{0, 1, false};
    const eng::KeyRange volume{0, 100, false};
    return {
        {"music_volume", volume},   {"effects_state", yesNo}, {"effects_volume", volume},
        {"vibration_state", yesNo}, {"animation_speed", {100, 200, false}}, {"text_size", yesNo},
        {"tap_to_play", yesNo},
    };
}

PlayerSettings readPlayerSettings(const eng::Settings& s) {
    PlayerSettings p;
    p.music = s.GetInt("music_state", 1) != 0;
    p.musicVolume = s.GetInt("music_volume", 100);
    p.effects = s.GetInt("effects_state", 1) != 0;
    p.effectsVolume = s.GetInt("effects_volume", 100);
    p.vibration = s.GetInt("vibration_state", 0) != 0;
    p.speedPercent = 100;
    // The key's range runs from 100 to 200, but only the offered speeds count: 130 matches none
    // and leaves 100.
    for (int choice : kSpeedChoices)
        if (s.GetInt("animation_speed", 100) == choice) p.speedPercent = choice;
    p.largeText = s.GetInt("text_size", 0) != 0;
    p.tapToPlay = s.GetInt("tap_to_play", 0) != 0;
    return p;
}

int nextSpeed(int percent) {
    const int count = int(std::size(kSpeedChoices));
    // 150 leads to 200 and 200 wraps round to 100; a percent outside the list starts again at 100.
    for (int i = 0; i < count; ++i)
        if (kSpeedChoices[i] == percent) return kSpeedChoices[(i + 1) % count];
    return kSpeedChoices[0];
}

void applyPlayerSettings(eng::Runtime& runtime, eng::Scene& scene, bool matchScene) {
    const PlayerSettings p = readPlayerSettings(runtime.settings());
    if (auto* mixer = runtime.get<eng::AudioMixer>()) {
        // Switching music off sends level 0 but leaves the stored volume alone, so a volume of 70
        // comes back as 0.7.
        mixer->setLevel(eng::AudioBus::Music, p.music ? float(p.musicVolume) / 100.0f : 0.0f);
        mixer->setLevel(eng::AudioBus::Effects, p.effects ? float(p.effectsVolume) / 100.0f : 0.0f);
    }
    for (eng::Canvas* canvas : scene.componentsOfType<eng::Canvas>())
        if (canvas->isRoot()) canvas->textScale = p.largeText ? kLargeTextScale : 1.0f;
    if (matchScene) scene.clock().setSpeed(float(p.speedPercent) / 100.0f);
}

void vibrateIfWanted(eng::Runtime& runtime, int milliseconds) {
    if (!readPlayerSettings(runtime.settings()).vibration) return;
    if (auto* haptics = runtime.get<eng::Haptics>()) haptics->vibrate(milliseconds);
}

}  // namespace game
