#pragma once
// A match scene from the shipped content on the windowless platform.
#include "engine/core/runtime.h"
#include "engine/core/settings.h"
#include "engine/headless/headless_platform.h"
#include "engine/services/localization.h"
#include "game/cards/card.h"
#include "game/match/game_manager.h"
#include "tests/support/manager_access.h"
#include "game/onboarding/start_tutorial.h"
#include "game/resolution/event_card.h"
#include "game/cards/person_card.h"
#include "game/scenes/game_content.h"
#include "game/scenes/scenes.h"
#include "game/rules/turn_phase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace game {

inline std::shared_ptr<const GameContent> shippedContent() {
    static std::shared_ptr<const GameContent> content = [] {
        auto loaded = loadGameContent(THREEBARS_CONTENT_DIR);
        if (!loaded.content) ADD_FAILURE() << loaded.error;
        return std::make_shared<const GameContent>(loaded.content ? std::move(*loaded.content) : GameContent{});
    }();
    return content;
}

struct MatchFixture {
    explicit MatchFixture(std::map<std::string, int> stored = {{"Education", 1}}, uint64_t seed = 7,
                          eng::Screen screen = {}, std::shared_ptr<const GameContent> content = shippedContent())
        : runtime(makeSettings(stored), seed), platform(runtime, screen) {
        registerScenes(runtime, std::move(content));
    }
    static std::unique_ptr<eng::Settings> makeSettings(const std::map<std::string, int>& stored) {
        auto s = std::make_unique<eng::MemorySettings>();
        for (const auto& [k, v] : stored) s->SetInt(k, v);
        return s;
    }

    void load(int index) { runtime.loadScene(index); }
    // Loads the shipped texts and selects the language of `code`; the tables, for a test to compare with.
    eng::Localization& speak(const std::string& code) {
        EXPECT_TRUE(platform.loadContent(THREEBARS_CONTENT_DIR));
        auto& loc = *runtime.get<eng::Localization>();
        for (int i = 0; i < static_cast<int>(loc.availableLocales().size()); ++i)
            if (loc.availableLocales()[static_cast<size_t>(i)].code == code) loc.select(i);
        EXPECT_EQ(loc.selectedLocale()->code, code);
        return loc;
    }
    gameManager& manager() { return *runtime.activeScene()->FindWithTag("manager")->GetComponent<gameManager>(); }
    StartTutorial& tutorial() { return *manager().Tutorial; }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            platform.frames(1, dt);
            if (afterFrame) afterFrame();
        }
    }
    // Runs until the condition holds; fails the test after `seconds` of game time.
    void until(const std::function<bool()>& done, double seconds) {
        auto observed = [&] {
            if (afterFrame) afterFrame();
            return done();
        };
        ASSERT_TRUE(platform.runUntil(observed, seconds, dt)) << "the match did not get there in " << seconds << " s";
    }

    // Finger gestures as a player makes them.
    glm::vec2 screenOf(const eng::Ref<eng::GameObject>& o) const { return platform.screenOf(o->transform().position()); }
    // Slides the finger in steps of about 15 pixels, one frame each.
    void slide(glm::vec2 from, glm::vec2 to) {
        int steps = std::max(2, int(glm::length(to - from) / 15.0f));
        for (int i = 1; i <= steps; ++i) {
            platform.touches.move(from + (to - from) * (float(i) / float(steps)));
            frames(1);
        }
    }
    void drag(glm::vec2 from, const std::vector<glm::vec2>& path) {
        platform.touches.down(from);
        frames(3);
        for (glm::vec2 to : path) slide(from, to), from = to;
        platform.touches.up();
        frames(3);
    }
    void tap(const eng::Ref<eng::GameObject>& o) {
        platform.touches.down(screenOf(o));
        frames(1);
        platform.touches.up();
        frames(2);
    }
    // Touches the hand card, slides into the lift zone and carries it to the player's table point.
    void playByTouch(size_t slot) {
        glm::vec2 from = screenOf(manager().cardsPlayer[slot]);
        glm::vec2 lift{from.x, screenOf(runtime.activeScene()->Find("liftZone")).y};
        drag(from, {lift, screenOf(manager().targetPointPlayer)});
    }

    // The first hand slot whose stat card rests in it (a card still flying in takes no touch), or -1.
    int restingStatSlot() {
        auto& m = manager();
        for (size_t i = 0; i < m.cardsPlayer.size(); ++i) {
            eng::GameObject* o = m.cardsPlayer[i].get();
            auto* c = o ? o->GetComponent<card>() : nullptr;
            if (c && o->activeInHierarchy() && o->transform().parent() == m.Mycards[i] && !c->flagBeingDealt &&
                !c->flagGoingToStart &&
                glm::length(o->transform().position() - m.Mycards[i]->transform().position()) < 1e-3f)
                return int(i);
        }
        return -1;
    }
    // Waits for the player's move and plays the first stat card that rests in the hand.
    void playWhenAsked() {
        auto& m = manager();
        until([&] {
            return m.state().flagEndgame ||
                   (m.state().flagPlaying && m.turnPhase() == TurnPhase::player && restingStatSlot() >= 0);
        }, 20.0);
        frames(120);  // the bot's card settles on the table
        if (!m.state().flagEndgame && restingStatSlot() >= 0) playByTouch(size_t(restingStatSlot()));
    }

    eng::Runtime runtime;
    eng::HeadlessPlatform platform;
    std::function<void()> afterFrame;  // a test's look at the match after every frame it runs
    float dt = 1.0f / 60.0f;            // the length of the frames it runs
};

}  // namespace game

namespace game {

// Tests put the tutorial controller into a given step.
struct TutorialTestAccess {
    static void setIs11Step(StartTutorial& t, bool on) { t.is11Step = on; }
    static void setIsFirstParty(StartTutorial& t, bool on) { t.isFirstParty = on; }
};

// A match whose initial deal is over and whose first event card is live; no frame runs unless asked.
struct DealtMatch : MatchFixture {
    explicit DealtMatch(std::map<std::string, int> stored = {{"Education", 1}}, uint64_t seed = 7)
        : MatchFixture(std::move(stored), seed) {
        load(1);
        until([this] { return manager().eventCard != nullptr && testState(manager()).flagPlaying; }, 5.0);
        frames(60);  // the cards' flights end
    }
    card& handCard(size_t slot, bool bot = false) {
        auto& hand = bot ? manager().cardsBot : manager().cardsPlayer;
        return *hand.at(slot)->GetComponent<card>();
    }
    void empty(size_t slot, bool bot) {
        auto& hand = bot ? manager().cardsBot : manager().cardsPlayer;
        runtime.activeScene()->Destroy(*hand.at(slot));
    }
    // Puts a hand card on its side's table point, as a play does.
    void play(size_t slot, bool bot) {
        auto& m = manager();
        card& c = handCard(slot, bot);
        c.transform().setParent(bot ? m.targetPointBot : m.targetPointPlayer);
        (bot ? m.cardBot : m.cardMy) = eng::Ref<card>(c);
    }
};

}  // namespace game
