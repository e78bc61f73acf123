// Every text a player must read is drawn at least 36 px tall at 1080 px wide: the menu and its panels, the
// first launch's intro, the stories, the match of either side with its help, leave and settings panels,
// the guided match's panels and the result, on both phone shapes, in every language, at normal and large
// text; and the menu's captions keep apart. Measured as the renderer lays it out, with the game's own font.
#include "../onboarding/guided_walk.h"

#include "engine/sdl/fonts.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text_layout.h"

#include <fmt/format.h>

#include <string>

namespace game {
namespace {

constexpr float kFloorPixels = 36.0f;

struct Reading {
    const Phone& phone;
    int locale;  // in the order of locale/locales.json: English, Russian
    bool largeText;
    std::map<std::string, int> withTextSize(std::map<std::string, int> stored) const {
        stored["text_size"] = largeText ? 1 : 0;
        return stored;
    }
};

std::string pathOf(const eng::GameObject& o) {
    std::string path = o.name;
    for (auto p = o.transform().parent(); p; p = p->transform().parent()) path = p->name + "/" + path;
    return path;
}

// How opaque a label draws: one faded out entirely (an idle guide panel, a fading bubble) is not seen.
float opacityOf(const eng::Text& label) {
    float alpha = label.color.a;
    for (const eng::GameObject* o = &label.gameObject(); o; o = o->transform().parent().get())
        if (auto* group = o->GetComponent<eng::CanvasGroup>()) alpha *= group->alpha;
    return alpha;
}

// A card lying face down draws its back over its face: the labels under it are not seen (the bot's
// outline, back2, is a frame only).
bool underACardBack(const eng::GameObject& o) {
    const eng::GameObject* child = &o;
    while (const auto parent = child->transform().parent()) {
        bool after = false;
        for (const auto& sibling : parent->transform().children()) {
            if (sibling.get() == child) after = true;
            else if (after && sibling->name == "back" && sibling->activeSelf()) return true;
        }
        child = parent.get();
    }
    return false;
}

// Measures the texts a match fixture's scene shows, as the renderer lays them out with the game's font.
class ShownTexts {
public:
    explicit ShownTexts(MatchFixture& f) : f_(f) {}

    eng::Rect box(const eng::GameObject& o) const {
        eng::Rect r{glm::vec2(1e9f), glm::vec2(-1e9f)};
        if (auto* rt = o.GetComponent<eng::RectTransform>())
            for (const auto& corner : rt->worldCorners()) {
                const glm::vec2 s = f_.platform.screenOf(corner);
                r.min = glm::min(r.min, s);
                r.max = glm::max(r.max, s);
            }
        return r;
    }
    // The height in screen pixels at which the renderer draws the label's text.
    float drawnPixels(const eng::Text& label) const {
        const eng::Rect local = label.gameObject().GetComponent<eng::RectTransform>()->rect();
        const eng::Rect onScreen = box(label.gameObject());
        const float pixelsPerUnit = (onScreen.max.y - onScreen.min.y) / (local.max.y - local.min.y);
        return eng::layoutText(label, local, metrics_, eng::textScaleOf(label.gameObject())).fontSize * pixelsPerUnit;
    }
    // The screen rectangle the renderer draws the label's words in.
    eng::Rect drawnWords(const eng::Text& label) const {
        const eng::Rect local = label.gameObject().GetComponent<eng::RectTransform>()->rect();
        const eng::Rect onScreen = box(label.gameObject());
        const glm::vec2 perUnit = (onScreen.max - onScreen.min) / (local.max - local.min);
        eng::Rect r{glm::vec2(1e9f), glm::vec2(-1e9f)};
        for (const auto& piece : eng::layoutText(label, local, metrics_, eng::textScaleOf(label.gameObject())).pieces) {
            r.min = glm::min(r.min, onScreen.min + (piece.box.min - local.min) * perUnit);
            r.max = glm::max(r.max, onScreen.min + (piece.box.max - local.min) * perUnit);
        }
        return r;
    }
    // Every text shown on the screen now, in the scene's order, is at the floor.
    void expectReadable(const std::string& where) const {
        SCOPED_TRACE(where);
        const eng::Rect screen{{0, 0}, f_.platform.screen.size};
        int read = 0;
        for (auto* o : f_.runtime.activeScene()->objectsInOrder()) {
            auto* label = o->GetComponent<eng::Text>();
            if (!label || !label->enabled() || !o->activeInHierarchy() || !o->GetComponent<eng::RectTransform>()) continue;
            if (label->text.find_first_not_of(" \u00a0\n") == std::string::npos || opacityOf(*label) < 0.01f) continue;
            const eng::Rect r = box(*o);
            if (r.max.x <= screen.min.x || r.min.x >= screen.max.x || r.max.y <= screen.min.y || r.min.y >= screen.max.y)
                continue;  // a page slid off the screen
            if (r.max.y - r.min.y < 1.0f) continue;  // drawn at no size: a stand-in card at scale 0
            if (decorative(*o) || underACardBack(*o)) continue;
            ++read;
            const float px = drawnPixels(*label);
            EXPECT_GE(px, kFloorPixels - 0.5f) << pathOf(*o) << " draws \"" << label->text << "\" " << px << " px tall";
        }
        EXPECT_GT(read, 0) << "no text shown";
    }

private:
    // A shadow under the menu's title repeats the title's words: the title itself is what is read.
    static bool decorative(const eng::GameObject& o) { return o.name == "titleShadow"; }

