#include "app/game_automation.h"

#include "engine/ui/camera.h"
#include "engine/ui/text.h"
#include "game/cards/card.h"
#include "game/cards/person_card.h"
#include "game/match/base_game_configuration.h"
#include "game/match/game_manager.h"
#include "game/onboarding/start_tutorial.h"

#include <algorithm>

namespace app {
namespace {

using nlohmann::json;

json describe(const eng::Ref<eng::GameObject>& object) {
    if (!object) return nullptr;
    if (auto* c = object->GetComponent<game::card>()) {
        auto label = [](const eng::Ref<eng::Text>& t) { return t ? json(t->text) : json(nullptr); };
        return {{"kind", "stat"},      {"cardId", c->cardId},
                {"level", c->level},   {"hp", c->hp},
                {"respect", c->respect}, {"publicity", c->publicity},
                {"labels", json::array({label(c->hpText), label(c->respectText), label(c->publicityText)})},
                {"boost", c->isCardHasBoost}, {"empty", c->empty}};
    }
    if (auto* p = object->GetComponent<game::personCard>())
        return {{"kind", "person"}, {"cardId", p->cardId}, {"hp", p->hp}, {"respect", p->respect},
                {"publicity", p->publicity}};
    return nullptr;
}

template <class T>
json describe(const eng::Ref<T>& component) {
    return component ? describe(eng::Ref<eng::GameObject>(&component->gameObject())) : json(nullptr);
}

json hand(const std::vector<eng::Ref<eng::GameObject>>& cards) {
    json out = json::array();
    for (size_t i = 0; i < 6; ++i) out.push_back(i < cards.size() ? describe(cards[i]) : json(nullptr));
    return out;
}

// Names of the panels, screens and bubbles shown now: those the match knows of, and any object tagged "panel".
json shown(eng::Scene& scene, game::gameManager* m) {
    std::vector<eng::Ref<eng::GameObject>> candidates = scene.FindGameObjectsWithTag("panel");
    if (m) {
        for (auto* o : {&m->panelExit, &m->panelHelp, &m->resultImg, &m->resWin, &m->resLose, &m->botTextG,
                        &m->playerTextG})
            candidates.push_back(*o);
        if (auto* t = m->Tutorial.get())
            for (auto& p : t->TutorialPanels) candidates.push_back(p);
    }
    json names = json::array();
    std::vector<eng::GameObject*> seen;
    for (auto& o : candidates) {
        if (!o || !o->activeInHierarchy() || std::find(seen.begin(), seen.end(), o.get()) != seen.end()) continue;
        seen.push_back(o.get());
        names.push_back(o->name);
    }
    return names;
}

glm::vec2 screenOf(eng::Scene& scene, glm::vec3 world) {
    auto* camera = eng::mainCamera(scene);
    glm::vec3 s = camera ? camera->WorldToScreenPoint(world) : world;
    return {s.x, s.y};
}

// Slides the finger from `from` to `to` in steps of about 15 pixels, one frame each, as a finger would.
void slide(Gesture& g, glm::vec2 from, glm::vec2 to) {
    int steps = std::max(2, int(glm::length(to - from) / 15.0f));
    for (int i = 1; i <= steps; ++i)
        g.push_back({GestureStep::Kind::Move, from + (to - from) * (float(i) / float(steps)), 1});
}

game::gameManager* manager(eng::Runtime& rt, std::string& error) {
    auto* scene = rt.activeScene();
    auto* m = scene ? scene->FindObjectOfType<game::gameManager>() : nullptr;
    if (!m) error = "this is not a match scene";
    return m;
}

eng::GameObject* handCard(game::gameManager& m, int slot, std::string& error) {
    if (slot < 0 || slot > 5) {
        error = "slot " + std::to_string(slot) + " is not 0..5";
        return nullptr;
    }
    eng::GameObject* o = size_t(slot) < m.cardsPlayer.size() ? m.cardsPlayer[size_t(slot)].get() : nullptr;
    if (!o || !o->activeInHierarchy()) error = "hand slot " + std::to_string(slot) + " is empty";
    return error.empty() ? o : nullptr;
}

// Touch the card, let its enlarged copy appear, carry it to `target` through the lift zone and release.
Gesture carry(eng::Scene& scene, eng::GameObject& cardObject, eng::GameObject& target) {
    glm::vec2 from = screenOf(scene, cardObject.transform().position());
    glm::vec2 to = screenOf(scene, target.transform().position());
    Gesture g{{GestureStep::Kind::Down, from, 3}};
    slide(g, from, to);
    g.push_back({GestureStep::Kind::Up, to, 3});
    return g;
}

}  // namespace

nlohmann::json ThreeBarsAutomation::state(eng::Runtime& rt) {
    json s = json::object();
    auto* scene = rt.activeScene();
    if (!scene) return s;
    auto* m = scene->FindObjectOfType<game::gameManager>();
    s["shown"] = shown(*scene, m);
    if (auto* config = scene->FindObjectOfType<game::BaseGameConfiguration>()) s["stage"] = config->CurrentStage();
    if (!m) return s;
    s.update({{"hpV", m->hpV},
              {"publicityV", m->publicityV},
              {"respectV", m->respectV},
              {"flagPlaying", m->flagPlaying},
              {"flag", m->flag},
              {"flagEndgame", m->flagEndgame},
              {"thisLevel", m->thisLevel},
              {"cardInScene", m->cardInScene},
              {"cardNum", m->cardNum},
              {"botPersonSpawnValue", m->botPersonSpawnValue},
              {"cardPersonValue", m->cardPersonValue},
              {"cardPersonBotValue", m->cardPersonBotValue},
              {"totalEventsFromStarting", m->totalEventsFromStarting},
              {"x2My", m->x2My && m->x2My->activeInHierarchy()},
              {"x2Bot", m->x2Bot && m->x2Bot->activeInHierarchy()},
              {"cardsPlayer", hand(m->cardsPlayer)},
              {"cardsBot", hand(m->cardsBot)},
              {"cardMy", describe(m->cardMy)},
              {"cardBot", describe(m->cardBot)},
              {"cardPersonMy", describe(m->cardPersonMy)},
              {"cardPersonBot", describe(m->cardPersonBot)}});
    auto event = m->currentEventId();
    s["event"] = event ? json(*event) : json(nullptr);
    if (auto* t = m->Tutorial.get()) {
        s.update({{"StepEducation", t->StepEducation},
                  {"IsEducation", t->IsEducation},
                  {"IsEducation2", t->IsEducation2},
                  {"IsFirstParty", t->IsFirstParty()},
                  {"Is11Step", t->Is11Step()}});
    }
    return s;
}

Gesture ThreeBarsAutomation::playCard(eng::Runtime& rt, int slot, std::string& error) {
    auto* m = manager(rt, error);
    if (!m) return {};
    auto* o = handCard(*m, slot, error);
    if (!o) return {};
    if (!o->GetComponent<game::card>()) return error = "hand slot " + std::to_string(slot) + " holds a person card", Gesture{};
    if (!m->targetPointPlayer) return error = "the scene has no player table point", Gesture{};
    return carry(*rt.activeScene(), *o, *m->targetPointPlayer);
}

Gesture ThreeBarsAutomation::dragPerson(eng::Runtime& rt, int slot, std::string& error) {
    auto* m = manager(rt, error);
    if (!m) return {};
    auto* o = handCard(*m, slot, error);
    if (!o) return {};
    if (!o->GetComponent<game::personCard>()) return error = "hand slot " + std::to_string(slot) + " holds no person card", Gesture{};
    auto zone = rt.activeScene()->FindWithTag("tableTrigger");
    if (!zone) zone = m->table;
    if (!zone) return error = "the scene has no table zone", Gesture{};
    return carry(*rt.activeScene(), *o, *zone);
}

}  // namespace app
