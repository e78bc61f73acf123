#include "app/game_automation.h"

#include "app/autoplay.h"
#include "app/game_state.h"
#include "engine/core/runtime.h"
#include "engine/services/localization.h"
#include "engine/ui/camera.h"
#include "game/cards/card.h"
#include "game/cards/person_card.h"
#include "game/cards/translate_to.h"
#include "game/match/base_game_configuration.h"
#include "game/match/game_manager.h"
#include "game/onboarding/start_tutorial.h"

#include <algorithm>
#include <cmath>

namespace app {
namespace {

glm::vec2 screenOf(eng::Scene& scene, glm::vec3 world) {
    auto* camera = eng::mainCamera(scene);
    glm::vec3 s = camera ? camera->WorldToScreenPoint(world) : world;
    return {s.x, s.y};
}

// A brisk finger: from the hand to the table in about half a second.
constexpr float kFingerPixelsPerSecond = 1800;

// Slides the finger from `from` to `to`, one step a frame at the finger's speed, landing on `to`.
void slide(Gesture& g, glm::vec2 from, glm::vec2 to, float dt) {
    int steps = std::max(2, int(std::ceil(glm::length(to - from) / (kFingerPixelsPerSecond * dt))));
    for (int i = 1; i <= steps; ++i)
        g.push_back({GestureStep::Kind::Move, from + (to - from) * (float(i) / float(steps)), 1});
}

game::gameManager* manager(eng::Runtime& rt) {
    auto* scene = rt.activeScene();
    return scene ? scene->FindObjectOfType<game::gameManager>() : nullptr;
}

GesturePlan failed(std::string error) { return {{}, std::move(error), false}; }
GesturePlan later(std::string why) { return {{}, std::move(why), true}; }

// The card of a hand slot once it rests there; a card still flying in or coming home is waited for.
GesturePlan restingCard(game::gameManager& m, int slot, eng::GameObject*& out) {
    const std::string name = "hand slot " + std::to_string(slot);
    if (slot < 0 || slot > 5) return failed("slot " + std::to_string(slot) + " is not 0..5");
    eng::GameObject* o = size_t(slot) < m.cardsPlayer.size() ? m.cardsPlayer[size_t(slot)].get() : nullptr;
    if (!o || !o->activeInHierarchy()) return failed(name + " is empty");
    if (o->transform().parent() != m.Mycards[size_t(slot)]) {
        if (o->transform().parent() == m.targetPointPlayer) return failed(name + " is empty: its card lies on the table");
        return later(name + "'s card is not in its slot");
    }
    auto* c = o->GetComponent<game::card>();
    // Arrival is judged in world units, as the card's flights judge it: a flight may end a hair's breadth
    // off in the slot's own (canvas) units.
    if ((c && (c->flagBeingDealt || c->flagGoingToStart)) ||
        !eng::nearlyEqual(o->transform().position(), m.Mycards[size_t(slot)]->transform().position()))
        return later(name + "'s card is still on its way to the slot");
    out = o;
    return {};
}

// Touch the card and let its enlarged copy appear, slide into the lift zone first when `lift` (a stat card is
// lifted there; a person card is simply dragged), carry the card to `target` and release it there. The finger
// keeps the match's pace: at a faster animation speed it covers as much more ground each frame.
Gesture carry(eng::Scene& scene, eng::GameObject& cardObject, eng::GameObject& target, bool lift) {
    const float frame = scene.runtime().clock().deltaTime > 0 ? scene.runtime().clock().deltaTime : 1.0f / 60.0f;
    const float dt = frame * scene.clock().speed();
    glm::vec2 from = screenOf(scene, cardObject.transform().position());
    glm::vec2 to = screenOf(scene, target.transform().position());
    Gesture g{{GestureStep::Kind::Down, from, 3}};
    if (auto* zoneObject = lift ? scene.FindObjectOfType<game::translateTo>() : nullptr) {
        glm::vec2 zone{from.x, screenOf(scene, zoneObject->transform().position()).y};
        slide(g, from, zone, dt);
        from = zone;
    }
    slide(g, from, to, dt);
    g.push_back({GestureStep::Kind::Up, to, 3});
    return g;
}

}  // namespace

nlohmann::json ThreeBarsAutomation::state(eng::Runtime& rt, const std::string& only) {
    nlohmann::json s = nlohmann::json::object();
    auto* scene = rt.activeScene();
    if (!scene) return s;
    const Wanted want = [&only](std::string_view key) { return only.empty() || only == key; };
    if (auto* m = scene->FindObjectOfType<game::gameManager>())
        s = matchState(*m, want);
    else
        s = menuState(*scene);
    if (want("shown")) s["shown"] = shownPanels(*scene);
    if (want("paused")) s["paused"] = scene->clock().paused();
    if (want("stage"))
        if (auto* config = scene->FindObjectOfType<game::BaseGameConfiguration>()) s["stage"] = config->CurrentStage();
    if (auto* l = rt.get<eng::Localization>(); l && l->selectedLocale()) s["locale"] = l->selectedLocale()->code;
    if (want("storedMatch")) s["storedMatch"] = storedMatchState(rt);
    return s;
}

GesturePlan ThreeBarsAutomation::playCard(eng::Runtime& rt, int slot) {
    auto* m = manager(rt);
    if (!m) return failed("this is not a match scene");
    eng::GameObject* o = nullptr;
    if (GesturePlan wait = restingCard(*m, slot, o); !o) return wait;
    if (!o->GetComponent<game::card>()) return failed("hand slot " + std::to_string(slot) + " holds a person card");
    if (!m->targetPointPlayer) return failed("the scene has no player table point");
    return {carry(*rt.activeScene(), *o, *m->targetPointPlayer, true), "", false};
}

GesturePlan ThreeBarsAutomation::holdCard(eng::Runtime& rt, int slot) {
    auto* m = manager(rt);
    if (!m) return failed("this is not a match scene");
    eng::GameObject* o = nullptr;
    if (GesturePlan wait = restingCard(*m, slot, o); !o) return wait;
    return {{{GestureStep::Kind::Down, screenOf(*rt.activeScene(), o->transform().position()), 2}}, "", false};
}

GesturePlan ThreeBarsAutomation::dragPerson(eng::Runtime& rt, int slot) {
    auto* m = manager(rt);
    if (!m) return failed("this is not a match scene");
    eng::GameObject* o = nullptr;
    if (GesturePlan wait = restingCard(*m, slot, o); !o) return wait;
    if (!o->GetComponent<game::personCard>()) return failed("hand slot " + std::to_string(slot) + " holds no person card");
    // The person point lies inside the table zone, clear of the table point's card.
    if (!m->targetPerson) return failed("the scene has no person point on the table");
    return {carry(*rt.activeScene(), *o, *m->targetPerson, false), "", false};
}

bool ThreeBarsAutomation::playMatch(DriverTarget& target, float dt, double maxSeconds, std::string& error) {
    auto* m = manager(target.runtime);
    if (!m) return error = "this is not a match scene", false;
    // The simple player answers no panel: the guide is played step by step, the level-2 hint closed.
    if (m->Tutorial && m->Tutorial->IsEducation)
        return error = "the guided first match is answered panel by panel (set-pref Education 1 skips it)", false;
    if (app::playMatch(target, *this, dt, maxSeconds).ended) return true;
    m = manager(target.runtime);
    error = "the match has not ended after " + std::to_string(int(std::lround(maxSeconds))) + " s" +
            (m ? " (hp " + std::to_string(int(m->state().hpV)) + ", publicity " +
                     std::to_string(int(m->state().publicityV)) + ")"
               : std::string(", and there is no match scene any more"));
    return false;
}

}  // namespace app
