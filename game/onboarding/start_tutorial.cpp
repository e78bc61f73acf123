#include "game/onboarding/start_tutorial.h"

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "game/cards/card.h"
#include "game/cards/person_card.h"
#include "game/cards/pointer_input.h"
#include "game/match/game_manager.h"
#include "game/onboarding/guided_replay.h"
#include "game/onboarding/ripple_animation.h"
#include "game/resolution/event_card.h"

#include <cmath>

namespace game {

namespace {
constexpr float kRippleTime = 1.0f;
}  // namespace

void StartTutorial::Awake() {
    if (guidedMatchDue(runtime())) {
        IsEducation = true;
        IsEducation2 = true;
        isFirstParty = true;
    }
}

void StartTutorial::showPanel(size_t index, bool shown) {
    if (index < TutorialPanels.size())
        if (auto* p = TutorialPanels[index].get()) p->SetActive(shown);
}

bool StartTutorial::panelShown(size_t index) const {
    if (index >= TutorialPanels.size()) return false;
    auto* p = TutorialPanels[index].get();
    return p && p->activeSelf();
}

void StartTutorial::setCanvasRay(bool on) {
    if (auto* c = Canvas1Ray.get()) c->pointerInput = on;
}

void StartTutorial::setHandEnabled(bool on) {
    auto* m = GameManager.get();
    if (!m) return;
    for (size_t i = 0; i < 6 && i < m->cardsPlayer.size(); ++i)
        if (auto* held = m->cardsPlayer[i].get())
            if (auto* c = held->GetComponent<card>()) c->setEnabled(on);
}

void StartTutorial::stopHighlight() {
    if (auto* r = rippleAnimation.get()) r->StopAinamation();
}

void StartTutorial::setPlaying(bool on) {
    if (auto* m = GameManager.get()) on ? m->releaseLoop() : m->holdLoop();
}

void StartTutorial::reparent(const eng::Ref<eng::GameObject>& object, const eng::Ref<eng::GameObject>& parent) {
    if (object && parent) object->transform().setParent(parent, true);
}

void StartTutorial::ActivateRippleAnimation(int imageIndex) {
    auto* r = rippleAnimation.get();
    if (!r || imageIndex < 0 || static_cast<size_t>(imageIndex) >= glowImages.size()) return;
    r->StartCoroutine(r->AnimateImage(glowImages[static_cast<size_t>(imageIndex)], kRippleTime));
}

eng::Routine StartTutorial::step1() {
    co_await eng::WaitSeconds{0.5};
    showPanel(1, true);
    ActivateRippleAnimation(0);
}

void StartTutorial::ClosePanel1() {
    StepEducation += 1;
    stopHighlight();
    showPanel(1, false);
    setCanvasRay(true);
    setPlaying(true);
}

eng::Routine StartTutorial::NewStep2_1() {
    eng::log::info("New Step 2_1");
    stopHighlight();
    setPlaying(false);
    co_await eng::WaitSeconds{0.3};
    ActivateRippleAnimation(1);
    showPanel(7, true);
}

void StartTutorial::ClosePanel2_1() {
    StepEducation += 1;
    showPanel(7, false);
    stopHighlight();
}

void StartTutorial::step7() {
    ActivateRippleAnimation(2);
    showPanel(3, true);
}

eng::Routine StartTutorial::step10() {
    StepEducation += 1;
    showPanel(3, false);
    setCanvasRay(true);
    stopHighlight();
    if (auto* m = GameManager.get()) {
        m->StartCoroutine(m->tablePause(0.5f, 2));
        m->markFirstRoundPlayed();
    }
    co_await eng::WaitSeconds{5.0};
    StepEducation += 1;
    setPlaying(true);
}

eng::Routine StartTutorial::step9() {
    co_await eng::WaitSeconds{2.0};
    setCanvasRay(true);
    auto* m = GameManager.get();
    if (m && m->targetEvent)
        for (const auto& child : m->targetEvent->transform().children())
            if (auto* held = child.get())
                if (auto* e = held->GetComponent<eventCard>()) e->setEnabled(true);
    setHandEnabled(false);
    showPanel(4, true);
    if (m) reparent(m->targetEvent, cardOutParentTransform);
}

void StartTutorial::ClosePanel4() {
    StepEducation += 1;
    showPanel(4, false);
    if (auto* m = GameManager.get()) reparent(m->targetEvent, m->table);
    setCanvasRay(false);
    StartCoroutine(NewStep4_1());
}

eng::Routine StartTutorial::NewStep4_1() {
    eng::log::info("New Step 4_1");
    if (auto* m = GameManager.get()) m->startBotAnswerInTutorial();
    co_await eng::WaitSeconds{2.0};
    setHandEnabled(true);
    setCanvasRay(true);
    showPanel(8, true);
    if (auto* p = TutorialPanel4_1.get()) p->SetActive(true);
}

eng::Routine StartTutorial::step11() {
    showPanel(8, false);
    if (auto* p = TutorialPanel4_1.get()) p->SetActive(false);
    co_await eng::WaitSeconds{0.2};
    is11Step = true;
    StepEducation -= 1;
    StartCoroutine(step12());
}

eng::Routine StartTutorial::step12() {
    setHandEnabled(false);
    if (auto* m = GameManager.get())
        if (auto* e = m->eventCard.get()) e->setEnabled(false);
    co_await eng::WaitSeconds{8.0};
    // The panel and its arrow invite the drag, so they wait for the drag to work: the loop gives the table
    // (where the card is dropped) the finger only while play is on, and a new event card holds play a while.
    while (GameManager && !GameManager->state().flagPlaying && !GameManager->state().flagEndgame)
        co_await eng::NextFrame{};
    auto* m = GameManager.get();
    setCanvasRay(true);
    if (m)
        if (auto* p = m->tutorialPersonCard.get()) p->setEnabled(true);
    // A quick player may already have played the person card and finished the guided part; the panel
    // would then stay up with nothing left to close it.
    if (StepEducation <= 14) showPanel(5, true);
}

void StartTutorial::nudgePersonPanel() {
    if (nudging_ || !panelShown(5)) return;
    if (auto box = TutorialPanels[5]->findChild("box")) StartCoroutine(shake(box));
}

eng::Routine StartTutorial::shake(eng::Ref<eng::GameObject> box) {
    constexpr float kSeconds = 0.45f, kReach = 22.0f, kSwings = 7.0f;
    nudging_ = true;
    const glm::vec3 rest = box->transform().localPosition;
    for (float t = 0.0f; t < kSeconds && box; t += clock().deltaTime) {
        const float fade = 1.0f - t / kSeconds;
        const float swing = std::sin(t / kSeconds * kSwings * 3.14159265f);
        box->transform().localPosition = rest + glm::vec3(kReach * fade * swing, 0.0f, 0.0f);
        co_await eng::NextFrame{};
    }
    if (box) box->transform().localPosition = rest;
    nudging_ = false;
}

eng::Routine StartTutorial::step14() {
    // The round that started this step has just cleared the flag; look at it from the next frame on.
    do {
        co_await eng::NextFrame{};
    } while (GameManager && !GameManager->state().flagPlaying);
    co_await eng::WaitSeconds{2.0};
    ClosePanel6();
    setCanvasRay(true);
}

void StartTutorial::ClosePanel6() {
    StepEducation += 1;
    setCanvasRay(true);
    IsEducation = false;
    if (!replayingGuidedMatch(runtime())) runtime().settings().SetInt("Education", 1);
    setHandEnabled(true);
    if (auto* m = GameManager.get())
        if (auto* e = m->eventCard.get()) e->setEnabled(true);
}

eng::Routine StartTutorial::OpenPanel7(eng::Ref<eng::GameObject> cardWith2levelTransform) {
    co_await eng::WaitSeconds{2.8};
    // The hint takes play only between rounds: taking it from a running round would let the loop
    // start that round a second time once the hint is closed. Its ring goes on a level-2 card resting in
    // the hand: the one dealt may have been played or thrown away meanwhile, and with no other the hint
    // waits for one.
    eng::Ref<eng::GameObject> badge;
    while (!badge) {
        if (runtime().settings().HasKey("Turorial_7")) co_return;
        if (!GameManager || GameManager->state().flagEndgame) co_return;
        if (GameManager->state().flagPlaying) badge = levelTwoBadgeInHand(cardWith2levelTransform);
        if (!badge) co_await eng::NextFrame{};
    }
    if (auto* marker = Panel7Hover.get()) marker->transform().setPosition(badge->transform().position());
    showPanel(9, true);
    setCanvasRay(false);
    setPlaying(false);
    panel7TookPlay = true;
}

eng::Ref<eng::GameObject> StartTutorial::levelTwoBadgeInHand(const eng::Ref<eng::GameObject>& preferred) const {
    auto* m = GameManager.get();
    if (!m) return nullptr;
    eng::Ref<eng::GameObject> any;
    for (size_t i = 0; i < 6 && i < m->cardsPlayer.size(); ++i) {
        auto* held = m->cardsPlayer[i].get();
        auto* c = held ? held->GetComponent<card>() : nullptr;
        if (!c || c->level != 2 || c->lvlSprite.size() < 2 || !c->lvlSprite[1]) continue;
        // Only a card resting in its hand slot: not one carried, flying to the table or lying there.
        if (slotIdOf(held->transform().parent()) < 0 || c->flagTranslate || c->flagBeingDealt) continue;
        if (c->lvlSprite[1] == preferred) return preferred;
        if (!any) any = c->lvlSprite[1];
    }
    return any;
}

void StartTutorial::ClosePanel7() {
    showPanel(9, false);
    setCanvasRay(true);
    if (panel7TookPlay) setPlaying(true);
    panel7TookPlay = false;
    runtime().settings().SetInt("Turorial_7", 1);
}

}  // namespace game
