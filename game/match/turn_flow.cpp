// The match loop: tutorial hooks, turn order, round start, refill and the bot's move; the table pause
// and the speech bubbles.
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "game/cards/card.h"
#include "game/cards/person_card.h"
#include "game/match/game_manager.h"
#include "game/match/speech_text.h"
#include "game/onboarding/start_tutorial.h"
#include "game/resolution/event_card.h"
#include "game/shell/audio.h"
#include "game/shell/localised_text.h"

namespace game {

namespace {
void setHandCardEnabled(const std::vector<eng::Ref<eng::GameObject>>& hand, size_t i, bool on) {
    if (i >= hand.size() || !hand[i]) return;
    if (auto* c = hand[i]->GetComponent<card>()) c->setEnabled(on);
}

void reparent(const eng::Ref<eng::GameObject>& object, const eng::Ref<eng::GameObject>& parent) {
    if (object && parent) object->transform().setParent(parent, true);
}
}  // namespace

void gameManager::Update() {
    if (flagEndgame) return;
    StartTutorial* t = Tutorial.get();
    if (!t) return;  // the scene always carries one; without it the loop has no state to read
    int& S = t->StepEducation;
    const bool E = t->IsEducation;
    const bool E2 = t->IsEducation2;

    if (E && S == 10) refillHandsTutorial();
    if (E) {
        if (cardInScene > 6 && thisLevel != 1) {
            thisLevel = 1;
            cardInScene = 7;
        }
        // Panel 1 waits for the dealt hand and its event card, so its close button cannot free a half-dealt table.
        if (S == 1 && eventCard && flagPlaying) {
            t->setCanvasRay(false);
            flagPlaying = false;
            t->StartCoroutine(t->step1());
            S += 1;
        }
    }

    if (S == 3 && E) {
        t->showPanel(2, true);
        S += 1;
        reparent(Mycards[4], t->cardOutParentTransform);
    }
    if (S == 4 && E) {
        S = 5;
        for (size_t i : {0u, 1u, 2u, 3u, 5u}) setHandCardEnabled(cardsPlayer, i, false);
        if (auto* ev = eventCard.get()) ev->setEnabled(false);
    }
    if (S == 5 && E && hasChild(targetPointPlayer) && t->panelShown(2)) {
        t->showPanel(2, false);
        reparent(Mycards[4], t->cardBaseParentTransform);
        t->StartCoroutine(t->NewStep2_1());
    }
    if (S == 6 && E) {
        S = 7;
        t->step7();
        t->setCanvasRay(false);
    }
    if (S == 9 && E) {
        t->StartCoroutine(t->step9());
        S += 1;
    }
    if (S == 12 && E) S = 11;
    if (S == 11 && E && cardMy && t->panelShown(8)) t->StartCoroutine(t->step11());
    if (S == 14) t->setCanvasRay(true);

    if (!flagPlaying) {
        t->setCanvasRay(false);
        return;
    }
    t->setCanvasRay(true);

    if (E && (S == 9 || (S == 10 && !t->Is11Step()))) return;
    const bool playerPlayed = hasChild(targetPointPlayer);
    if (!flag && playerPlayed && !hasChild(targetPointBot)) flag = true;
    if (playerPlayed && hasChild(targetPointBot)) {
        tryStartRound();
        return;
    }
    if (cardsPlayer.empty()) return;

    refillHands();
    if (!flagPlaying) t->setCanvasRay(false);

    if (E2 && (S == 16 || S == 10)) {
        flag = true;
        if (S == 16) S = 17;
    }
    if (!flag || !flagPlaying) return;
    if (S > 10 && E) return;
    if (S == 10 && E) S = 13;
    if (cardBot) return;

    flagPlaying = false;
    t->setCanvasRay(false);
    StartCoroutine(botPlay());
    if (!hasChild(targetPointPlayer)) flag = !flag;
}

void gameManager::tryStartRound() {
    StartTutorial* t = Tutorial.get();
    const bool E = t->IsEducation;
    const bool E2 = t->IsEducation2;
    int& S = t->StepEducation;
    bool allowed = true;
    if (E)
        allowed = (S == 7 && !step7flag) || (S >= 9 && S <= 14) || (S == 16 && !E2) || S >= 17;
    if (!allowed) return;

    for (auto& age : cardsBotTime) age += 1;
    for (auto& age : cardsPlayerTime) age += 1;
    if (E && S == 14) {
        eng::log::info("step 14");
        t->StartCoroutine(t->step14());
        t->showPanel(5, false);
        S += 1;
    }
    step7flag = true;
    roundsPlayed += 1;
    StartCoroutine(showPlayerText());
    if (auto* a = audio()) Audio::play(a->playerTurnSound);
    flag = !flag;
    StartCoroutine(tablePause(0.5f, 2));
    t->setCanvasRay(false);
}

eng::Routine gameManager::tablePause(float sleep, int step) {
    flagPlaying = false;
    co_await eng::WaitSeconds{sleep};
    if (step == 1) StartCoroutine(InstantiateCardsInStart());
    if (step == 2)
        StartCoroutine(resolveRound());
    else
        flagPlaying = true;
}

eng::Routine gameManager::showPlayerText() {
    std::string text;
    bool found = false;
    if (auto* c = cardMy.get(); c && c->id()) {
        if (const cardInfo* r = c->record()) {
            text = r->description;
            found = true;
        }
    } else if (auto* p = cardPersonMy.get()) {
        if (p->cardId >= 0 && p->cardId < static_cast<int>(p->cards.size())) {
            text = p->cards[static_cast<size_t>(p->cardId)].description;
            found = true;
        }
    }
    auto* label = playerText.get();
    if (label && found) label->text = localisedText(runtime(), text);
    if (auto* bubble = playerTextG.get()) bubble->SetActive(true);
    // Computed before the wait: a temporary inside a co_await operand is destroyed twice by g++ 12.
    const float open = label ? bubbleSeconds(label->text) : 3.0f;
    co_await eng::WaitSeconds{open};
    StartCoroutine(closePlayerText());
}

eng::Routine gameManager::closePlayerText() {
    co_await eng::WaitSeconds{1.0};
    if (auto* bubble = playerTextG.get()) bubble->SetActive(false);
}

eng::Routine gameManager::showBotText() {
    co_await eng::WaitSeconds{0.1};
    std::string text;
    bool found = false;
    bool fromStatCard = false;
    if (auto* c = cardBot.get()) {
        if (const cardInfo* r = c->record()) {
            text = r->description;
            found = fromStatCard = true;
        }
    } else if (auto* p = cardPersonBot.get()) {
        if (p->cardId >= 0 && p->cardId < static_cast<int>(p->cardsBot.size())) {
            text = p->cardsBot[static_cast<size_t>(p->cardId)].description;
            found = true;
        }
    }
    auto* label = botText.get();
    if (label && found) label->text = localisedText(runtime(), text);
    if (auto* bubble = botTextG.get()) bubble->SetActive(true);
    const float open = fromStatCard && label ? bubbleSeconds(label->text) : 3.0f;
    co_await eng::WaitSeconds{open};
    StartCoroutine(closeBotText());
}

eng::Routine gameManager::closeBotText() {
    co_await eng::WaitSeconds{1.0};
    if (auto* bubble = botTextG.get()) bubble->SetActive(false);
}

}  // namespace game
