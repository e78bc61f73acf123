// The guided first match played as a player plays it: by the panels' buttons and by finger alone.
#include "../match_fixture.h"
#include "game/onboarding/mask_setter.h"
#include "game/onboarding/tutorial_focus.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace game {
namespace {

using Panels = std::set<std::string>;

// The shipped content with another event scripted as the guided match's second event card.
std::shared_ptr<const GameContent> withSecondScriptedEvent(int eventId) {
    auto content = std::make_shared<GameContent>(*shippedContent());
    auto& script = content->match.firstMatch.educationEventCardSorting;
    if (script.size() < 2) ADD_FAILURE() << "the first match scripts fewer than two event cards";
    else script[1] = eventId;
    return content;
}

struct GuidedMatch : MatchFixture {
    explicit GuidedMatch(int scene, std::shared_ptr<const GameContent> content = shippedContent())
        : MatchFixture({}, 5, {}, std::move(content)) {
        load(scene);
        afterFrame = [this] {
            const int s = tutorial().StepEducation;
            if (path.empty() || path.back() != s) path.push_back(s);
            const bool hint = tutorial().panelShown(9);
            if (hint && !hintShown) ++hintOpenings;
            hintShown = hint;
            const MatchState& state = testState(manager());
            if (state.eventBeingDealt && state.flagPlaying) ++framesPlayingWhileEventDealt;
        };
        afterFrame();
    }

    std::vector<int> path;  // the step counter's values, each noted at the end of the frame that reached it
    int hintOpenings = 0;
    bool hintShown = false;
    int framesPlayingWhileEventDealt = 0;  // frames ending with play given back while an event card is on its way

