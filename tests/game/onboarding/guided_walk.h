#pragma once
// The guided first match on a phone, answered by finger panel by panel, for the tests that look at what its
// panels show.
#include "../match_fixture.h"
#include "../phone_shapes.h"

#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace game {

struct GuideOnPhone : MatchFixture {
    GuideOnPhone(int scene, const Phone& phone, int locale, std::map<std::string, int> stored = {})
        : MatchFixture(std::move(stored), 5, phoneScreen(phone)) {
        EXPECT_TRUE(platform.loadContent(THREEBARS_CONTENT_DIR));
        EXPECT_TRUE(platform.localization->select(locale));
        load(scene);
    }

    // The object's rectangle on the screen, in pixels, with its children's.
    eng::Rect box(const eng::GameObject& o, bool withChildren = false) {
        eng::Rect r{glm::vec2(1e9f), glm::vec2(-1e9f)};
        auto add = [&](const eng::RectTransform& rt) {
            for (const auto& corner : rt.worldCorners()) {
                const glm::vec2 s = platform.screenOf(corner);
                r.min = glm::min(r.min, s);
                r.max = glm::max(r.max, s);
            }
        };
        if (withChildren) {
            for (auto* rt : o.GetComponentsInChildren<eng::RectTransform>(false)) add(*rt);
        } else if (auto* rt = o.GetComponent<eng::RectTransform>()) {
            add(*rt);
        }
        return r;
    }
    eng::GameObject& panel(size_t i) { return *tutorial().TutorialPanels.at(i); }
    eng::GameObject& guideBox(size_t i) {
        eng::GameObject& p = panel(i);
        auto inner = p.findChild("box");
        return inner ? *inner : p;
    }
    void waitForPanel(size_t i) {
        until([&] { return tutorial().panelShown(i); }, 30.0);
    }
    void pressButtonOf(size_t i) { tap(panel(i).findChild("button")); }
    size_t slotOf(bool person) {
        for (size_t i = 0; i < 6 && i < manager().cardsPlayer.size(); ++i) {
            auto* o = manager().cardsPlayer[i].get();
            if (!o) continue;
            if (person ? o->GetComponent<personCard>() != nullptr
                       : (o->GetComponent<card>() && o->GetComponent<card>()->enabled()))
                return i;
        }
        return 6;
    }

    // What the player is asked to read right now, by name, each with its rectangle on the screen.
    std::vector<std::pair<std::string, eng::Rect>> readable() {
        std::vector<std::pair<std::string, eng::Rect>> out;
        auto& m = manager();
        if (m.eventCard && m.eventCard->ruleText)
            out.emplace_back("the event card's rule", box(m.eventCard->ruleText->gameObject()));
        if (m.eventCard) out.emplace_back("the event card", box(m.eventCard->gameObject()));
        if (m.eventCard && m.eventCard->tmp) out.emplace_back("the enlarged event card", box(*m.eventCard->tmp, true));
        if (m.botTextG && m.botTextG->activeInHierarchy()) out.emplace_back("the bot's bubble", box(*m.botTextG));
        if (m.cardBot) out.emplace_back("the bot's table card", box(m.cardBot->gameObject(), true));
        return out;
    }

    void expectClearOfWhatItAsksToRead(size_t i, const char* what) {
        SCOPED_TRACE(what);
        const eng::Rect guide = box(guideBox(i));
        const eng::Rect screen{{0, 0}, platform.screen.size};
        EXPECT_TRUE(guide.min.x >= screen.min.x && guide.min.y >= screen.min.y && guide.max.x <= screen.max.x &&
                    guide.max.y <= screen.max.y)
            << "the box " << show(guide) << " leaves the screen";
        for (const auto& [name, r] : readable())
            EXPECT_FALSE(overlap(guide, r)) << "the box " << show(guide) << " covers " << name << " " << show(r);
    }
};

// Answers the guide step by step up to the person step; `look(step)` is called as each panel shows: "panel 1",
// "panel 2", "panel 7", "panel 3", then where a box asks to be read: "event" (the event card singled out,
// panel 4), "held" (its enlarged copy shown), "answered" (the bot's answer, panels 8 and 4_1), and "person"
// (the person card singled out, panel 5).
inline void reachPersonStep(GuideOnPhone& f, const std::function<void(const std::string&)>& look) {
    gameManager& m = f.manager();
    f.waitForPanel(1);
    look("panel 1");
    f.pressButtonOf(1);
    f.waitForPanel(2);
    look("panel 2");
    f.frames(30);
    f.playByTouch(4);
    f.waitForPanel(7);
    look("panel 7");
    f.pressButtonOf(7);
    f.waitForPanel(3);
    look("panel 3");
    f.pressButtonOf(3);

    f.waitForPanel(4);
    ASSERT_TRUE(m.eventCard);
    look("event");
    const glm::vec2 at = f.screenOf(eng::Ref<eng::GameObject>(&m.eventCard->gameObject()));
    f.platform.touches.down(at);
    f.frames(10);
    ASSERT_TRUE(m.eventCard->tmp) << "touching the event card shows its enlarged copy";
    look("held");
    f.slide(at, {at.x, 4.0f});
    f.platform.touches.up();
    f.frames(3);

    f.waitForPanel(8);
    f.frames(30);
    ASSERT_TRUE(m.cardBot);
    ASSERT_TRUE(f.tutorial().TutorialPanel4_1->activeSelf());
    look("answered");

    const size_t stat = f.slotOf(false);
    ASSERT_LT(stat, 6u);
    f.playByTouch(stat);
    f.waitForPanel(5);
    look("person");
}

}  // namespace game
