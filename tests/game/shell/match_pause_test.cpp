// Help and leave hold the match: nothing of it moves or takes a touch while they are open, and once they
// close it goes on exactly as if they had never been opened.
#include "../match_fixture.h"

#include "engine/ui/slider.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace game {
namespace {

// What a player could see change, and where the match's own bookkeeping stands.
std::string snapshot(MatchFixture& f) {
    auto& m = f.manager();
    std::ostringstream s;
    const auto& state = m.state();
    s << state.hpV << ' ' << state.publicityV << ' ' << state.respectV << ' ' << state.flagPlaying << ' ' << state.flag
      << ' ' << state.cardInScene << ' ' << f.tutorial().StepEducation << " bars";
    for (const auto& bar : {m.hp, m.publicity, m.respect, m.respect2})
        if (bar) s << ' ' << bar->value();
    s << " cards";
    for (auto* hand : {&m.cardsPlayer, &m.cardsBot})
        for (const auto& c : *hand)
            if (c) {
                const glm::vec3 p = c->transform().position();
                s << ' ' << p.x << ',' << p.y << ',' << c->transform().localScale.x;
            }
    s << " table " << (m.cardMy ? m.cardMy->id().value_or(-1) : -1) << ' '
      << (m.cardBot ? m.cardBot->id().value_or(-1) : -1);
    return s.str();
}

size_t firstStatSlot(MatchFixture& f) {
    auto& hand = f.manager().cardsPlayer;
    for (size_t i = 0; i < hand.size(); ++i)
        if (hand[i] && hand[i]->GetComponent<card>()) return i;
    return 0;
}

// Plays a card and lets the round run for `intoRound` frames; `pause` then opens a panel for five
// seconds, tries to play another card under it, and closes it. The record lists the state of each frame
// the match ran (the frames it stood still excluded), up to the round's end.
struct RoundRecord {
    std::vector<std::string> frames;
    std::vector<std::string> whilePaused;
};

RoundRecord playARound(const char* openButton, const char* closeButton, bool pause) {
    DealtMatch f;
    RoundRecord run;
    auto* scene = f.runtime.activeScene();
    f.playByTouch(firstStatSlot(f));
    f.frames(150);  // the bot has answered and the bars are on their way
    if (pause) {
        f.tap(scene->Find(openButton));
        EXPECT_TRUE(scene->clock().paused());
        const std::string held = snapshot(f);
        f.afterFrame = [&] { run.whilePaused.push_back(snapshot(f)); };
        f.frames(300);
        f.playByTouch(firstStatSlot(f) == 0 ? 1 : 0);
        f.afterFrame = nullptr;
        for (const auto& frame : run.whilePaused) EXPECT_EQ(frame, held);
        // The tap that closes the panel lands in one frame; the match stands still until it ends.
        f.platform.touches.down(f.screenOf(scene->Find(closeButton)));
        f.frames(1);
        f.platform.touches.up();
        f.frames(1);
        EXPECT_EQ(snapshot(f), held);
    } else {
        // The frames of the opening tap that run whole: the one that puts the finger down and the one whose
        // click opens the panel.
        f.frames(2);
    }
    f.afterFrame = [&] { run.frames.push_back(snapshot(f)); };
    f.until([&] { return f.manager().state().flagPlaying; }, 20.0);
    EXPECT_FALSE(scene->clock().paused());
    return run;
}

TEST(MatchPause, HelpAndLeaveHoldTheRoundAndItResumesExactlyWhereItWas) {
    const RoundRecord plain = playARound(nullptr, nullptr, false);
    ASSERT_GT(plain.frames.size(), 100u);
    for (auto [open, close] : {std::pair{"helpButton", "panelHelp"}, std::pair{"exitButton", "no"}}) {
        SCOPED_TRACE(open);
        const RoundRecord held = playARound(open, close, true);
        ASSERT_FALSE(held.whilePaused.empty());
        EXPECT_EQ(held.frames, plain.frames) << "after the panel the round ran differently";
    }
}

}  // namespace
}  // namespace game
