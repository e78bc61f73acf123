#pragma once
// A match scene from the shipped content on the windowless platform.
#include "engine/core/runtime.h"
#include "engine/core/settings.h"
#include "engine/headless/headless_platform.h"
#include "game/cards/card.h"
#include "game/match/game_manager.h"
#include "game/onboarding/start_tutorial.h"
#include "game/resolution/event_card.h"
#include "game/cards/person_card.h"
#include "game/scenes/game_content.h"
#include "game/scenes/scenes.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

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
    explicit MatchFixture(std::map<std::string, int> stored = {{"Education", 1}}, uint64_t seed = 7)
        : runtime(makeSettings(stored), seed), platform(runtime) {
        registerScenes(runtime, shippedContent());
    }
    static std::unique_ptr<eng::Settings> makeSettings(const std::map<std::string, int>& stored) {
        auto s = std::make_unique<eng::MemorySettings>();
        for (const auto& [k, v] : stored) s->SetInt(k, v);
        return s;
    }

    void load(int index) { runtime.loadScene(index); }
    gameManager& manager() { return *runtime.activeScene()->FindWithTag("manager")->GetComponent<gameManager>(); }
    StartTutorial& tutorial() { return *manager().Tutorial; }
    void frames(int n) { platform.frames(n); }
    // Runs until the condition holds; fails the test after `seconds` of game time.
    void until(const std::function<bool()>& done, double seconds) {
        ASSERT_TRUE(platform.runUntil(done, seconds)) << "the match did not get there in " << seconds << " s";
    }

    eng::Runtime runtime;
    eng::HeadlessPlatform platform;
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
        until([this] { return manager().eventCard != nullptr && manager().flagPlaying; }, 5.0);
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
