#pragma once
// A match scene cut down to what a round needs: the manager (switched off, so it neither deals nor runs
// its loop), the tutorial, the bars, the chips, the table points and the result panel. Cards are added
// by each test, switched off so they only carry their values.
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/services/analytics.h"
#include "engine/services/localization.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/cards/card.h"
#include "game/cards/person_card.h"
#include "game/content/match_content.h"
#include "game/match/base_game_configuration.h"
#include "game/match/game_manager.h"
#include "tests/support/manager_access.h"
#include "game/onboarding/start_tutorial.h"
#include "game/resolution/event_card.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// The shipped event table (content/catalogue/events.json): the rows the rules read.
inline const std::vector<game::eventInfo>& shippedEvents() {
    static const std::vector<game::eventInfo> events = [] {
        auto loaded = game::loadMatchContent(THREEBARS_CONTENT_DIR);
        if (!loaded.content) throw std::runtime_error("the shipped content does not load: " + loaded.error);
        return loaded.content->events;
    }();
    return events;
}

struct MatchTable {
    explicit MatchTable(int sceneIndex = 1) : runtime(std::make_unique<eng::MemorySettings>(), 99) {
        analytics = std::make_shared<eng::RecordingAnalytics>();
        runtime.provide<eng::Analytics>(analytics);
        runtime.provide<eng::Localization>(std::make_shared<eng::Localization>());  // no tables: texts read as their keys
        runtime.settings().SetInt("Education", 1);
        runtime.registerScene(sceneIndex, [this](eng::Scene& s) { build(s); });
        runtime.loadScene(sceneIndex);
        m->Event_PlayerCardX2Parameters.subscribe([this](bool on) { boostEvents.push_back(on ? "player+" : "player-"); });
        m->Event_BotCardX2Parameters.subscribe([this](bool on) { boostEvents.push_back(on ? "bot+" : "bot-"); });
    }

    eng::Scene& scene() { return *runtime.activeScene(); }

    // Frames of 1/60 s for about `seconds` of game time.
    void runFor(double seconds) {
        const int n = static_cast<int>(seconds * 60.0 + 0.5);
        for (int i = 0; i < n; ++i) runtime.frame(1.0f / 60.0f);
    }

    game::card& statCard(eng::Ref<eng::GameObject> parent, int hp, int respect, int publicity, bool bot = false) {
        eng::GameObject& o = scene().CreateObject("card", parent);
        auto& c = o.AddComponent<game::card>();
        c.setEnabled(false);
        c.type = bot;
        c.hp = hp;
        c.respect = respect;
        c.publicity = publicity;
        c.gameManager = m;
        return c;
    }

    game::personCard& person(eng::Ref<eng::GameObject> parent, int id, int hp, int respect, int publicity,
                             bool bot = false) {
        eng::GameObject& o = scene().CreateObject("person", parent);
        auto& p = o.AddComponent<game::personCard>();
        p.setEnabled(false);
        p.cardId = id;
        p.isBot = bot;
        p.hp = hp;
        p.respect = respect;
        p.publicity = publicity;
        return p;
    }

    // A live event card of the round with a given id, from the shipped event table.
    game::eventCard& event(int id) {
        eng::GameObject& o = scene().CreateObject("event", m->targetEvent);
        auto& e = o.AddComponent<game::eventCard>();
        e.cards = shippedEvents();
        e.cardId = id;
        e.gameManager = m;
        m->eventCard = &e;
        return e;
    }

    // Plays a stat card for each side: both table points occupied, as the turn flow sees them.
    void table(int pHp, int pRespect, int pPublicity, int bHp, int bRespect, int bPublicity) {
        m->cardMy = &statCard(m->targetPointPlayer, pHp, pRespect, pPublicity);
        m->cardBot = &statCard(m->targetPointBot, bHp, bRespect, bPublicity, true);
    }

    // Fills the bot's hand slots with stat cards of the given (hp, respect, publicity).
    void botHand(const std::vector<std::array<int, 3>>& cards) {
        m->cardsBot.clear();
        for (size_t i = 0; i < cards.size(); ++i)
            m->cardsBot.push_back(&statCard(m->BotCards[i], cards[i][0], cards[i][1], cards[i][2], true).gameObject());
    }

    eng::Runtime runtime;
    std::shared_ptr<eng::RecordingAnalytics> analytics;
    eng::Ref<game::gameManager> m;
    eng::Ref<game::StartTutorial> tutorial;
    std::vector<std::string> boostEvents;

private:
    eng::Ref<eng::GameObject> object(eng::Scene& s, const char* name, bool active = true) {
        eng::GameObject& o = s.CreateObject(name);
        o.SetActive(active);
        return &o;
    }
    eng::Ref<eng::Slider> bar(eng::Scene& s, const char* name, float max) {
        auto& slider = s.CreateObject(name).AddComponent<eng::Slider>();
        slider.maxValue = max;
        slider.wholeNumbers = true;
        return &slider;
    }

    void build(eng::Scene& s) {
        eng::GameObject& mo = s.CreateObject("manager");
        mo.tag = "manager";
        auto& manager = mo.AddComponent<game::gameManager>();
        // The rule values a match scene gets from the content.
        static const game::MatchContentResult content = game::loadMatchContent(THREEBARS_CONTENT_DIR);
        if (content.content) {
            manager.botDifficulty = content.content->botDifficulty;
            manager.personDeals = content.content->personDeals;
        }
        manager.setEnabled(false);
        m = &manager;
        auto& t = s.CreateObject("tutorial").AddComponent<game::StartTutorial>();
        tutorial = &t;
        manager.Tutorial = &t;
        manager.hp = bar(s, "hp", 20);
        manager.publicity = bar(s, "publicity", 20);
        manager.respect = bar(s, "respect", 5);
        manager.respect2 = bar(s, "respect2", 5);
        manager.respectHandle = object(s, "respectHandle");
        manager.x2My = object(s, "x2My", false);
        manager.x2Bot = object(s, "x2Bot", false);
        manager.targetPointPlayer = object(s, "pointPlayer");
        manager.targetPointBot = object(s, "pointBot");
        manager.targetEvent = object(s, "event");
        manager.targetPerson = object(s, "person");
        manager.targetBotPerson = object(s, "botPerson");
        manager.resultImg = object(s, "result", false);
        manager.resWin = object(s, "win", false);
        manager.resLose = object(s, "lose", false);
        manager.resultReason = &s.CreateObject("reason").AddComponent<eng::Text>();
        manager.resultProgress = &s.CreateObject("progress").AddComponent<eng::Text>();
        manager.baseGameConfiguration = &s.CreateObject("configuration").AddComponent<game::BaseGameConfiguration>();
        for (size_t i = 0; i < 6; ++i) {
            manager.Mycards[i] = object(s, "slot");
            manager.BotCards[i] = object(s, "botSlot");
        }
        eng::GameObject& blank = s.CreateTemplate("blank");
        blank.AddComponent<game::card>();
        manager.TempPrefab = &blank;
    }
};