    Panels panelsShown() {
        Panels out;
        for (size_t i = 0; i < tutorial().TutorialPanels.size(); ++i)
            if (tutorial().panelShown(i)) out.insert(std::to_string(i));
        if (tutorial().TutorialPanel4_1->activeSelf()) out.insert("4_1");
        return out;
    }
    void waitForPanel(size_t panel) {
        until([&] { return tutorial().panelShown(panel); }, 30.0);
    }
    void pressButtonOf(size_t panel) { tap(tutorial().TutorialPanels[panel]->findChild("button")); }
    // Touches the object and slides off it before letting go.
    void touchAndLeave(const eng::Ref<eng::GameObject>& o) {
        const glm::vec2 at = screenOf(o);
        drag(at, {glm::vec2(at.x, 4.0f)});
    }
    size_t playableStatSlot() {
        for (size_t i = 0; i < 6 && i < manager().cardsPlayer.size(); ++i) {
            auto* o = manager().cardsPlayer[i].get();
            auto* c = o ? o->GetComponent<card>() : nullptr;
            if (c && c->enabled() && !c->flagBeingDealt && !c->flagGoingToStart) return i;
        }
        return 6;
    }
    // Whether the dark layer is up with its window over the object.
    bool darkWithWindowOver(const eng::Ref<eng::GameObject>& o) {
        return dark() && mask().maskImage->containsWorldPoint(o->transform().position());
    }
    bool dark() { return mask().gameObject().activeInHierarchy(); }
    MaskSetter& mask() { return *tutorial().TutorialPanels[1]->GetComponent<TutorialFocus>()->mask; }
    // Whether the level-2 hint's ring lies on the level badge of a card in the player's hand.
    bool ringOnALevelTwoBadge() {
        const glm::vec3 ring = tutorial().Panel7Hover->transform().position();
        for (const auto& o : manager().cardsPlayer)
            if (auto* c = o ? o->GetComponent<card>() : nullptr; c && c->level == 2 && c->lvlSprite.size() > 1)
                if (eng::nearlyEqual(c->lvlSprite[1]->transform().position(), ring)) return true;
        return false;
    }
    size_t personSlot() {
        for (size_t i = 0; i < 6 && i < manager().cardsPlayer.size(); ++i)
            if (auto* o = manager().cardsPlayer[i].get(); o && o->GetComponent<personCard>()) return i;
        return 6;
    }
};

// The match's side, and the event scripted second: the shipped one, or one whose effect has a routine of its
// own (event 5 throws the two oldest cards of each hand away while the bot is due to answer).
struct GuidedCase {
    int scene;
    int secondEvent;  // -1: as shipped
};

class GuidedFirstMatch : public ::testing::TestWithParam<GuidedCase> {};

TEST_P(GuidedFirstMatch, FollowingThePanelsEndsTheTutorialAndTheMatchGoesOn) {
    const GuidedCase c = GetParam();
    GuidedMatch f(c.scene, c.secondEvent < 0 ? shippedContent() : withSecondScriptedEvent(c.secondEvent));
    gameManager& m = f.manager();
    StartTutorial& t = f.tutorial();
    auto& settings = f.runtime.settings();

    f.waitForPanel(1);
    EXPECT_EQ(f.panelsShown(), Panels({"1"}));
    EXPECT_TRUE(f.darkWithWindowOver(f.runtime.activeScene()->Find("publicityBar")));
    EXPECT_TRUE(m.eventCard) << "panel 1 waits for the dealt hand";
    f.pressButtonOf(1);

    f.waitForPanel(2);
    EXPECT_EQ(f.panelsShown(), Panels({"2"}));
    EXPECT_EQ(m.Mycards[4]->transform().parent(), t.cardOutParentTransform) << "slot 4 is lifted above the dark layer";
    EXPECT_EQ(f.playableStatSlot(), 4u) << "only slot 4 can be played";
    EXPECT_TRUE(f.darkWithWindowOver(m.targetPointPlayer)) << "the window shows where the card goes";
    f.frames(30);
    f.playByTouch(4);

    f.waitForPanel(7);
    EXPECT_EQ(f.panelsShown(), Panels({"7"}));
    EXPECT_EQ(m.Mycards[4]->transform().parent(), t.cardBaseParentTransform);
    ASSERT_TRUE(m.cardMy);
    f.pressButtonOf(7);

    f.waitForPanel(3);
    EXPECT_EQ(f.panelsShown(), Panels({"3"}));
    const float publicityBefore = testState(m).publicityV;
    f.pressButtonOf(3);

    f.waitForPanel(4);
    EXPECT_EQ(f.panelsShown(), Panels({"4"}));
    EXPECT_TRUE(f.darkWithWindowOver(m.targetEvent));
    EXPECT_NE(testState(m).publicityV, publicityBefore) << "the first round resolved with the player's card alone";
    ASSERT_TRUE(m.eventCard) << "the lone round leaves the event card";
    EXPECT_EQ(m.targetEvent->transform().parent(), t.cardOutParentTransform);
    f.touchAndLeave(eng::Ref<eng::GameObject>(&m.eventCard->gameObject()));
    EXPECT_EQ(m.targetEvent->transform().parent(), m.table);

    f.waitForPanel(8);
    EXPECT_EQ(f.panelsShown(), Panels({"8", "4_1"}));
    EXPECT_TRUE(m.cardBot) << "the bot has answered";
    EXPECT_FALSE(f.dark()) << "the whole hand is the player's again";
    const size_t slot = f.playableStatSlot();
    ASSERT_LT(slot, 6u);
    f.playByTouch(slot);

    f.waitForPanel(5);
    EXPECT_EQ(f.panelsShown(), Panels({"5"}));
    const size_t person = f.personSlot();
    ASSERT_LT(person, 6u) << "the tutorial deals the person card";
    EXPECT_EQ(m.Mycards[person]->transform().parent(), t.cardOutParentTransform);
    EXPECT_TRUE(f.darkWithWindowOver(m.targetPerson));
    // A throw-away may still be holding play (a second or so): the hand answers again once it is done.
    f.until([&] { return testState(m).flagPlaying; }, 5.0);
    f.drag(f.screenOf(m.cardsPlayer[person]), {f.screenOf(m.targetPerson)});
    EXPECT_TRUE(m.cardPersonMy);

    f.until([&] { return settings.GetInt("Education") == 1; }, 30.0);
    EXPECT_FALSE(t.IsEducation);
    EXPECT_TRUE(t.IsEducation2) << "the rest of the match keeps its scripted deals";
    EXPECT_EQ(f.panelsShown(), Panels{});
    EXPECT_FALSE(f.dark());
    EXPECT_EQ(m.Mycards[person]->transform().parent(), t.cardBaseParentTransform);

    // The rest of the match, card by card in longer frames; the level-2 hint is answered by its button.
    f.dt = 1.0f / 30.0f;
    f.until(
        [&] {
            if (t.panelShown(9)) {
                EXPECT_TRUE(f.ringOnALevelTwoBadge());
                f.pressButtonOf(9);
                return false;
            }
            if (testState(m).flagPlaying && !gameManager::hasChild(m.targetPointPlayer))
                if (const size_t s = f.playableStatSlot(); s < 6) f.playByTouch(s);
            return testState(m).flagEndgame;
        },
        40.0 * 60.0);
    EXPECT_EQ(f.hintOpenings, 1);
    EXPECT_EQ(settings.GetInt("Turorial_7", 0), 1);
    EXPECT_EQ(settings.GetInt("played_times"), 1);

    const std::vector<int> guided(f.path.begin(), f.path.begin() + std::min<size_t>(f.path.size(), 16));
    EXPECT_EQ(guided, std::vector<int>({1, 2, 5, 7, 8, 9, 10, 11, 12, 11, 10, 13, 14, 15, 16, 17}));
    // The refill after the player's second card holds play until the next event card is live; the round's
    // own end, a moment later, must not give it back (the bot would answer before that card is there).
    EXPECT_EQ(f.framesPlayingWhileEventDealt, 0);
}

INSTANTIATE_TEST_SUITE_P(BothSides, GuidedFirstMatch,
                         ::testing::Values(GuidedCase{1, -1}, GuidedCase{2, -1}, GuidedCase{1, 5}, GuidedCase{2, 5}),
                         [](const auto& info) {
                             return std::string(info.param.scene == 1 ? "Prisoner" : "Warden") +
                                    (info.param.secondEvent < 0 ? "" : "WithEvent" + std::to_string(info.param.secondEvent) + "Second");
                         });

}  // namespace
}  // namespace game
