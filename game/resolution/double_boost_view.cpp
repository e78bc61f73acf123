/*
 * Reacts to the match manager's two boost events, one for each side. Every event passes its flag
 * on to the stat cards in that side's hand, and the start of a boost also runs a routine that
 * changes one portrait for a while. The subscriptions last from OnEnable to OnDisable.
 */
#include "game/resolution/double_boost_view.h"

#include "engine/core/log.h"
#include "game/cards/card.h"
#include "game/match/game_manager.h"
#include "game/resolution/face_sprite_changer.h"

namespace game {

namespace {

void markHand(const std::vector<eng::Ref<eng::GameObject>>& hand, bool isBoost) {
    for (const auto& object : hand)
        if (object)
            if (card* c = object->GetComponent<card>()) c->IsCardHasBoost(isBoost);
}

}  // namespace

void DoubleBoostView::OnEnable() {
    if (!_gameManager) return;
    // Kept apart from _gameManager so that OnDisable unsubscribes from the manager that was
    // subscribed to, even if the public reference has changed since.
    subscribedTo_ = _gameManager;
    _gameManager->Event_BotCardX2Parameters.subscribe(this, &DoubleBoostView::OnBotCardBoost);
    _gameManager->Event_PlayerCardX2Parameters.subscribe(this, &DoubleBoostView::OnPlayerCardBoost);
}

void DoubleBoostView::OnDisable() {
    if (!subscribedTo_) return;
    subscribedTo_->Event_BotCardX2Parameters.unsubscribe(this, &DoubleBoostView::OnBotCardBoost);
    subscribedTo_->Event_PlayerCardX2Parameters.unsubscribe(this, &DoubleBoostView::OnPlayerCardBoost);
    subscribedTo_ = nullptr;
}

void DoubleBoostView::OnPlayerCardBoost(bool isBoost) {
    eng::log::info("PlayerCardBoost {}", isBoost ? "True" : "False");
    if (!_gameManager) return;
    // The first argument picks the portrait, true for the chief's: the player's boost changes that
    // one in scene 2, the bot's in scene 1.
    if (isBoost) StartCoroutine(ResetFacesToActual(_gameManager->sceneIndex() == 2, false));
    markHand(_gameManager->cardsPlayer, isBoost);
}

void DoubleBoostView::OnBotCardBoost(bool isBoost) {
    if (!_gameManager) return;
    if (isBoost) StartCoroutine(ResetFacesToActual(_gameManager->sceneIndex() == 1, true));
    markHand(_gameManager->cardsBot, isBoost);
}

eng::Routine DoubleBoostView::ResetFacesToActual(bool isGameScene, bool isBot) {
    co_await eng::WaitSeconds{1.2};
    // The references are tested again after each wait, since their objects may be gone by then.
    if (faceSpriteChanger && _gameManager)
        faceSpriteChanger->SetFaceImage(isGameScene, faceSpriteChanger->GetGladSprite(isBot, _gameManager->sceneIndex()));
    co_await eng::WaitSeconds{5};
    if (_gameManager) _gameManager->UpdateFaces();
}

}  // namespace game
