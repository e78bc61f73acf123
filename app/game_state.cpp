/*
 * Builds the JSON that the automation's state command prints, reading live scene objects without
 * changing them. A caller picks matchState or menuState by the kind of scene and adds shownPanels
 * and storedMatchState to the result. The match path turns card references into objects through
 * the describe overloads, and hand lays those out by slot. The panel path gathers candidate
 * references from the controllers found in the scene, then filters them in one place, so the
 * gathering helpers may pass on null or hidden objects.
 */
#include "app/game_state.h"

#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/ui/text.h"
#include "game/cards/card.h"
#include "game/cards/person_card.h"
#include "game/match/game_manager.h"
#include "game/match/stored_match.h"
#include "game/onboarding/intro.h"
#include "game/onboarding/start_tutorial.h"
#include "game/onboarding/storyline.h"
#include "game/resolution/event_card.h"
#include "game/shell/locale_switcher.h"
#include "game/shell/main_menu.h"

#include <algorithm>

namespace app {
namespace {

using nlohmann::json;
using Objects = std::vector<eng::Ref<eng::GameObject>>;

// A null reference and an object with neither card component both come out as JSON null. The stat
// card is looked for first, so an object carrying both components would be reported as "stat".
json describe(const eng::Ref<eng::GameObject>& object) {
    if (!object) return nullptr;
    if (auto* c = object->GetComponent<game::card>()) {
        // A missing text becomes null instead of being dropped, so the labels array keeps its
        // three places in the order hp, respect, publicity.
        auto label = [](const eng::Ref<eng::Text>& t) { return t ? json(t->text) : json(nullptr); };
        return {{"kind", "stat"},      {"cardId", c->id() ? json(*c->id()) : json(nullptr)},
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

// Lets table cards held as component references share the description above: it steps from the
// component to its game object. A reference to a GameObject itself picks the non-template
// overload, which ends the chain.
template <class T>
json describe(const eng::Ref<T>& component) {
    return component ? describe(eng::Ref<eng::GameObject>(&component->gameObject())) : json(nullptr);
}

// The result has six entries whatever the vector's length, so an entry's index is its slot number.
// With four cards in the vector, entries 4 and 5 are null.
json hand(const Objects& cards) {
    json out = json::array();
    for (size_t i = 0; i < 6; ++i) out.push_back(i < cards.size() ? describe(cards[i]) : json(nullptr));
    return out;
}

void append(Objects& to, const Objects& more) { to.insert(to.end(), more.begin(), more.end()); }

// The match's panels: exit and help, the result, the speech bubbles and the tutorial's panels.
Objects matchPanels(game::gameManager& m) {
    Objects out{m.panelExit, m.panelHelp, m.resultImg, m.resWin, m.resLose, m.botTextG, m.playerTextG};
    if (auto* t = m.Tutorial.get()) {
        // TutorialPanel4_1 is a member of its own beside the TutorialPanels list, so it has to be
        // added separately.
        append(out, t->TutorialPanels);
        out.push_back(t->TutorialPanel4_1);
    }
    return out;
}

// The menu's panels and screens: the policy, the menu proper, the about page, the chef's bubble, the intro
// and the storyline with the page shown on each.
Objects menuPanels(eng::Scene& scene) {
    Objects out;
    // Each controller is looked up by type, and one that the scene lacks adds nothing. That is why
    // shownPanels can call this for match scenes too.
    if (auto* menu = scene.FindObjectOfType<game::mainMenu>())
        append(out, {menu->policy, menu->main, menu->about, menu->chefBubble});
    if (auto* intro = scene.FindObjectOfType<game::StartIntro>()) {
        out.push_back(intro->introBackground);
        append(out, intro->introScreens);
    }
    if (auto* story = scene.FindObjectOfType<game::Storyline>()) {
        out.push_back(story->introBackground);
        for (const auto* pages : {&story->introScreens_1, &story->introScreens_2, &story->introScreens_3})
            append(out, *pages);
    }
    return out;
}

}  // namespace

// The order in which candidates are appended is the order of the printed names. An object reached
// twice, say through a controller and through its tag, is listed once. Duplicates are judged by
// address and not by name, so two different objects with the same name both appear.
json shownPanels(eng::Scene& scene) {
    Objects candidates;
    if (auto* m = scene.FindObjectOfType<game::gameManager>()) append(candidates, matchPanels(*m));
    append(candidates, menuPanels(scene));
    append(candidates, scene.FindGameObjectsWithTag("panel"));
    json names = json::array();
    std::vector<const eng::GameObject*> seen;
    for (const auto& o : candidates) {
        if (!o || !o->activeInHierarchy() || std::find(seen.begin(), seen.end(), o.get()) != seen.end()) continue;
        seen.push_back(o.get());
        names.push_back(o->name);
    }
    return names;
}

// Only the hands and the table cards ask `want`; the other fields are written on every call, even
// if the caller named a single one.
json matchState(game::gameManager& m, const Wanted& want) {
    json s = {{"hpV", m.state().hpV},
              {"publicityV", m.state().publicityV},
              {"respectV", m.state().respectV},
              {"flagPlaying", m.state().flagPlaying},
              {"flag", m.state().flag},
              {"flagEndgame", m.state().flagEndgame},
              {"turn", game::turnPhaseName(m.turnPhase())},
              {"thisLevel", m.state().thisLevel},
              {"cardInScene", m.state().cardInScene},
              {"cardNum", m.state().cardNum},
              {"botPersonSpawnValue", m.state().botPersonSpawnValue},
              {"cardPersonValue", m.state().cardPersonValue},
              {"cardPersonBotValue", m.state().cardPersonBotValue},
              {"totalEventsFromStarting", m.state().totalEventsFromStarting},
              {"x2My", m.x2My && m.x2My->activeInHierarchy()},
              {"x2Bot", m.x2Bot && m.x2Bot->activeInHierarchy()}};
    if (want("cardsPlayer")) s["cardsPlayer"] = hand(m.cardsPlayer);
    if (want("cardsBot")) s["cardsBot"] = hand(m.cardsBot);
    if (want("cardMy")) s["cardMy"] = describe(m.cardMy);
    if (want("cardBot")) s["cardBot"] = describe(m.cardBot);
    if (want("cardPersonMy")) s["cardPersonMy"] = describe(m.cardPersonMy);
    if (want("cardPersonBot")) s["cardPersonBot"] = describe(m.cardPersonBot);
    auto event = m.currentEventId();
    s["event"] = event ? json(*event) : json(nullptr);
    // Without a tutorial object these keys are absent, not null or false.
    if (auto* t = m.Tutorial.get()) {
        s.update({{"StepEducation", t->StepEducation},
                  {"IsEducation", t->IsEducation},
                  {"IsEducation2", t->IsEducation2},
                  {"IsFirstParty", t->IsFirstParty()},
                  {"Is11Step", t->Is11Step()}});
    }
    return s;
}

json storedMatchState(eng::Runtime& rt) {
    const auto* file = rt.get<game::StoredMatchFile>();
    // Null covers both cases: no match file service was provided, or it holds no match.
    if (!file || !file->stored()) return nullptr;
    const game::MatchSnapshot& m = *file->stored();
    return {{"id", m.matchId},
            {"scene", m.scene},
            {"cleanPoints", m.cleanPoints},
            {"point", m.point == game::MatchSnapshot::Point::dealt ? "dealt" : "cleared"}};
}

// A key is left out when its controller is not in the scene, so an empty object is a valid result.
json menuState(eng::Scene& scene) {
    json s = json::object();
    if (auto* menu = scene.FindObjectOfType<game::mainMenu>()) s["pressNumber"] = menu->pressNumber;
    if (auto* language = scene.FindObjectOfType<game::LocaleSwitcher>())
        s["currentLocaleIndex"] = language->currentLocaleIndex;
    return s;
}

}  // namespace app
