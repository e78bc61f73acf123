#pragma once
// The tutorial controller: the step counter, the tutorial flags, its panels and its routines. It lives in
// every match scene. The match asks its gate (tutorial_gate.h) what it may do and tells it the moments the
// guided match follows; the step numbers stay here and in the gate.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "game/onboarding/tutorial_gate.h"

#include <vector>

namespace game {

class gameManager;
class RippleAnimation;

class StartTutorial : public eng::Component {
public:
    // Panels by index; the code drives 1, 2, 3, 4, 5, 7, 8 and 9.
    std::vector<eng::Ref<eng::GameObject>> TutorialPanels;
    // Pointer-input switch of the match canvas (hand, table, event card); panels are not governed by it.
    eng::Ref<eng::Canvas> Canvas1Ray;
    int StepEducation = 0;  // starting value comes with the scene
    bool IsEducation = false;
    bool IsEducation2 = false;
    eng::Ref<RippleAnimation> rippleAnimation;
    std::vector<eng::Ref<eng::Image>> glowImages;
    eng::Ref<eng::GameObject> cardOutParentTransform;   // lifts a singled-out element above the overlay
    eng::Ref<eng::GameObject> cardBaseParentTransform;  // where the player's hand slots belong
    eng::Ref<eng::GameObject> TutorialPanel4_1;
    eng::Ref<gameManager> GameManager;
    eng::Ref<eng::GameObject> Panel7Hover;

    bool Is11Step() const { return is11Step; }
    bool IsFirstParty() const { return isFirstParty; }

    // What the match may do now; a snapshot of the counter and flags as they are.
    TutorialGate gate() const { return TutorialGate({StepEducation, IsEducation, IsEducation2, is11Step}); }
    // The counter as it is, for the log.
    int step() const { return StepEducation; }
    // Where the counter starts: the guided match's first step, or 0 to count the bot's plays.
    void startAt(int firstStep) { StepEducation = firstStep; }

    // The moments of the match the guided match follows (guided_steps.cpp); outside its steps each does
    // nothing. Every frame of the match loop, before the loop's own work:
    void followMatchFrame(gameManager& m);
    // A round starts with both cards on the table.
    void onRoundStarts();
    // The first match has just handed the bot its turn (the gate's botTakesTurn).
    void onBotGivenTurn();
    // The bot is about to take its turn.
    void onBotActs();
    // The bot's card is on the table: the counter counts the bot's plays in every match.
    void onBotPlayed() { StepEducation += 1; }
    // The pointer left the event card.
    void onEventCardLeft();

    // Reads "Education": 0 turns the guided tutorial and the first-match modes on.
    void Awake() override;

    eng::Routine step1();
    void ClosePanel1();
    eng::Routine NewStep2_1();
    void ClosePanel2_1();
    void step7();
    eng::Routine step10();
    eng::Routine step9();
    void ClosePanel4();
    eng::Routine NewStep4_1();
    eng::Routine step11();
    eng::Routine step12();
    eng::Routine step14();
    void ClosePanel6();
    eng::Routine OpenPanel7(eng::Ref<eng::GameObject> cardWith2levelTransform);
    void ClosePanel7();
    void ActivateRippleAnimation(int imageIndex);
    // Shakes the person step's box while it shows: the drag it asks for did not reach the table.
    void nudgePersonPanel();

    // Shows or hides panel `index` when the scene has it; true when it is shown.
    void showPanel(size_t index, bool shown);
    bool panelShown(size_t index) const;
    void setCanvasRay(bool on);
    // Switches the stat-card component of every stat card in the player's hand; other entries are skipped.
    void setHandEnabled(bool on);

private:
    friend struct TutorialTestAccess;  // tests put the controller into a given step
    // Set only by the controller's own steps.
    bool is11Step = false;
    bool isFirstParty = false;
    bool panel7TookPlay = false;  // the level-2 hint holds the match loop and owes it back
    bool nudging_ = false;        // the person step's box is shaking

    eng::Routine shake(eng::Ref<eng::GameObject> box);

    void stopHighlight();
    // The level-2 badge of a card still in the player's hand: `preferred` when it is one, else the first.
    eng::Ref<eng::GameObject> levelTwoBadgeInHand(const eng::Ref<eng::GameObject>& preferred) const;
    void setPlaying(bool on);
    static void reparent(const eng::Ref<eng::GameObject>& object, const eng::Ref<eng::GameObject>& parent);
};

}  // namespace game
