// The match screen on phones from 9:16 to 9:21 with a notch: every part sits inside the safe area, none
// covers another, in the order a player reads it from the top (bars, the bot's hand, the table, the
// player's hand).
#include "../match_fixture.h"
#include "../phone_shapes.h"

#include "engine/ui/rect_transform.h"
#include "engine/ui/text_layout.h"
#include "game/cards/person_card.h"
#include "game/match/turn_cue.h"
#include "game/shell/screen_fit.h"

#include <fmt/format.h>

#include <algorithm>
#include <functional>

namespace game {
namespace {

struct LayoutMatch : MatchFixture {
    LayoutMatch(int scene, const Phone& phone, const std::string& language = "", bool largeText = false)
        : MatchFixture({{"Education", 1}, {"text_size", largeText ? 1 : 0}}, 7, phoneScreen(phone)) {
        if (!language.empty()) speak(language);
        load(scene);
        until([this] { return manager().eventCard != nullptr && testState(manager()).flagPlaying; }, 5.0);
        frames(60);  // the cards' flights end
    }
    // The element's rectangle on the screen, in pixels.
    eng::Rect box(const eng::GameObject& o) {
        auto* rt = o.GetComponent<eng::RectTransform>();
        EXPECT_TRUE(rt) << o.name;
        eng::Rect r{glm::vec2(1e9f), glm::vec2(-1e9f)};
        if (!rt) return r;
        for (const auto& corner : rt->worldCorners()) {
            glm::vec2 s = platform.screenOf(corner);
            r.min = glm::min(r.min, s);
            r.max = glm::max(r.max, s);
        }
        return r;
    }
    // A hand card as it is drawn: on its hand face its frame is taller than the rectangle it is touched by.
    eng::Rect drawnCard(const eng::GameObject& cardObject) {
        for (const auto& child : cardObject.transform().children())
            if (child && child->name == "handFrame" && child->activeSelf()) return box(*child);
        return box(cardObject);
    }
    // Shown or hidden, by name.
    eng::Rect box(const std::string& name) {
        for (auto* o : runtime.activeScene()->objectsInOrder())
            if (o->name == name) return box(*o);
        ADD_FAILURE() << "no element " << name;
        return {};
    }
    // The element and what is shown on it.
    eng::Rect boxWithChildren(const eng::GameObject& o) {
        eng::Rect r = box(o);
        for (const auto& child : o.transform().children())
            if (child && child->activeSelf() && child->GetComponent<eng::RectTransform>()) {
                const eng::Rect c = boxWithChildren(*child);
                r.min = glm::min(r.min, c.min);
                r.max = glm::max(r.max, c.max);
            }
        return r;
    }
};

// Runs a check on a fresh match in each language at each text size (the Russian texts run longer, large
// text grows them): check(match, large).
template <class Check>
void inEachLanguageAndTextSize(int scene, const Phone& phone, Check check) {
    for (const char* language : {"en", "ru"})
        for (bool large : {false, true}) {
            SCOPED_TRACE(fmt::format("{}, {} text", language, large ? "large" : "normal"));
            LayoutMatch f(scene, phone, language, large);
            check(f, large);
        }
}

class MatchLayout : public ::testing::TestWithParam<std::tuple<int, Phone>> {};

TEST_P(MatchLayout, PartsSitInsideTheSafeAreaApartAndInReadingOrder) {
    const auto& [scene, phone] = GetParam();
    LayoutMatch f(scene, phone);
    auto& m = f.manager();
    const eng::Rect safe = f.platform.screen.safeArea;

    std::vector<std::pair<std::string, eng::Rect>> parts;
    for (const char* name : {"hpBar", "publicityBar", "respectBar", "respect2Bar", "hpLabel", "publicityLabel",
                             "respectLabel", "hpText", "publicityText", "respectText", "turnCue", "hpChange", "publicityChange", "respectChange",
                             "exitButton", "helpButton", "settingsButton", "chiefFace", "henchmanFace", "x2MyHome", "x2BotHome",
                             "botBubble", "playerBubble", "pointBot", "pointPlayer", "targetEvent", "PersonPiont",
                             "targetBotPerson"})
        parts.emplace_back(name, f.box(name));
    for (size_t i = 0; i < 6; ++i) {
        parts.emplace_back(fmt::format("the player's card {}", i), f.drawnCard(*m.cardsPlayer[i]));
        parts.emplace_back(fmt::format("the bot's card {}", i), f.box(*m.cardsBot[i]));
    }
    const eng::Rect eventCard = f.box(m.eventCard->gameObject());
    EXPECT_TRUE(inside(eventCard, f.box("targetEvent"))) << "the event card " << show(eventCard) << " is not on its point";
    for (const auto& [name, r] : parts)
        EXPECT_TRUE(inside(r, safe)) << name << " " << show(r) << " leaves " << show(safe);
    // Everything a player sees in the middle of a round at once: no part covers another. The hand cards and
    // the event card lie on their points, so each point is checked against the others through its card.
    for (size_t i = 0; i < parts.size(); ++i)
        for (size_t j = i + 1; j < parts.size(); ++j)
            EXPECT_FALSE(overlap(parts[i].second, parts[j].second))
                << parts[i].first << " " << show(parts[i].second) << " overlaps " << parts[j].first << " "
                << show(parts[j].second);

    // Screen y grows upwards.
    auto top = [&](const std::string& n) { return f.box(n).max.y; };
    auto bottom = [&](const std::string& n) { return f.box(n).min.y; };
    float botHandBottom = 1e9f, playerHandTop = -1e9f;
    for (size_t i = 0; i < 6; ++i) {
        botHandBottom = std::min(botHandBottom, f.box(*m.cardsBot[i]).min.y);
        playerHandTop = std::max(playerHandTop, f.drawnCard(*m.cardsPlayer[i]).max.y);
    }
    for (const char* bar : {"hpBar", "publicityBar", "respectBar"})
        EXPECT_GT(bottom(bar), f.box(*m.cardsBot[0]).max.y) << bar << " is not above the bot's hand";
    EXPECT_GT(botHandBottom, top("pointBot")) << "the bot's hand is not above its table point";
    EXPECT_GT(bottom("pointBot"), top("pointPlayer")) << "the bot's table point is not above the player's";
    EXPECT_GT(bottom("pointPlayer"), playerHandTop) << "the player's table point is not above the player's hand";
    // A tall phone's extra height goes to the table: no band between the parts is left empty much wider
    // than on the reference (81 and 101 px there).
    EXPECT_LT(botHandBottom - top("pointBot"), 110.0f) << "empty band between the bot's hand and the table";
    EXPECT_LT(bottom("pointPlayer") - top("turnCue"), 110.0f) << "empty band between the table and the turn cue";

    // Down the middle of the screen, from the bars to the hand, the parts follow each other without an empty
    // band much wider than the reference's widest (101 px, table to cue): on a tall phone the height goes
    // into the table, not between its cards.
    const float middle = (safe.min.x + safe.max.x) / 2;
    std::vector<std::pair<float, float>> column;  // top, bottom
    for (const auto& [name, r] : parts)
        if (r.min.x < middle + 100 && r.max.x > middle - 100) column.emplace_back(r.max.y, r.min.y);
    std::sort(column.begin(), column.end(), std::greater<>());
    ASSERT_FALSE(column.empty());
    float reached = column.front().second;
    for (const auto& [partTop, partBottom] : column) {
        EXPECT_LT(reached - partTop, 110.0f) << "empty band in the middle of the screen from y " << partTop
                                             << " to " << reached;
        reached = std::min(reached, partBottom);
    }
}

// The height in screen pixels at which a label draws its text (the headless metric fits it to its box).
float drawnTextPixels(LayoutMatch& f, const eng::Text& label) {
    auto* rt = label.gameObject().GetComponent<eng::RectTransform>();
    if (!rt) return 0;
    const eng::Rect local = rt->rect();
    const eng::Rect onScreen = f.box(label.gameObject());
    const float pixelsPerUnit = (onScreen.max.y - onScreen.min.y) / (local.max.y - local.min.y);
    return eng::layoutText(label, local, eng::FixedTextMetrics{}, eng::textScaleOf(label.gameObject())).fontSize *
           pixelsPerUnit;
}

// Both cards of a round face up on the table: the bot's draws its values as large as the player's.
TEST_P(MatchLayout, TheBotsTableCardDrawsItsValuesLikeThePlayers) {
    const auto& [scene, phone] = GetParam();
    LayoutMatch f(scene, phone);
    f.playByTouch(1);
    auto& m = f.manager();
    f.until([&] { return m.cardMy && m.cardBot; }, 10.0);
    f.frames(30);
    for (auto values : {&card::hpText, &card::respectText, &card::publicityText}) {
        const float player = drawnTextPixels(f, *(m.cardMy.get()->*values));
        const float bot = drawnTextPixels(f, *(m.cardBot.get()->*values));
        EXPECT_GT(player, 20.0f);
        EXPECT_NEAR(bot, player, 0.5f) << "the bot's value is drawn at " << bot << " px, the player's at " << player;
    }
}

// The hand cards read at a glance on a phone: on every stat card in the hand the three values and the
// level are drawn at least 36 px tall at 1080 wide, in both languages and at both text sizes (the text of
// the level included, which is longer in Russian).
TEST_P(MatchLayout, HandCardValuesAndLevelAreDrawnAtLeast36PixelsTall) {
    const auto& [scene, phone] = GetParam();
    inEachLanguageAndTextSize(scene, phone, [&](LayoutMatch& f, bool large) {
        auto& m = f.manager();
        int stat = 0;
        for (size_t i = 0; i < 6; ++i) {
            auto* c = m.cardsPlayer[i] ? m.cardsPlayer[i]->GetComponent<card>() : nullptr;
            if (!c) continue;  // a person card
            ++stat;
            EXPECT_EQ(eng::textScaleOf(c->gameObject()) > 1.0f, large);
            for (auto label : {&card::hpText, &card::respectText, &card::publicityText, &card::levelText}) {
                const eng::Text& t = *(c->*label);
                EXPECT_GE(drawnTextPixels(f, t), 36.0f)
                    << "slot " << i << ": \"" << t.text << "\" is drawn at " << drawnTextPixels(f, t) << " px";
            }
        }
        EXPECT_GE(stat, 3) << "too few stat cards in the hand to judge";
    });
}

// The screen rectangle the label's words are drawn in, as the text metrics lay them out.
eng::Rect drawnWords(LayoutMatch& f, const eng::Text& label) {
    auto* rt = label.gameObject().GetComponent<eng::RectTransform>();
    const auto laid = eng::layoutText(label, rt->rect(), *f.platform.metrics, eng::textScaleOf(label.gameObject()));
    eng::Rect r{glm::vec2(1e9f), glm::vec2(-1e9f)};
    const glm::mat4 toWorld = label.gameObject().transform().localToWorld();
    for (const auto& piece : laid.pieces)
        for (glm::vec2 corner : {piece.box.min, piece.box.max}) {
            const glm::vec2 s = f.platform.screenOf(glm::vec3(toWorld * glm::vec4(corner, 0.0f, 1.0f)));
            r.min = glm::min(r.min, s);
            r.max = glm::max(r.max, s);
        }
    return r;
}

// A finger resting on a hand card shows its enlarged copy whole, inside the safe area, still above the hand,
// clear of the bars, of the event card's rule and of the turn cue's words, so all read at once: every slot
// (stat and person cards), both languages, both text sizes (the Russian rules run a line longer).
TEST_P(MatchLayout, TheEnlargedCopyOfAHeldCardStaysInsideTheSafeAreaAndOffTheEventsRuleAndTheCue) {
    const auto& [scene, phone] = GetParam();
    inEachLanguageAndTextSize(scene, phone, [&](LayoutMatch& f, bool) {
        auto& m = f.manager();
        const eng::Rect safe = f.platform.screen.safeArea;
        ASSERT_TRUE(m.eventCard && m.eventCard->ruleText);
        const eng::Rect rule = f.box(m.eventCard->ruleText->gameObject());
        const auto* cue = m.GetComponent<TurnCue>();
        ASSERT_TRUE(cue && cue->label && cue->label->gameObject().activeInHierarchy()) << "no turn cue shown";
        const eng::Rect words = drawnWords(f, *cue->label);
        ASSERT_GT(words.max.x - words.min.x, 50.0f) << "the cue says \"" << cue->label->text << "\"";
        for (size_t slot = 0; slot < 6; ++slot) {
            SCOPED_TRACE(fmt::format("slot {}", slot));
            eng::GameObject& held = *m.cardsPlayer[slot];
            auto heldCopy = [&]() -> eng::GameObject* {
                if (auto* c = held.GetComponent<card>()) return c->tmp.get();
                if (auto* p = held.GetComponent<personCard>()) return p->tmp.get();
                return nullptr;
            };
            f.platform.touches.down(f.platform.screenOf(held.transform().position()));
            f.frames(1);
            ASSERT_TRUE(heldCopy()) << "no enlarged copy";
            const eng::Rect copy = f.box(*heldCopy());
            EXPECT_TRUE(inside(copy, safe)) << show(copy) << " leaves " << show(safe);
            EXPECT_GT(copy.min.y, f.box(held).max.y - 1) << "the copy sits above the hand";
            EXPECT_FALSE(overlap(copy, rule)) << "the copy " << show(copy) << " hides the event's rule " << show(rule);
            EXPECT_FALSE(overlap(copy, words)) << "the copy " << show(copy) << " hides the turn cue " << show(words);
            for (const char* bar : {"hpBar", "publicityBar", "respectFrame"})
                EXPECT_FALSE(overlap(copy, f.box(bar))) << "the copy " << show(copy) << " covers " << bar;
            f.platform.touches.up();
            f.frames(2);
        }
    });
}

// The hand fills the width the screen gives six cards (a wider card would touch its neighbour or leave the
// safe area), and each card takes the finger on all of the card that is drawn, its slot under it; the lift
// zone starts at the cards' top edge, and the turn cue sits between the hand and the table, in both
// languages and at both text sizes.
TEST_P(MatchLayout, TheHandFillsItsRoomAndIsTouchedWhereItIsDrawn) {
    const auto& [scene, phone] = GetParam();
    inEachLanguageAndTextSize(scene, phone, [&](LayoutMatch& f, bool) {
        auto& m = f.manager();
        const eng::Rect safe = f.platform.screen.safeArea;
        std::vector<eng::Rect> cards;
        for (size_t i = 0; i < 6; ++i) {
            SCOPED_TRACE(fmt::format("slot {}", i));
            const eng::Rect touched = f.box(*m.cardsPlayer[i]);
            cards.push_back(touched);
            if (m.cardsPlayer[i]->GetComponent<card>()) {
                const eng::Rect drawn = f.drawnCard(*m.cardsPlayer[i]);
                EXPECT_TRUE(inside(drawn, touched) && inside(touched, drawn))
                    << "touched by " << show(touched) << ", drawn " << show(drawn);
                EXPECT_TRUE(inside(touched, f.box(*m.Mycards[i])) && inside(f.box(*m.Mycards[i]), touched))
                    << "the card " << show(touched) << " is not its slot " << show(f.box(*m.Mycards[i]));
            }
            EXPECT_GE(touched.max.x - touched.min.x, 130.0f) << show(touched);
            EXPECT_GE(touched.max.y - touched.min.y, 130.0f) << show(touched);
        }
        EXPECT_LE(cards.front().min.x - safe.min.x, 16.0f) << "room left of the hand " << show(cards.front());
        EXPECT_LE(safe.max.x - cards.back().max.x, 16.0f) << "room right of the hand " << show(cards.back());
        float handTop = -1e9f;
        for (size_t i = 0; i < 6; ++i) {
            handTop = std::max(handTop, cards[i].max.y);
            if (i == 0) continue;
            const float gap = cards[i].min.x - cards[i - 1].max.x;
            EXPECT_GE(gap, 2.0f) << "slots " << i - 1 << " and " << i << " touch";
            EXPECT_LE(gap, 12.0f) << "room between slots " << i - 1 << " and " << i;
        }
        const eng::Rect lift = f.box("liftZone");
        EXPECT_NEAR(lift.min.y, handTop, 1.0f) << "the lift zone " << show(lift) << " does not start at the hand's top";
        const eng::Rect cue = f.box("turnCue");
        EXPECT_GT(cue.min.y, handTop) << "the turn cue " << show(cue) << " is not above the hand";
        EXPECT_LT(cue.max.y, f.box("pointPlayer").min.y) << "the turn cue " << show(cue) << " is not below the table";
    });
}

// A finger on a hand card's top or bottom edge, where its frame is drawn taller than the card it was
// before, still takes that card: its enlarged copy shows.
TEST_P(MatchLayout, AFingerOnTheEdgeOfAHandCardTakesIt) {
    const auto& [scene, phone] = GetParam();
    LayoutMatch f(scene, phone);
    auto& m = f.manager();
    for (size_t slot : {0u, 3u, 5u}) {
        card* held = m.cardsPlayer[slot]->GetComponent<card>();
        if (!held) continue;  // a person card
        const eng::Rect drawn = f.drawnCard(held->gameObject());
        const float x = (drawn.min.x + drawn.max.x) / 2;
        for (float y : {drawn.max.y - 6, drawn.min.y + 6}) {
            SCOPED_TRACE(fmt::format("slot {}, y {:.0f} in {}", slot, y, show(drawn)));
            f.platform.touches.down({x, y});
            f.frames(1);
            EXPECT_TRUE(held->tmp) << "the card did not take the finger";
            f.platform.touches.up();
            f.frames(2);
        }
    }
}

// A dealt card's flight ends on its slot on every screen; one still "being dealt" never goes home when
// dropped short of the table.
TEST_P(MatchLayout, DealtHandCardsLandOnTheirSlots) {
    const auto& [scene, phone] = GetParam();
    LayoutMatch f(scene, phone);
    auto& m = f.manager();
    for (size_t i = 0; i < 6; ++i) {
        ASSERT_TRUE(m.cardsPlayer[i]);
        auto* c = m.cardsPlayer[i]->GetComponent<card>();
        ASSERT_TRUE(c);
        EXPECT_FALSE(c->flagBeingDealt || c->flagGoingToStart) << "the player's card " << i << " is still flying";
        EXPECT_TRUE(eng::nearlyEqual(m.cardsPlayer[i]->transform().position(), m.Mycards[i]->transform().position()))
            << "the player's card " << i << " is off its slot";
    }
}

// The bot's move, frame by frame, over rounds in which either side moves first: the card it plays (a stat
// or a person card) never covers a bar, its knob, its icon or its numbers, on its way to the table or there.
TEST_P(MatchLayout, TheBotsCardNeverCoversABarWhileItPlays) {
    const auto& [scene, phone] = GetParam();
    LayoutMatch f(scene, phone);
    auto& m = f.manager();
    std::vector<std::pair<std::string, eng::Rect>> bars;
    for (const char* name : {"hpBar", "publicityBar", "respectFrame", "respectBar", "respect2Bar"})
        for (auto* o : f.runtime.activeScene()->objectsInOrder())
            if (o->name == name) bars.emplace_back(name, f.boxWithChildren(*o));
    for (const char* name : {"hpLabel", "publicityLabel", "respectLabel", "hpText", "publicityText", "respectText",
                             "hpChange", "publicityChange", "respectChange"})
        bars.emplace_back(name, f.box(name));
    int frame = 0, flying = 0, plays = 0;
    eng::GameObject* last = nullptr;
    f.afterFrame = [&] {
        ++frame;
        eng::GameObject* played = m.tmpBotPlay.get();
        if (!played || !played->activeInHierarchy()) return;
        if (played != last) ++plays, last = played;
        flying += !eng::nearlyEqual(played->transform().position(), played->transform().parent()->transform().position());
        const eng::Rect card = f.box(*played);  // the icons flying from it to the bars are not the card
        for (const auto& [name, r] : bars)
            EXPECT_FALSE(overlap(card, r)) << "frame " << frame << ": the bot's card " << show(card) << " covers "
                                           << name << " " << show(r);
    };
    for (int round = 0; round < 6 && !m.state().flagEndgame; ++round) f.playWhenAsked();
    f.afterFrame = nullptr;
    EXPECT_GE(plays, 3) << "the bot played too few cards for the test to mean much";
    EXPECT_GT(flying, 0) << "no frame caught the bot's card on its way";
}

INSTANTIATE_TEST_SUITE_P(BothSidesBothPhones, MatchLayout,
                         ::testing::Combine(::testing::Values(1, 2), ::testing::ValuesIn(kPhones)),
                         [](const auto& info) {
                             return fmt::format("Scene{}{}", std::get<0>(info.param), std::get<1>(info.param).name);
                         });

}  // namespace
}  // namespace game

