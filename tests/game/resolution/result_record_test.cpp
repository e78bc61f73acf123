// What a finished match records: the totals and the statistics in one write that survives a relaunch,
// the result panel's reason and the Warden's progress, the vibration; a replayed guided match records nothing.
#include "match_table.h"

#include "engine/core/settings.h"
#include "engine/services/haptics.h"
#include "engine/services/localization.h"
#include "engine/ui/text.h"
#include "game/onboarding/guided_replay.h"
#include "game/shell/match_statistics.h"
#include "game/shell/stored_keys.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

// The round count goes into the manager's roundsPlayed before the end test, and the longest match
// in the statistics comes from it.
struct Match {
    int scene;  // 1 Prisoner, 2 Warden
    bool win;
    int rounds;
};

// Plays out the end of one match on `settings`'s values, as the match scene would, and stores them back.
void finish(eng::Settings& stored, const Match& match) {
    // Each match gets a new table whose runtime keeps its settings in memory, so the stored values
    // are copied in first and copied back out after the end.
    MatchTable t(match.scene);
    auto& settings = t.runtime.settings();
    for (const auto& [key, value] : stored.all()) settings.SetInt(key, value);
    auto& m = *t.m;
    // The scene was built before the stored values were copied in, so the manager's own totals are
    // set here from those values.
    testState(m).totalWins = settings.GetInt("total_wins", 0);
    testState(m).totalLoses = settings.GetInt("total_loses", 0);
    testState(m).roundsPlayed = match.rounds;
    // True when the match ends on hp, which is a Prisoner's loss or a Warden's win. For {1, true},
    // false == true gives false, so hp stays at 5 and publicity is 20; for {2, true} hp is 0.
    const bool hpGone = (match.scene == 2) == match.win;
    testState(m).hpV = hpGone ? 0.0f : 5.0f;
    testState(m).publicityV = hpGone ? 10.0f : 20.0f;
    m.CheckEndgame();
    // The values are gathered in a batch and handed over by a single store call, not written key
    // by key.
    auto batch = stored.batch();
    for (const auto& [key, value] : settings.all()) batch.set(key, value);
    batch.store();
}

TEST(MatchStatistics, WinsAndLossesOnBothSidesAddUpAcrossARelaunch) {
    const testing_support::ScratchFolder folder;
    const auto file = folder.path / "settings.json";
    {
        // The inner scope destroys this object before the same path is opened again, so the second
        // session can go on only from what reached the file.
        eng::FileSettings first(file, nullptr, game::storedKeyRanges());
        for (const Match& m : {Match{1, true, 14}, Match{1, true, 22}, Match{2, false, 9}, Match{1, true, 11}})
            finish(first, m);
    }
    eng::FileSettings relaunched(file, nullptr, game::storedKeyRanges());
    for (const Match& m : {Match{2, true, 31}, Match{2, true, 12}, Match{1, false, 18}}) finish(relaunched, m);
    // A third object reads the file anew, so the numbers below do not come from values held in
    // memory by the second session.
    eng::FileSettings read(file, nullptr, game::storedKeyRanges());
    const game::MatchStatistics s = game::readStatistics(read);
    EXPECT_EQ(s.played, 7);
    EXPECT_EQ(s.won, 5);
    EXPECT_EQ(s.lost, 2);
    // 5 wins of 7 matches are 71.4 percent, expected here as the whole number 71.
    EXPECT_EQ(s.winRatePercent(), 71);
    EXPECT_EQ(s.prisonerWins, 3);
    EXPECT_EQ(s.prisonerLosses, 1);
    EXPECT_EQ(s.wardenWins, 2);
    EXPECT_EQ(s.wardenLosses, 1);
    EXPECT_EQ(s.streak, 0) << "the last match was lost";
    EXPECT_EQ(s.bestStreak, 3) << "two wins, a loss, then three wins across the relaunch";
    EXPECT_EQ(s.longestMatch, 31);
}

