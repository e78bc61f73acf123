/*
 * Builds the settings and statistics panels from layout nodes and runs them. A click on a settings
 * button passes its operation name to Press, which stores the change, applies it and then
 * refreshes the labels. The stored settings are the shared state: the labels are filled from them
 * on opening and after a change, and the panels keep no values of their own. Each panel's
 * component sits on a holder object apart from the root that is shown and hidden.
 */
#include "game/shell/settings_panel.h"

#include "engine/core/pause_while_shown.h"
#include "engine/core/runtime.h"
#include "engine/services/localization.h"
#include "engine/ui/localized.h"
#include "game/onboarding/guided_replay.h"
#include "game/shell/localised_text.h"
#include "game/shell/match_statistics.h"
#include "game/shell/player_settings.h"
#include "game/shell/screen_fit.h"

#include <algorithm>

namespace game {

namespace {

void toggle(const eng::Ref<eng::GameObject>& panel) {
    if (panel) panel->SetActive(!panel->activeSelf());
}

std::string speedText(int percent) {
    return percent == 150 ? "1.5×" : percent == 200 ? "2×" : "1×";
}

}  // namespace

void SettingsPanel::Toggle() {
    toggle(panel);
    // Refreshed on opening, since the stored values may have changed elsewhere while the panel was
    // hidden.
    if (panel && panel->activeSelf()) refresh();
}

// An element that the layout lacks, or that has no Text, is passed over.
void SettingsPanel::setText(const std::string& element, const std::string& text) {
    if (auto* t = built.get<eng::Text>(element)) t->text = text;
}

// Sets a translation key instead of fixed text. The LocalizedText is added the first time a label
// needs one and reused afterwards.
void SettingsPanel::setKey(const std::string& element, const std::string& key) {
    auto o = built[element];
    if (!o) return;
    auto* l = o->GetComponent<eng::LocalizedText>();
    if (!l) l = &o->AddComponent<eng::LocalizedText>();
    l->key = key;
    l->refresh();
}

void SettingsPanel::refresh() {
    const PlayerSettings p = readPlayerSettings(runtime().settings());
    auto onOff = [](bool on) { return on ? "settings.on" : "settings.off"; };
    setKey("musicSwitchLabel", onOff(p.music));
    setText("musicValue", std::to_string(p.musicVolume));
    setKey("effectsSwitchLabel", onOff(p.effects));
    setText("effectsValue", std::to_string(p.effectsVolume));
    setKey("vibrationChoiceLabel", onOff(p.vibration));
    setText("speedChoiceLabel", speedText(p.speedPercent));
    setKey("textChoiceLabel", p.largeText ? "settings.text.large" : "settings.text.normal");
    setKey("tapChoiceLabel", onOff(p.tapToPlay));
    const auto* texts = runtime().get<eng::Localization>();
    const eng::Locale* locale = texts ? texts->selectedLocale() : nullptr;
    // The label is blank when there is no localization service or no selected locale.
    setText("languageChoiceLabel", locale ? locale->name : "");
}

void SettingsPanel::step(const char* key, int delta) {
    auto& settings = runtime().settings();
    // Held within 0..100: 95 and a step up give 100, and 0 stays 0 on a step down. A missing key
    // counts as 100, the default of both volumes.
    settings.SetInt(key, std::clamp(settings.GetInt(key, 100) + delta, 0, 100));
}

// `defaultValue` has to match the default in readPlayerSettings, because a missing key counts as
// that value before it is turned over: effects (1) go to 0, vibration (0) to 1.
void SettingsPanel::flip(const char* key, int defaultValue) {
    auto& settings = runtime().settings();
    settings.SetInt(key, settings.GetInt(key, defaultValue) != 0 ? 0 : 1);
}

// Returns false for an operation it does not know. Closing and replaying return early because they
// change no setting; the other known operations go on to the shared apply and refresh at the end.
bool SettingsPanel::Press(const std::string& operation) {
    auto& settings = runtime().settings();
    if (operation == "settings.close") {
        if (panel) panel->SetActive(false);
        return true;
    }
    if (operation == "settings.replay") {
        startGuidedReplay(runtime());
        return true;
    }
    if (operation == "settings.music") {
        // The handler, when there is one, is given the wanted state, true if the music is off now,
        // and the key is not flipped here.
        if (onMusicSwitched)
            onMusicSwitched(settings.GetInt("music_state", 1) == 0);
        else
            flip("music_state", 1);
    } else if (operation == "settings.musicDown" || operation == "settings.musicUp") {
        step("music_volume", operation == "settings.musicUp" ? kVolumeStep : -kVolumeStep);
    } else if (operation == "settings.effects") {
        flip("effects_state", 1);
    } else if (operation == "settings.effectsDown" || operation == "settings.effectsUp") {
        step("effects_volume", operation == "settings.effectsUp" ? kVolumeStep : -kVolumeStep);
    } else if (operation == "settings.vibration") {
        flip("vibration_state", 0);
    } else if (operation == "settings.speed") {
        // Read through readPlayerSettings, so the cycle starts at an offered speed: a stored 130
        // counts as 100 and moves on to 150.
        settings.SetInt("animation_speed", nextSpeed(readPlayerSettings(settings).speedPercent));
    } else if (operation == "settings.text") {
        flip("text_size", 0);
    } else if (operation == "settings.tap") {
        flip("tap_to_play", 0);
    } else if (operation == "settings.language") {
        if (language) language->SwitchLocale(-1);
    } else {
        return false;
    }
    // Comes after the change is stored, because both calls read the settings again.
    applyPlayerSettings(runtime(), scene(), matchScene);
    refresh();
    return true;
}

void StatisticsPanel::Toggle() {
    toggle(panel);
    if (panel && panel->activeSelf()) refresh();
}

void StatisticsPanel::refresh() {
    const MatchStatistics s = readStatistics(runtime().settings());
    auto show = [this](const std::string& element, const std::string& text) {
        // The prefix keeps the calls below short: "won" fills the element "stat_won".
        if (auto* t = built.get<eng::Text>("stat_" + element)) t->text = text;
    };
    show("played", std::to_string(s.played));
    show("won", std::to_string(s.won));
    show("lost", std::to_string(s.lost));
    // A dash stands for the rate before the first match. The percent is cut, not rounded: 3 wins
    // in 7 matches show 42%.
    show("rate", s.played > 0 ? std::to_string(s.winRatePercent()) + "%" : "–");
    show("prisoner", std::to_string(s.prisonerWins) + " : " + std::to_string(s.prisonerLosses));
    show("warden", std::to_string(s.wardenWins) + " : " + std::to_string(s.wardenLosses));
    show("streak", localisedCount(runtime(), "stats.wins", s.streak));
    show("best", localisedCount(runtime(), "stats.wins", s.bestStreak));
    show("longest", localisedCount(runtime(), "stats.rounds", s.longestMatch));
}

namespace {

// A panel built under a canvas takes the tall phone's positions of its layout, as the canvas's own
// elements do, whenever the screen's shape changes.
void keepTallPositions(const LayoutNode& node, const eng::Ref<eng::GameObject>& parent, const BuiltLayout& built) {
    // Without a ScreenFit at or above the parent, the panel keeps the positions it was built with.
    if (auto* fit = parent ? parent->GetComponentInParent<ScreenFit>() : nullptr) keepAnchored(*fit, node, built);
}

}  // namespace

SettingsPanel& buildSettingsPanel(eng::Scene& scene, const LayoutNode& node, eng::Ref<eng::GameObject> parent,
                                  bool matchScene, eng::Ref<LocaleSwitcher> language) {
    // The component gets an object of its own, so hiding the panel's root does not switch off the
    // component that has to show it again.
    auto& holder = scene.CreateObject("settings");
    auto& s = holder.AddComponent<SettingsPanel>();
    s.matchScene = matchScene;
    // Fills s.built, which the tall positions, the labels and the button loop below depend on.
    auto& root = buildLayoutNode(scene, node, parent, false, s.built);
    keepTallPositions(node, parent, s.built);
    s.panel = eng::Ref<eng::GameObject>(root);
    root.tag = "panel";  // listed among the shown panels of the automation state
    // In a match the panel holds the match's clock, as the help does.
    if (matchScene) root.AddComponent<eng::PauseWhileShown>();
    // The menu's language button and the panel's choose through one switcher.
    s.language = language ? language : eng::Ref<LocaleSwitcher>(holder.AddComponent<LocaleSwitcher>());
    // The click handlers capture this Ref and test it before use; capturing `s` itself could leave
    // them with a dangling reference.
    eng::Ref<SettingsPanel> ref(s);
    for (const auto& [operation, button] : s.built.buttons)
        if (button) button->onClick.subscribe([ref, operation = operation] {
            if (ref) ref->Press(operation);
        });
    return s;
}

StatisticsPanel& buildStatisticsPanel(eng::Scene& scene, const LayoutNode& node, eng::Ref<eng::GameObject> parent) {
    auto& holder = scene.CreateObject("statistics");
    auto& s = holder.AddComponent<StatisticsPanel>();
    auto& root = buildLayoutNode(scene, node, parent, false, s.built);
    keepTallPositions(node, parent, s.built);
    s.panel = eng::Ref<eng::GameObject>(root);
    root.tag = "panel";
    eng::Ref<StatisticsPanel> ref(s);
    for (const auto& [operation, button] : s.built.buttons)
        if (button && operation == "statistics.close") button->onClick.subscribe([ref] {
            if (ref && ref->panel) ref->panel->SetActive(false);
        });
    return s;
}

}  // namespace game
