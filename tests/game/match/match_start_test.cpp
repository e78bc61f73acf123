/*
 * Checks the opening moments of a match and its theme music: the stored win and loss counts, the
 * half-second hold, the values on freshly dealt cards, and when the theme starts and how it fades.
 * The tests load a match scene, step its frames, and read the manager's state and the list of
 * sounds the test platform has recorded.
 */
#include "../match_fixture.h"

#include "game/shell/audio.h"

namespace game {
namespace {

// Counts the theme's plays and, if asked, gives the time of the last one; with no play, the
// caller's value stays as it was.
int themePlays(const MatchFixture& f, double* at = nullptr) {
    int n = 0;
    for (const auto& p : f.platform.audio->played())
        if (p.clip == "match_theme") {
            ++n;
            if (at) *at = p.time;
        }
    return n;
}

TEST(MatchStart, ThemeStartsASecondInUnlessMusicIsOff) {
    struct Case {
        std::map<std::string, int> stored;
        bool music;
    };
    // Only a stored 0 silences the theme: a missing key, 1 and 2 all let it play.
    const Case cases[] = {{{{"Education", 1}}, true}, {{{"Education", 1}, {"music_state", 1}}, true},
                          {{{"Education", 1}, {"music_state", 2}}, true}, {{{"Education", 1}, {"music_state", 0}}, false}};
    for (const auto& c : cases) {
        MatchFixture f(c.stored);
        f.load(1);
        // Ninety frames are 1.5 s, enough to pass both the theme's start and the first deals.
        f.frames(90);
        double at = -1;
        ASSERT_EQ(themePlays(f, &at), c.music ? 1 : 0);
        if (c.music) {
            EXPECT_NEAR(at, 1.0 + 1.0 / 60.0, 2.0 / 60.0);
        }
        int deals = 0;
        for (const auto& p : f.platform.audio->played()) deals += p.clip == "deal";
        EXPECT_GT(deals, 0) << "effect sounds play whatever the music setting";
    }
}

TEST(MatchStart, ReadsStoredCountsAndHoldsTheLoopForHalfASecond) {
    MatchFixture f({{"Education", 1}, {"total_wins", 4}, {"total_loses", 2}});
    f.load(2);
    f.frames(1);
    auto& m = f.manager();
    EXPECT_EQ(testState(m).totalWins, 4);
    EXPECT_EQ(testState(m).totalLoses, 2);
    EXPECT_EQ(m.sceneIndex(), 2);
    EXPECT_FALSE(testState(m).flagPlaying);
    f.until([&] { return testState(m).flagPlaying; }, 1.0);
    EXPECT_NEAR(f.runtime.clock().time, 0.5, 2.0 / 60.0);
    // The hold ends before the first pair is dealt, so the hand is still empty here.
    EXPECT_TRUE(m.cardsPlayer.empty());

    MatchFixture fresh(std::map<std::string, int>{});
    fresh.load(1);
    fresh.frames(1);
    EXPECT_EQ(testState(fresh.manager()).totalWins, 0);
    EXPECT_EQ(testState(fresh.manager()).totalLoses, 0);
    EXPECT_TRUE(fresh.tutorial().IsEducation);
    EXPECT_TRUE(fresh.tutorial().IsFirstParty());
}

// On the Warden's side the two catalogues trade places; a card must read its record from the right one from
// the frame it is dealt in (a match stored at the deal keeps what that frame shows).
TEST(MatchStart, ADealtCardShowsItsValuesFromItsFirstFrameOnBothSides) {
    for (int scene : {1, 2}) {
        SCOPED_TRACE(scene);
        MatchFixture f({{"Education", 1}});
        f.load(scene);
        auto& m = f.manager();
        std::map<const game::card*, std::array<int, 3>> firstSeen;
        for (int frame = 0; frame < 120 && m.eventCard == nullptr; ++frame) {
            f.frames(1);
            for (const auto* hand : {&m.cardsPlayer, &m.cardsBot})
                for (const auto& object : *hand) {
                    const game::card* c = object ? object->GetComponent<game::card>() : nullptr;
                    if (!c) continue;
                    const std::array<int, 3> shown{c->hp, c->respect, c->publicity};
                    // emplace keeps the first triple stored for a card, so each later frame is
                    // compared with the frame the card was first seen in.
                    auto [it, isNew] = firstSeen.emplace(c, shown);
                    EXPECT_EQ(it->second, shown) << "a card's values changed a frame after it was dealt";
                }
        }
        // Two hands of six: this also proves that the loop really saw the whole deal.
        EXPECT_EQ(firstSeen.size(), 12u);
    }
}

TEST(MatchAudio, ThemeFadesFromFullToSilentOverAFifthOfASecond) {
    MatchFixture f;
    f.load(1);
    f.frames(90);
    auto* audio = f.manager().audio();
    ASSERT_NE(audio, nullptr);
    // A volume other than 1 shows that the fade resets it as soon as the coroutine starts, before
    // any frame runs.
    audio->gameplayTheme->setVolume(0.3f);
    auto fade = audio->StartCoroutine(audio->FadeOutTheme());
    EXPECT_FLOAT_EQ(audio->gameplayTheme->volume, 1.0f) << "the fade always starts from full volume";
    f.frames(6);  // 0.1 s
    // Half of the 0.2 s fade has passed, so the volume should be near half; the tolerance allows
    // for about one frame either way.
    EXPECT_NEAR(audio->gameplayTheme->volume, 0.5f, 0.1f);
    f.until([&] { return fade.finished(); }, 1.0);
    EXPECT_FLOAT_EQ(audio->gameplayTheme->volume, 0.0f);
    EXPECT_TRUE(audio->gameplayTheme->isPlaying()) << "the fade leaves the source playing";
}

}  // namespace
}  // namespace game
