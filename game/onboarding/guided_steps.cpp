// The guided match's steps that follow the match loop: what each step does on a frame of the loop, when a
// round starts and when the bot takes its turn. The steps that wait for a panel are in start_tutorial.cpp.
#include "engine/core/log.h"
#include "game/cards/card.h"
#include "game/match/game_manager.h"
#include "game/onboarding/start_tutorial.h"
#include "game/resolution/event_card.h"

namespace game {

namespace {
void setHandCardEnabled(const std::vector<eng::Ref<eng::GameObject>>& hand, size_t i, bool on) {
    if (i >= hand.size() || !hand[i]) return;
    if (auto* c = hand[i]->GetComponent<card>()) c->setEnabled(on);
}
}  // namespace

void StartTutorial::followMatchFrame(gameManager& m) {
    int& s = StepEducation;
    const bool guided = IsEducation;
    // Panel 1 waits for the dealt hand and its event card, so its close button cannot free a half-dealt table.
    if (guided && s == 1 && m.eventCard && m.state().flagPlaying) {
        setCanvasRay(false);
        m.holdLoop();
        StartCoroutine(step1());
        s += 1;
    }
    // One frame may walk several steps: 3 lifts the singled-out hand card, 4 switches the rest off.
    if (s == 3 && guided) {
        showPanel(2, true);
        s += 1;
        reparent(m.Mycards[4], cardOutParentTransform);
    }
    if (s == 4 && guided) {
        s = 5;
        for (size_t i : {0u, 1u, 2u, 3u, 5u}) setHandCardEnabled(m.cardsPlayer, i, false);
        if (auto* ev = m.eventCard.get()) ev->setEnabled(false);
    }
    if (s == 5 && guided && gameManager::hasChild(m.targetPointPlayer) && panelShown(2)) {
        showPanel(2, false);
        reparent(m.Mycards[4], cardBaseParentTransform);
        StartCoroutine(NewStep2_1());
    }
    if (s == 6 && guided) {
        s = 7;
        step7();
        setCanvasRay(false);
    }
    if (s == 9 && guided) {
        StartCoroutine(step9());
        s += 1;
    }
    if (s == 12 && guided) s = 11;
    if (s == 11 && guided && m.cardMy && panelShown(8)) StartCoroutine(step11());
    if (s == 14) setCanvasRay(true);
}

void StartTutorial::onRoundStarts() {
    if (!(IsEducation && StepEducation == 14)) return;
    eng::log::info("step 14");
    StartCoroutine(step14());
    showPanel(5, false);
    StepEducation += 1;
}

void StartTutorial::onBotGivenTurn() {
    if (StepEducation == 16) StepEducation = 17;
}

void StartTutorial::onBotActs() {
    if (IsEducation && StepEducation == 10) StepEducation = 13;
}

void StartTutorial::onEventCardLeft() {
    if (IsEducation && StepEducation == 10) ClosePanel4();
}

}  // namespace game