    MatchFixture& f_;
    eng::Fonts fonts_;
    eng::SdlTextMetrics metrics_{fonts_};
};

// A scene of the game on a phone, at a text size, in a language, pressed by name.
struct FloorCheck : MatchFixture {
    FloorCheck(const Reading& r, std::map<std::string, int> stored)
        : MatchFixture(r.withTextSize(std::move(stored)), 5, phoneScreen(r.phone)) {
        EXPECT_TRUE(platform.loadContent(THREEBARS_CONTENT_DIR));
        EXPECT_TRUE(platform.localization->select(r.locale));
    }
    eng::GameObject* shown(const std::string& name) {
        for (auto* o : runtime.activeScene()->objectsInOrder())
            if (o->name == name && o->activeInHierarchy()) return o;
        return nullptr;
    }
    void press(const std::string& name) {
        eng::GameObject* o = shown(name);
        ASSERT_TRUE(o) << name << " is not shown";
        const eng::Rect r = texts.box(*o);
        platform.touches.down((r.min + r.max) * 0.5f);
        frames(1);
        platform.touches.up();
        frames(2);
    }
    void expectReadable(const std::string& where) {
        texts.expectReadable(where);
    }

    ShownTexts texts{*this};
};

class TextFloor : public ::testing::TestWithParam<std::tuple<Phone, int, bool>> {
protected:
    Reading reading() const {
        const auto& [phone, locale, large] = GetParam();
        return {phone, locale, large};
    }
    void SetUp() override { ASSERT_TRUE(eng::findFontFile("DejaVu Sans", false)) << "install fonts-dejavu-core"; }
};

// A first launch: the policy, the three intro pages, the menu, the chef's bubble, About, the settings and the
// statistics.
TEST_P(TextFloor, TheMenuThePolicyAndTheIntro) {
    FloorCheck f(reading(), {});
    f.load(0);
    f.frames(30);
    f.expectReadable("the policy");
    f.press("policyAccept");
    for (int page = 0; page < 3; ++page) {
        f.frames(70);
        f.expectReadable(fmt::format("intro page {}", page));
        f.press("introNext");
    }
    f.frames(150);
    f.expectReadable("the menu");
    f.press("chefButton");
    f.frames(30);
    f.expectReadable("the menu with the chef's bubble");
    f.press("aboutButton");
    f.frames(30);
    f.expectReadable("About");
    f.press("aboutClose");
    f.press("settingsButton");
    f.frames(30);
    f.expectReadable("the settings");
    f.press("settingsPanelClose");
    f.press("statisticsButton");
    f.frames(30);
    f.expectReadable("the statistics");
}

// The captions under the menu's four round buttons keep at least 16 px from each other and from the safe
// area's sides, so that none reads as run into its neighbour or cut by the edge.
TEST_P(TextFloor, TheMenuCaptionsKeepApartAndOffTheEdges) {
    FloorCheck f(reading(), {{"policy", 1}, {"Intro", 1}});
    f.load(0);
    f.frames(150);
    const eng::Rect safe = f.platform.screen.safeArea;
    std::vector<std::pair<std::string, eng::Rect>> words;  // from left to right
    for (const char* name : {"settingsButtonCaption", "musicCaption", "languageCaption", "statisticsButtonCaption"}) {
        eng::GameObject* caption = f.shown(name);
        ASSERT_TRUE(caption && caption->GetComponent<eng::Text>()) << name << " is not shown";
        words.emplace_back(caption->GetComponent<eng::Text>()->text,
                           f.texts.drawnWords(*caption->GetComponent<eng::Text>()));
    }
    constexpr float kRoom = 16.0f;
    EXPECT_GE(words.front().second.min.x - safe.min.x, kRoom)
        << "\"" << words.front().first << "\" " << show(words.front().second) << " by the left edge";
    EXPECT_GE(safe.max.x - words.back().second.max.x, kRoom)
        << "\"" << words.back().first << "\" " << show(words.back().second) << " by the right edge";
    for (size_t i = 1; i < words.size(); ++i)
        EXPECT_GE(words[i].second.min.x - words[i - 1].second.max.x, kRoom)
            << "\"" << words[i - 1].first << "\" " << show(words[i - 1].second) << " and \"" << words[i].first << "\" "
            << show(words[i].second);
}

// The story of each stage, page by page, as a returning player reaches it.
TEST_P(TextFloor, TheStories) {
    for (int stage : {2, 3, 4}) {
        const int played[] = {0, 0, 2, 6, 12}, wins[] = {0, 0, 1, 3, 6};
        FloorCheck f(reading(), {{"policy", 1}, {"Intro", 1}, {"Storyline", stage - 2}, {"played_times", played[stage]},
                                 {"total_wins", wins[stage]}, {"total_loses", played[stage] - wins[stage]}});
        f.load(0);
        for (int page = 0; f.shown("storyBackdrop") && page < 4; ++page) {
            f.frames(70);
            f.expectReadable(fmt::format("stage {} story, page {}", stage, page));
            f.press("storyNext");
        }
        EXPECT_FALSE(f.shown("storyBackdrop")) << "the story of stage " << stage << " did not end";
    }
}

// A round of either side: the table with both cards and bubbles, the help, leave and settings panels
// above it, and the result.
TEST_P(TextFloor, TheMatchItsPanelsAndTheResult) {
    for (int scene : {1, 2}) {
        SCOPED_TRACE(scene == 1 ? "the Prisoner's match" : "the Warden's match");
        FloorCheck f(reading(), {{"Education", 1}, {"policy", 1}, {"Intro", 1}});
        f.load(scene);
        gameManager& m = f.manager();
        f.until([&] { return m.eventCard != nullptr && testState(m).flagPlaying; }, 5.0);
        f.frames(60);
        f.expectReadable("the player's move");
        // A finger resting on the event card, then on the hand card at either end: their enlarged copies.
        ASSERT_TRUE(m.eventCard->ruleText);
        f.platform.touches.down(f.platform.screenOf(m.eventCard->transform().position()));
        f.frames(10);
        ASSERT_TRUE(m.eventCard->tmp) << "touching the event card shows its enlarged copy";
        // The copy takes the full face back and keeps the event's own picture, not the template's.
        const eventCard* copied = m.eventCard->tmp->GetComponent<eventCard>();
        ASSERT_TRUE(copied && copied->sprite && m.eventCard->sprite);
        EXPECT_EQ(copied->sprite->sprite, m.eventCard->sprite->sprite) << "the enlarged copy lost the event's picture";
        f.expectReadable("the event card held");
        f.platform.touches.up();
        f.frames(5);
        for (size_t slot : {0u, 5u}) {
            f.platform.touches.down(f.screenOf(m.cardsPlayer[slot]));
            f.frames(10);
            f.expectReadable(fmt::format("the hand card in slot {} held", slot));
            f.platform.touches.up();
            f.frames(5);
        }
        f.playByTouch(1);
        f.until([&] { return m.cardMy && m.cardBot && m.botTextG && m.botTextG->activeInHierarchy(); }, 10.0);
        f.frames(30);
        f.expectReadable("both cards on the table");
        for (const char* button : {"helpButton", "exitButton", "settingsButton"}) {
            f.press(button);
            f.frames(30);
            f.expectReadable(fmt::format("{} pressed", button));
            f.platform.app->pressBack();
            f.frames(10);
        }
        testState(m).hpV = 0;
        m.CheckEndgame();
        f.frames(180);
        f.expectReadable("the result");
    }
}

// The guided first match of either side, panel by panel, the event card held, the bot's answer with the hint
// on the event's rule, and the person step: the person card held, then laid on its point.
TEST_P(TextFloor, TheGuidedMatchsPanels) {
    const Reading r = reading();
    for (int scene : {1, 2}) {
        SCOPED_TRACE(scene == 1 ? "the Prisoner's guided match" : "the Warden's guided match");
        GuideOnPhone f(scene, r.phone, r.locale, r.withTextSize({}));
        ShownTexts texts(f);
        gameManager& m = f.manager();
        reachPersonStep(f, [&](const std::string& step) {
            if (step == "person")
                f.until([&] { return !m.cardBot || eng::nearlyEqual(m.cardBot->transform().position(),
                                                                     m.targetPointBot->transform().position()); },
                        5.0);
            texts.expectReadable(step);
        });
        if (::testing::Test::HasFatalFailure()) return;
        // The person card laid on its point.
        const size_t person = f.slotOf(true);
        ASSERT_LT(person, 6u);
        // A finger resting on it first: its enlarged copy, on the full face with its name.
        f.platform.touches.down(f.screenOf(m.cardsPlayer[person]));
        f.frames(10);
        texts.expectReadable("the person card held");
        f.platform.touches.up();
        f.frames(5);
        f.drag(f.screenOf(m.cardsPlayer[person]), {f.screenOf(m.targetPerson)});
        ASSERT_TRUE(m.cardPersonMy);
        f.frames(30);
        texts.expectReadable("the person on the table");
    }
}

INSTANTIATE_TEST_SUITE_P(PhonesLanguagesAndTextSizes, TextFloor,
                         ::testing::Combine(::testing::ValuesIn(kPhones), ::testing::Values(0, 1),
                                            ::testing::Bool()),
                         [](const auto& info) {
                             return fmt::format("{}{}{}", std::get<0>(info.param).name,
                                                std::get<1>(info.param) == 0 ? "English" : "Russian",
                                                std::get<2>(info.param) ? "LargeText" : "NormalText");
                         });

}  // namespace
}  // namespace game
