// The match loop: turn order, round start, refill and the bot's move, each asking the tutorial's gate; the
// table pause and the speech bubbles.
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

// One frame of the loop is a chain of early exits: the tutorial's step, a table with both cards
// down, the refill, then the bot. The order matters, because the tutorial's step and the refill
// can change flagPlaying, which the checks after them read.
void gameManager::Update() {
    if (flagEndgame) return;
    StartTutorial* t = Tutorial.get();
    if (!t) return;  // the scene always carries one; without it the loop has no state to read

    if (tutorialGate().dealsGuidedHands()) refillHandsTutorial();
    // Pulls the count back once per level change: at level 2 with cardInScene 9 this gives level 1
    // and 7, and the thisLevel test then stops it from repeating.
    if (tutorialGate().holdsFirstLevel() && cardInScene > 6 && thisLevel != 1) {
        thisLevel = 1;
        cardInScene = 7;
    }
    t->followMatchFrame(*this);

    if (!flagPlaying) {
        t->setCanvasRay(false);
        return;
    }
    t->setCanvasRay(true);

    if (!tutorialGate().mayTableMove()) return;
    const bool playerPlayed = hasChild(targetPointPlayer);
    // A player's card facing an empty bot point makes the bot's answer due.
    if (!flag && playerPlayed && !hasChild(targetPointBot)) flag = true;
    // With both cards down the frame ends here even if the gate refuses the round, so it is asked
    // again next frame and no refill or bot move slips in between.
    if (playerPlayed && hasChild(targetPointBot)) {
        tryStartRound();
        return;
    }
    if (cardsPlayer.empty()) return;

    refillHands();
    if (!flagPlaying) t->setCanvasRay(false);

    if (tutorialGate().botTakesTurn()) {
        flag = true;
        t->onBotGivenTurn();
    }
    // flagPlaying is read again because refillHands may have cleared it since the check above.
    if (!flag || !flagPlaying) return;
    if (!tutorialGate().mayBotAct()) return;
    t->onBotActs();
    if (cardBot) return;

    // Cleared so that the next frames stop at the flagPlaying check and do not start a second
    // botPlay.
    flagPlaying = false;
    t->setCanvasRay(false);
    StartCoroutine(botPlay());
    // With the player's point empty the bot is leading, so the flip hands the turn to the player.
    // When the bot answers a card, flag stays set until tryStartRound flips it.
    if (!hasChild(targetPointPlayer)) flag = !flag;
}

// Only gathers the facts; the free function of the same name ranks them. It needs the game::
// prefix because the member hides it.
TurnPhase gameManager::turnPhase() const {
    const StartTutorial* t = Tutorial.get();
    return game::turnPhase({.matchOver = flagEndgame,
                            .guided = t && t->IsEducation,
                            .resolving = roundResolving_,
                            .botMoving = botChoosing_,
                            .botDue = flag,
                            .playerPlayed = hasChild(targetPointPlayer),
                            .botPlayed = hasChild(targetPointBot)});
}

// Needs Tutorial to be set, which Update checks before calling.
void gameManager::tryStartRound() {
    StartTutorial* t = Tutorial.get();
    // The gate comes before any change, so a refused round ages no card and adds nothing to
    // roundsPlayed however many frames it is refused.
    if (!tutorialGate().mayRoundStart(step7flag)) return;

    for (auto& age : cardsBotTime) age += 1;
    for (auto& age : cardsPlayerTime) age += 1;
    t->onRoundStarts();
    step7flag = true;
    roundResolving_ = true;
    roundsPlayed += 1;
    StartCoroutine(showPlayerText());
    if (auto* a = audio()) Audio::play(a->playerTurnSound);
    flag = !flag;
    StartCoroutine(tablePause(0.5f, 2));
    t->setCanvasRay(false);
}

// Step 2 hands over to resolveRound with flagPlaying still false. Any other step gives play back
// after the wait, and step 1 also starts the opening deal just before that.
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
    // The stat card wins over the person card once it has an id. If its record is missing, the
    // person card is not tried and the label keeps its earlier text.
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
    // The time is measured on the localised label, so it follows the language in use.
    // closePlayerText adds one more second: without a label the bubble stays 3 + 1 = 4 seconds.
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
    // The bot's card is read after this wait, so the bubble speaks for the card held then, not the
    // one held at the call.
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
    // Only a stat card's bubble is timed by its text; a person card's stays open a fixed 3
    // seconds, plus the second in closeBotText.
    const float open = fromStatCard && label ? bubbleSeconds(label->text) : 3.0f;
    co_await eng::WaitSeconds{open};
    StartCoroutine(closeBotText());
}

eng::Routine gameManager::closeBotText() {
    co_await eng::WaitSeconds{1.0};
    if (auto* bubble = botTextG.get()) bubble->SetActive(false);
}

}  // namespace game