namespace game {
namespace {

// A window resized between shapes lays the table out for the shape it has now, there and back.
TEST(MatchScreen, TheTableTakesTheTallPositionsAndSizeOnlyWhileTheScreenIsTall) {
    LayoutMatch f(1, kPhones[1]);
    // Pixels from the table's middle to the point's; the canvas is 1080 units wide on both shapes.
    auto pointBotAbove = [&] {
        const eng::Rect table = f.box("tableArea"), point = f.box("pointBot");
        return (point.min.y + point.max.y) / 2 - (table.min.y + table.max.y) / 2;
    };
    // The table's height, which reaches the spread points on the tall shape.
    auto tableHeight = [&] { return f.box("tableArea").max.y - f.box("tableArea").min.y; };
    const float tall = pointBotAbove(), tallTable = tableHeight();
    f.platform.screen = phoneScreen(kPhones[0]);
    f.frames(2);
    const float reference = pointBotAbove(), referenceTable = tableHeight();
    f.platform.screen = phoneScreen(kPhones[1]);
    f.frames(2);
    EXPECT_NEAR(reference, 235.0f, 0.5f) << "the reference keeps the position it was drawn with";
    EXPECT_NEAR(referenceTable, 1100.0f, 0.5f) << "the reference keeps the table's size";
    EXPECT_GT(tall, reference + 100.0f) << "the tall phone spreads the table";
    EXPECT_GT(tallTable, referenceTable + 200.0f) << "the tall phone's table does not reach its spread points";
    EXPECT_NEAR(pointBotAbove(), tall, 0.5f) << "back on the tall shape";
    EXPECT_NEAR(tableHeight(), tallTable, 0.5f) << "back on the tall shape";
}

// Element names repeat ("text" under every guide box): an element takes its own size on either shape, not
// the size of another of its name. Here panel 8's text is given a size of its own on a tall screen; the hint
// beside the event card has a text of that name too.
TEST(MatchScreen, AnElementKeepsItsOwnSizeBesideAnotherOfItsNameWithATallOne) {
    auto content = std::make_shared<GameContent>(*shippedContent());
    std::function<LayoutNode*(LayoutNode&, const std::string&)> named = [&](LayoutNode& n, const std::string& name) {
        if (n.name == name) return &n;
        for (auto& child : n.children)
            if (auto* found = named(child, name)) return found;
        return static_cast<LayoutNode*>(nullptr);
    };
    LayoutNode *panel8 = nullptr, *hint = nullptr;
    for (auto& canvas : content->matchLayout.canvases) {
        if (!panel8) panel8 = named(canvas.root, "tutorialPanel8");
        if (!hint) hint = named(canvas.root, "tutorialPanel4_1");
    }
    ASSERT_TRUE(panel8 && hint && !panel8->children.empty() && hint->children.size() == 1);
    ASSERT_EQ(panel8->children[0].name, "text");
    ASSERT_EQ(hint->children[0].name, "text");
    panel8->children[0].tallSize = glm::vec2(920, 170);
    const glm::vec2 hintText = hint->children[0].size;
    for (const auto& phone : kPhones) {
        SCOPED_TRACE(phone.name);
        MatchFixture f({{"Education", 1}}, 7, phoneScreen(phone), content);
        f.load(1);
        f.frames(5);
        const eng::GameObject* hintObject = nullptr;  // hidden until the guide shows it
        for (auto* o : f.runtime.activeScene()->objectsInOrder())
            if (o->name == "tutorialPanel4_1") hintObject = o;
        ASSERT_TRUE(hintObject && !hintObject->transform().children().empty());
        auto* text = hintObject->transform().children()[0]->GetComponent<eng::RectTransform>();
        ASSERT_TRUE(text);
        EXPECT_EQ(text->sizeDelta.x, hintText.x);
        EXPECT_EQ(text->sizeDelta.y, hintText.y);
    }
}

// The table takes a card wherever its point is drawn, on both shapes: dropped near the point's lower edge
// (the edge a tall phone's spread table pushes furthest out), the card is played.
TEST_P(MatchLayout, ACardDroppedOnTheLowerEdgeOfItsPointIsPlayed) {
    const auto& [scene, phone] = GetParam();
    LayoutMatch f(scene, phone);
    auto& m = f.manager();
    const int slot = f.restingStatSlot();
    ASSERT_GE(slot, 0);
    const eng::Rect point = f.box("pointPlayer");
    const glm::vec2 from = f.screenOf(m.cardsPlayer[size_t(slot)]);
    const glm::vec2 lift{from.x, f.screenOf(f.runtime.activeScene()->Find("liftZone")).y};
    f.drag(from, {lift, {(point.min.x + point.max.x) / 2, point.min.y + 15}});
    f.until([&] { return m.cardMy != nullptr; }, 5.0);
    EXPECT_TRUE(m.cardMy) << "a card dropped 15 px inside the point " << show(point) << " was not played";
}

TEST(ScreenFit, OnlyASafeAreaClearlyTallerThan16To9IsTall) {
    const struct {
        glm::vec2 size;
        glm::vec4 insets;  // top, bottom, left, right
        bool tall;
    } cases[] = {
        {{1080, 1920}, {0, 0, 0, 0}, false},    // the reference
        {{1080, 2000}, {60, 0, 0, 0}, false},   // 16:9 left by a notch
        {{720, 1280}, {0, 0, 0, 0}, false},     // the reference's shape, smaller
        {{1080, 2160}, {0, 0, 0, 0}, true},     // 9:18
        {{1080, 2400}, {110, 60, 0, 0}, true},  // the tall phone
        {{1920, 1080}, {0, 0, 0, 0}, false},    // a landscape window
        {{0, 0}, {0, 0, 0, 0}, false},          // no screen yet
    };
    for (const auto& c : cases)
        EXPECT_EQ(isTallSafeArea(phoneScreen({"case", c.size, c.insets})), c.tall)
            << c.size.x << "x" << c.size.y << " less " << c.insets.x << " and " << c.insets.y;
}

TEST(MatchScreen, TheEventCardReadsItsRuleInThePlayersLanguage) {
    for (int locale : {0, 1}) {
        MatchFixture f;
        ASSERT_TRUE(f.platform.loadContent(THREEBARS_CONTENT_DIR));
        ASSERT_TRUE(f.platform.localization->select(locale));
        f.load(1);
        f.until([&] { return f.manager().eventCard != nullptr; }, 5.0);
        eventCard& e = *f.manager().eventCard;
        ASSERT_TRUE(e.ruleText);
        const std::string& key = e.cards.at(size_t(e.cardId)).text;
        EXPECT_EQ(e.ruleText->text, f.platform.localization->text(key)) << "locale " << locale;
        EXPECT_NE(e.ruleText->text, key) << "locale " << locale;
    }
}

}  // namespace
}  // namespace game
