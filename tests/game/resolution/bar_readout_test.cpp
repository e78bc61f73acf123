// The numbers beside the bars say what the bars show, on every frame of a round; the start values stay as
// marks; respect shows one knob; and the turn cue says whose move it is.
#include "../match_fixture.h"

#include "engine/services/localization.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "game/match/turn_cue.h"
#include "game/resolution/bar_readout.h"
#include "game/rules/turn_phase.h"

#include <cmath>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace game {
namespace {

// Shown or hidden, by name (the scene's own lookup finds only what is shown).
eng::GameObject* named(MatchFixture& f, const std::string& name) {
    for (auto* o : f.runtime.activeScene()->objectsInOrder())
        if (o->name == name) return o;
    ADD_FAILURE() << "no element " << name;
    return nullptr;
}

std::string rounded(float v) { return std::to_string(std::lround(v)); }

// The value the respect bars draw together: the bar for 0 and above while it is shown, else minus the other.
float respectShown(gameManager& m) {
    if (m.respect->gameObject().activeSelf()) return m.respect->value();
    return m.respect2->gameObject().activeSelf() ? -m.respect2->value() : 0.0f;
}

struct Readouts {
    eng::Text* hp;
    eng::Text* publicity;
    eng::Text* respect;
    eng::GameObject* respectKnob;
    eng::GameObject* negativeKnob;
};

Readouts readouts(MatchFixture& f) {
    return {f.manager().hpText.get(), f.manager().publicityText.get(), named(f, "respectText")->GetComponent<eng::Text>(),
            named(f, "respectHandle"), named(f, "respect2BarHandle")};
}

// Plays rounds of a match of each side and looks at every frame: each number is its bar's rounded shown
// value, exactly one respect knob is visible, and once a round has given play back the numbers are the
// match's own values.
TEST(BarNumbers, EqualWhatTheirBarsShowOnEveryFrameOfARound) {
    for (int scene : {1, 2}) {
        SCOPED_TRACE(scene == 1 ? "the Prisoner's match" : "the Warden's match");
        MatchFixture f;
        f.load(scene);
        auto& m = f.manager();
        f.until([&] { return m.eventCard != nullptr && testState(m).flagPlaying; }, 5.0);
        f.frames(60);
        const Readouts r = readouts(f);
        int frames = 0, moving = 0;
        float lastHp = m.hp->value();
        f.afterFrame = [&] {
            ++frames;
            moving += m.hp->value() != lastHp && std::abs(m.hp->value() - std::round(m.hp->value())) > 0.01f;
            lastHp = m.hp->value();
            EXPECT_EQ(r.hp->text, rounded(m.hp->value())) << "frame " << frames;
            EXPECT_EQ(r.publicity->text, rounded(m.publicity->value())) << "frame " << frames;
            EXPECT_EQ(r.respect->text, rounded(respectShown(m))) << "frame " << frames;
            const bool respectKnob = r.respectKnob->activeInHierarchy();
            const bool negativeKnob = r.negativeKnob->activeInHierarchy();
            EXPECT_NE(respectKnob, negativeKnob) << "frame " << frames << ": one respect knob, not "
                                                 << respectKnob + negativeKnob;
        };
        for (int round = 0; round < 4 && !m.state().flagEndgame; ++round) {
            f.playWhenAsked();
            if (m.state().flagEndgame) break;
            SCOPED_TRACE(testing::Message() << "round " << round << " phase " << turnPhaseName(m.turnPhase()));
            f.until([&] { return m.turnPhase() == TurnPhase::resolving || m.state().flagEndgame; }, 20.0);
            f.until([&] { return m.turnPhase() != TurnPhase::resolving || m.state().flagEndgame; }, 20.0);
            if (m.state().flagEndgame) break;
            EXPECT_EQ(r.hp->text, rounded(m.state().hpV)) << "after round " << round;
            EXPECT_EQ(r.publicity->text, rounded(m.state().publicityV)) << "after round " << round;
            EXPECT_EQ(r.respect->text, rounded(m.state().respectV)) << "after round " << round;
        }
        f.afterFrame = nullptr;
        EXPECT_GT(moving, 0) << "no frame caught a bar between two whole numbers: the test saw no animation";
    }
}

TEST(BarNumbers, TheStartValuesStayAsMarksOnTheBars) {
    MatchFixture f({{"Education", 1}, {"played_times", 6}});
    f.load(1);
    f.frames(2);
    auto& m = f.manager();
    const auto& stages = shippedContent()->match.stages;
    for (const auto& [bar, start] : {std::pair{m.hp, stages.hpValues[2]}, std::pair{m.publicity, stages.publicityValues[2]}}) {
        const auto* readout = bar->GetComponent<BarReadout>();
        ASSERT_TRUE(readout && readout->startMark);
        const float n = (float(start) - bar->minValue) / (bar->maxValue - bar->minValue);
        EXPECT_FLOAT_EQ(readout->startMark->anchorMin.x, n) << bar->gameObject().name;
        // The knob sits where the mark is at the start, and the mark stays when the bar moves.
        EXPECT_FLOAT_EQ(bar->handleRect->anchorMin.x, n) << bar->gameObject().name;
        bar->setValue(float(start) - 3.0f);
        EXPECT_FLOAT_EQ(readout->startMark->anchorMin.x, n) << bar->gameObject().name;
        EXPECT_NE(readout->startMark.get(), bar->handleRect.get());
    }
}

// The player's end of respect is marked on the player's own side of the plate: beside the Prisoner's face in
// the Prisoner's match (respect's end +5 is drawn on the left), beside the Warden's in the Warden's (-5, right).
TEST(BarNumbers, ThePlayersEndOfRespectIsMarkedOnTheirSide) {
    for (int scene : {1, 2}) {
        MatchFixture f;
        f.load(scene);
        f.frames(2);
        auto& m = f.manager();
        eng::GameObject* left = named(f, "playerSideLeft");
        eng::GameObject* right = named(f, "playerSideRight");
        ASSERT_TRUE(left && right);
        EXPECT_EQ(left->activeInHierarchy(), scene == 1);
        EXPECT_EQ(right->activeInHierarchy(), scene == 2);
        eng::GameObject* marked = scene == 1 ? left : right;
        // The end a full player's respect reaches, on the screen.
        if (scene == 1) {
            m.respect->setValue(5);
        } else {
            m.respect->gameObject().SetActive(false);
            m.respect2->setValue(5);
        }
        m.respect->gameObject().SetActive(scene == 1);  // as the match shows a full respect of each side
        f.runtime.activeScene()->clock().hold("look");
        f.frames(1);
        auto x = [&](eng::GameObject* o) { return f.platform.screenOf(o->transform().position()).x; };
        const float playerEnd = x(scene == 1 ? m.respectHandle.get() : named(f, "respect2BarHandle"));
        const float centre = x(named(f, "respectFrame"));
        const float tag = x(marked);
        EXPECT_EQ(playerEnd < centre, tag < centre)
            << "the marked side and the player's end of respect differ: end " << playerEnd << ", centre " << centre
            << ", tag " << tag;
    }
}

TEST(TurnPhase, SaysWhoseMoveItIs) {
    struct Case {
        TurnFacts facts;
        TurnPhase phase;
    } cases[] = {
        {{}, TurnPhase::player},
        {{.botDue = true}, TurnPhase::bot},
        {{.botMoving = true}, TurnPhase::bot},
        {{.playerPlayed = true}, TurnPhase::bot},
        {{.botPlayed = true}, TurnPhase::player},
        {{.playerPlayed = true, .botPlayed = true}, TurnPhase::resolving},
        {{.resolving = true}, TurnPhase::resolving},
        {{.resolving = true, .botDue = true}, TurnPhase::resolving},
        {{.matchOver = true, .resolving = true}, TurnPhase::none},
        {{.guided = true}, TurnPhase::none},
    };
    for (const auto& c : cases) EXPECT_EQ(turnPhase(c.facts), c.phase) << turnPhaseName(c.phase);
    EXPECT_STREQ(turnPhaseName(TurnPhase::none), "");
}

// Over a few rounds the cue goes through all three phases in the player's language, and never covers a bar.
TEST(TurnCue, FollowsTheRoundInBothLanguagesAndLeavesTheBarsFree) {
    for (const char* code : {"en", "ru"}) {
        MatchFixture f;
        auto& loc = f.speak(code);
        f.load(1);
        auto& m = f.manager();
        auto* cue = named(f, "turnCue")->GetComponent<eng::Text>();
        std::set<std::string> said;
        // The cue reads the phase during its frame: it says what that frame ends with, or, where a routine
        // changed the match after it read, what the frame before ended with.
        auto textOf = [&](TurnPhase p) {
            return loc.text(p == TurnPhase::player      ? "match.turn.player"
                            : p == TurnPhase::resolving ? "match.turn.resolving"
                                                        : "match.turn.bot");
        };
        TurnPhase before = m.turnPhase();
        uint64_t lastFrame = f.runtime.clock().frameCount;
        f.afterFrame = [&] {
            // A wait looks once before its first frame too; only a frame that ran counts.
            if (f.runtime.clock().frameCount == lastFrame) return;
            lastFrame = f.runtime.clock().frameCount;
            if (cue->gameObject().activeInHierarchy()) {
                said.insert(cue->text);
                EXPECT_TRUE(cue->text == textOf(m.turnPhase()) || cue->text == textOf(before))
                    << code << ": " << cue->text << " after " << turnPhaseName(before) << ", now "
                    << turnPhaseName(m.turnPhase());
            }
            before = m.turnPhase();
        };
        f.until([&] { return m.eventCard != nullptr && testState(m).flagPlaying; }, 5.0);
        for (int round = 0; round < 3 && !m.state().flagEndgame; ++round) {
            f.playWhenAsked();
            if (m.state().flagEndgame) break;
            f.until([&] { return m.turnPhase() == TurnPhase::player || m.state().flagEndgame; }, 20.0);
        }
        f.afterFrame = nullptr;
        EXPECT_EQ(said, (std::set<std::string>{loc.text("match.turn.player"), loc.text("match.turn.bot"),
                                               loc.text("match.turn.resolving")}))
            << code;
        // The cue's rectangle stays clear of the three bars and their numbers.
        auto box = [&](const char* name) {
            auto* rt = named(f, name)->GetComponent<eng::RectTransform>();
            eng::Rect r{glm::vec2(1e9f), glm::vec2(-1e9f)};
            for (const auto& corner : rt->worldCorners()) {
                r.min = glm::min(r.min, f.platform.screenOf(corner));
                r.max = glm::max(r.max, f.platform.screenOf(corner));
            }
            return r;
        };
        const eng::Rect c = box("turnCue");
        for (const char* bar : {"hpBar", "publicityBar", "respectFrame", "hpText", "publicityText", "respectText"}) {
            const eng::Rect b = box(bar);
            EXPECT_TRUE(c.max.y < b.min.y || c.min.y > b.max.y || c.max.x < b.min.x || c.min.x > b.max.x)
                << "the turn cue covers " << bar;
        }
    }
}

double luminance(glm::vec3 c) {
    auto lin = [](double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
    return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}

double contrast(glm::vec3 a, glm::vec3 b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The fill colours of a card frame's three value boxes (the rectangles stroked in the bars' colours).
std::vector<glm::vec3> valueBoxColours(const std::string& frame) {
    std::ifstream in(std::string(THREEBARS_CONTENT_DIR) + "/art/cards/" + frame);
    std::stringstream text;
    text << in.rdbuf();
    const std::string svg = text.str();
    const std::regex box(R"re(<rect[^>]*fill="#([0-9a-fA-F]{6})"[^>]*stroke="#(e2463b|8d5bd8|f6c431)")re");
    std::vector<glm::vec3> out;
    for (std::sregex_iterator it(svg.begin(), svg.end(), box), end; it != end; ++it) {
        const unsigned v = std::stoul((*it)[1].str(), nullptr, 16);
        out.push_back(glm::vec3((v >> 16) & 255, (v >> 8) & 255, v & 255) / 255.0f);
    }
    return out;
}

// A changed or boosted value reads on its box at 4.5:1 at least, looks unlike respect's purple, and carries an
// arrow (a cue that is not colour) when its number moved; an unchanged one is neutral.
TEST(CardValues, ChangedValuesReadOnTheirBoxesAndCarryAnArrow) {
    DealtMatch f;
    card& c = f.handCard(1);
    for (const char* frame : {"frame.svg", "frame_hand.svg"}) {  // the full face and the hand face
        const auto boxes = valueBoxColours(frame);
        ASSERT_EQ(boxes.size(), 3u) << "the card frame's value boxes were not found in art/cards/" << frame;
        for (const glm::vec3 box : boxes) {
            EXPECT_GE(contrast(glm::vec3(c.boostColor), box), 4.5) << frame;
            EXPECT_GE(contrast(glm::vec3(c.defaultColor), box), 4.5) << frame;
        }
    }
    const glm::vec3 respectPurple = glm::vec3(0x8d, 0x5b, 0xd8) / 255.0f;  // the respect box's stroke
    EXPECT_GT(glm::length(glm::vec3(c.boostColor) - respectPurple), 0.5f);

    c.showValue(c.hpText, 4, 2, true);
    EXPECT_EQ(c.hpText->text, "4\u25B2");
    EXPECT_EQ(c.hpText->color, c.boostColor);
    EXPECT_TRUE(c.hpText->bold);
    c.showValue(c.hpText, -4, -2, true);
    EXPECT_EQ(c.hpText->text, "-4\u25BC");
    c.showValue(c.hpText, 3, 3, false);
    EXPECT_EQ(c.hpText->text, "3");
    EXPECT_EQ(c.hpText->color, c.defaultColor);
}

}  // namespace
}  // namespace game
