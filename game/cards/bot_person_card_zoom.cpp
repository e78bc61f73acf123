#include "game/cards/bot_person_card_zoom.h"

#include "game/cards/person_card.h"
#include "game/match/game_manager.h"

#include "engine/core/game_object.h"

namespace game {

// A face-down card still in the bot's hand must not be pulled out of it and shown.
bool BotPersonCardZoom::inPlay() const {
    if (!isBot || !gameManager) return false;
    auto* own = GetComponent<personCard>();
    return own && gameManager->cardPersonBot == own && gameManager->targetBotPerson;
}

void BotPersonCardZoom::OnPointerEnter(eng::PointerEventData&) {
    if (!inPlay()) return;
    transform().setParent(gameManager->targetBotPerson);
    transform().localPosition = glm::vec3(-70.0f, -100.0f, 0.0f);
    transform().localScale = glm::vec3(1.35f, 1.35f, 1.0f);
    GetComponent<personCard>()->showFace(false);  // enlarged, it reads its name
}

void BotPersonCardZoom::OnPointerExit(eng::PointerEventData&) {
    if (!inPlay()) return;
    transform().setParent(gameManager->targetBotPerson);
    transform().localPosition = glm::vec3(0.0f);
    transform().localScale = glm::vec3(0.8f, 0.8f, 1.0f);
    GetComponent<personCard>()->showFace(true);
}

}  // namespace game