TEST(MatchResult, ThePanelSaysWhichBarEndedItAndHowFarTheWardenIs) {
    struct Case {
        const char* what;
        int scene;
        float hp, publicity;
        int playedBefore, winsBefore;
        const char* reason;
        bool progressShown;
    } cases[] = {
        {"Prisoner wins on publicity", 1, 8, 20, 0, 0, "match.result.publicity", true},
        {"Prisoner loses on health", 1, 0, 12, 3, 1, "match.result.health", true},
        {"Warden wins on health, the side open", 2, 0, 9, 11, 5, "match.result.health", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MatchTable t(c.scene);
        auto& settings = t.runtime.settings();
        settings.SetInt("played_times", c.playedBefore);
        settings.SetInt("total_wins", c.winsBefore);
        auto& m = *t.m;
        // The wins before the match are set both in the settings and in the manager's own total,
        // so that the two agree when the end is counted.
        testState(m).totalWins = c.winsBefore;
        testState(m).hpV = c.hp;
        testState(m).publicityV = c.publicity;
        m.CheckEndgame();
        ASSERT_TRUE(m.resultReason && m.resultProgress);
        EXPECT_EQ(m.resultReason->text, c.reason) << "the key itself: the table's texts are not loaded";
        EXPECT_EQ(m.resultProgress->gameObject().activeSelf(), c.progressShown) << "its text: the next test";
    }
}

// The Warden's side opens at 12 matches or 6 wins, whichever comes first: the panel counts down to both in the
// player's language, each count in its plural form.
TEST(MatchResult, TheWardensProgressCountsInTheLanguagesPluralForms) {
    const char* nbsp = "\u00a0";
    // Between them the cases need three Russian forms of each noun: 1 матч, 2 матча, 8 матчей, and
    // 1 победу, 3 победы, 5 побед. English needs only singular and plural.
    struct Case {
        int playedBefore, winsBefore;
        bool win;
        std::string english, russian;
    } cases[] = {
        {3, 1, false, "8 more matches or 5 more wins", "через 8 матчей или 5 побед"},
        {9, 4, true, "2 more matches or 1 more win", "через 2 матча или 1 победу"},
        {10, 3, false, "1 more match or 3 more wins", "через 1 матч или 3 победы"},
    };
    // The finished match counts too: 9 matches and 4 wins before a win become 10 and 5, which
    // leaves 12 - 10 = 2 matches and 6 - 5 = 1 win.
    for (const Case& c : cases) {
        MatchTable t(1);
        auto& loc = *t.runtime.get<eng::Localization>();
        ASSERT_TRUE(loc.load(std::filesystem::path(THREEBARS_CONTENT_DIR) / "locale"));
        auto& settings = t.runtime.settings();
        settings.SetInt("played_times", c.playedBefore);
        settings.SetInt("total_wins", c.winsBefore);
        auto& m = *t.m;
        testState(m).totalWins = c.winsBefore;
        testState(m).hpV = c.win ? 8.0f : 0.0f;
        testState(m).publicityV = c.win ? 20.0f : 12.0f;
        m.CheckEndgame();
        ASSERT_TRUE(m.resultProgress && m.resultProgress->gameObject().activeSelf());
        for (int i = 0; i < int(loc.availableLocales().size()); ++i) {
            loc.select(i);
            // The panel was filled in the language selected when the match ended, so its details
            // are written again after each change of language.
            m.showResultDetails(!c.win);
            std::string text = m.resultProgress->text;
            // A no-break space takes two bytes in UTF-8, hence the length 2. The expected strings
            // use plain spaces, and the search can start over each time because a replaced one is
            // not found again.
            for (size_t at = text.find(nbsp); at != std::string::npos; at = text.find(nbsp)) text.replace(at, 2, " ");
            const std::string& expected = loc.selectedLocale()->code == "ru" ? c.russian : c.english;
            EXPECT_NE(text.find(expected), std::string::npos) << text;
        }
    }
}

TEST(MatchResult, TheEndVibratesOnlyWhenVibrationIsOn) {
    for (bool on : {false, true}) {
        MatchTable t(1);
        auto haptics = std::make_shared<eng::RecordingHaptics>();
        t.runtime.provide<eng::Haptics>(haptics);
        t.runtime.settings().SetInt("vibration_state", on ? 1 : 0);
        testState(*t.m).publicityV = 20;
        t.m->CheckEndgame();
        EXPECT_EQ(haptics->requests().size(), on ? 1u : 0u) << on;
    }
}

TEST(MatchResult, AReplayedGuidedMatchStoresAndReportsNothing) {
    MatchTable t(1);
    t.runtime.provide(std::make_shared<game::GuidedReplay>(game::GuidedReplay{true}));
    // Taken after the table has written its own Education value, so a difference later can come
    // only from the end of the match.
    const auto before = t.runtime.settings().all();
    testState(*t.m).hpV = 0;
    t.m->CheckEndgame();
    // The match must really have ended with its panel up; otherwise the two checks below would
    // pass simply because nothing had happened.
    EXPECT_TRUE(testState(*t.m).flagEndgame);
    EXPECT_TRUE(t.m->resultImg->activeSelf());
    EXPECT_EQ(t.runtime.settings().all(), before);
    EXPECT_TRUE(t.analytics->events.empty());
}

}  // namespace
