// A first event card: takes its id and joins the manager. The full event rules replace this file.
#include "game/resolution/event_card.h"

#include "engine/core/runtime.h"
#include "game/match/game_manager.h"
#include "game/onboarding/start_tutorial.h"

namespace game {

void eventCard::InitializeCard(int eventNumber) {
    auto managerObject = scene().FindWithTag("manager");
    if (!managerObject) return;
    gameManager = managerObject->GetComponent<game::gameManager>();
    auto& m = *gameManager;
    if (!m.EventCardsisInitalise) {
        m.EventCardsisInitalise = true;
        m.EventCardsList = сards;  // the manager keeps its own copy: this card dies after its round
    }
    сards1.clear();
    for (size_t i = 0; i < m.EventCardsList.size(); ++i)
        if (!m.EventCardsList[i].img.empty()) сards1.push_back(static_cast<int>(i));
    if (сards1.empty()) {
        m.EventCardsList = сards;
        for (size_t i = 0; i < m.EventCardsList.size(); ++i)
            if (!m.EventCardsList[i].img.empty()) сards1.push_back(static_cast<int>(i));
    }
    if (сards1.empty() || сards.empty()) {
        scene().Destroy(gameObject());
        return;
    }
    if (m.Tutorial && m.Tutorial->StepEducation == 0)
        cardId = 11;
    else if (eventNumber != -1)
        cardId = eventNumber;
    else
        cardId = сards1[static_cast<size_t>(runtime().random().range(0, static_cast<int>(сards1.size())))];
    if (cardId < 0 || cardId >= static_cast<int>(сards.size())) cardId = сards1.front();
    if (auto* s = sprite.get()) s->sprite = сards[static_cast<size_t>(cardId)].img;
    flag = сards[static_cast<size_t>(cardId)].flag;
    m.eventCard = this;
    if (cardId == 5) m.StartCoroutine(m.drop2cards());
    if (cardId == 8 || cardId == 10) m.destroySubject();
    if (static_cast<size_t>(cardId) < m.EventCardsList.size()) m.EventCardsList[static_cast<size_t>(cardId)].img.clear();
}

void eventCard::OnPointerEnter(eng::PointerEventData&) {}
void eventCard::OnPointerExit(eng::PointerEventData&) {}

}  // namespace game
