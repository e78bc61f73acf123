/*
 * Checks the path from a JSON recipe to audible samples and on to a whole bank of sounds. Recipes
 * are parsed into notes timed in seconds, and these are synthesised into 16-bit samples whose
 * length, edges, loop seam and pitch are measured. Faulty recipes must give a message that says
 * where the fault lies. The bank tests write a file, load it and look at both the sounds kept and
 * the captured log, which they clear before loading.
 */
#include "engine/audio/synth.h"
#include "engine/core/log.h"

#include "engine/core/content_limits.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

using nlohmann::json;

// For recipes expected to be valid. If one is refused, the test is marked as failed and goes on
// with an empty recipe, rather than reading an optional that holds nothing.
eng::SoundRecipe parse(const json& j) {
    std::string error;
    auto recipe = eng::parseSoundRecipe(j, error);
    EXPECT_TRUE(recipe) << error;
    return recipe.value_or(eng::SoundRecipe{});
}

// The 16-bit samples are promoted to int before the subtraction, so even a jump from -32768 to
// 32767 doesn't overflow. Fewer than two samples give 0.
int largestStep(const std::vector<int16_t>& s) {
    int step = 0;
    for (std::size_t i = 1; i < s.size(); ++i) step = std::max(step, std::abs(s[i] - s[i - 1]));
    return step;
}

TEST(Synth, ClipLengthFollowsTheRecipe) {
    const json effect = {{"notes", {{{"pitch", "A4"}, {"start", 0.1}, {"duration", 0.25}},
                                    {{"wave", "noise"}, {"duration", 0.05}}}}};
    // The note that ends last sets the length: 0.1 + 0.25 = 0.35 s, against 0.05 s for the noise.
    // Adding 0.5 rounds to the nearest sample, here 15435.
    EXPECT_EQ(eng::synthesize("e", parse(effect)).samples.size(), std::size_t(0.35 * 44100 + 0.5));

    // 2 bars of 3 beats at 90 beats a minute: 4 seconds, whatever the notes do.
    const json music = {{"tempo", 90}, {"beatsPerBar", 3}, {"bars", {json::array({{{"pitch", "C4"}, {"beat", 0}, {"beats", 5}}}), json::array()}}};
    // The note of 5 beats outlasts its bar of 3, and the second bar is empty; neither changes the
    // length, which the bars alone decide.
    const auto clip = eng::synthesize("m", parse(music));
    EXPECT_EQ(clip.samples.size(), std::size_t(4 * 44100));
    EXPECT_EQ(clip.sampleRate, 44100);
}

TEST(Synth, NotesRiseFromAndFallBackToSilence) {
    const json effect = {{"notes", {{{"wave", "square"}, {"pitch", 300}, {"duration", 0.2}, {"volume", 1.0},
                                     {"attack", 0}, {"decay", 0}, {"sustain", 1}, {"release", 0.01}}}}};
    const auto clip = eng::synthesize("e", parse(effect));
    ASSERT_FALSE(clip.samples.empty());
    EXPECT_EQ(clip.samples.front(), 0);  // even with no attack asked for, the note ramps up
    // 32767 / 50 is 655, so the last sample lies within about 2% of full scale from silence and
    // ends without a click.
    EXPECT_LT(std::abs(clip.samples.back()), 32767 / 50);
    const auto loudest = *std::max_element(clip.samples.begin(), clip.samples.end());
    EXPECT_GT(loudest, 30000) << "a full-volume square reaches near full scale but never clips";
}

TEST(Synth, LoopSeamIsNoWorseThanAnyStepInside) {
    // A tone held across the loop's end and a hiss starting at the very last beat: both must wrap round.
    const json music = {{"tempo", 120},
                        {"bars", {json::array({{{"wave", "sine"}, {"pitch", 333}, {"beat", 2.7}, {"beats", 2.6}, {"volume", 0.8}},
                                               {{"wave", "noise"}, {"beat", 3.9}, {"beats", 0.5}, {"volume", 0.2}, {"lowpass", 900}}})}}};
    // At 120 beats a minute the bar of 4 beats lasts 2 s. The tone runs to beat 2.7 + 2.6 = 5.3
    // and the hiss to 4.4, so 1.3 and 0.4 beats of them have to be mixed in at the start.
    const auto clip = eng::synthesize("loop", parse(music));
    ASSERT_GT(clip.samples.size(), 2u);
    // A looping player goes from the last sample straight to the first, so this difference is the
    // step heard at the seam.
    const int seam = std::abs(clip.samples.back() - clip.samples.front());
    EXPECT_LE(seam, largestStep(clip.samples));
    EXPECT_NE(clip.samples.front(), 0) << "the held tone goes on at the loop's start";
}

TEST(Synth, NoteNamesGiveTheirPitch) {
    struct Case {
        const char* name;
        double hz;
    } cases[] = {{"A4", 440.0}, {"C4", 261.63}, {"F#3", 185.0}, {"Bb2", 116.54}, {"a5", 880.0}};
    for (const auto& c : cases) {
        const json effect = {{"notes", {{{"pitch", c.name}, {"duration", 1.0}, {"attack", 0}, {"decay", 0}, {"sustain", 1}, {"release", 0}}}}};
        const auto clip = eng::synthesize("tone", parse(effect));
        // A steady tone crosses zero upwards once per cycle, so over one second the count is its
        // frequency in hertz. The margin of 2 covers cut cycles at the ends and is still far below
        // a semitone, which is over 6 Hz even at Bb2.
        int rising = 0;
        for (std::size_t i = 1; i < clip.samples.size(); ++i) rising += clip.samples[i - 1] < 0 && clip.samples[i] >= 0;
        EXPECT_NEAR(rising, c.hz, 2.0) << c.name;
    }
}

// Messages name the place by index from 0: notes[i] for an effect, bars[bar][note] for music, and
// an instrument by its name. Beat 4 lies beyond a bar because beats count from 0 and a bar has 4
// unless the recipe says otherwise.
TEST(Synth, RecipeFaultsSayWhereAndWhat) {
    struct Case {
        json recipe;
        const char* expected;
    } cases[] = {
        {{{"notes", {{{"wave", "saw"}, {"duration", 1}}}}}, "notes[0]: \"wave\" is \"saw\""},
        {{{"notes", {{{"duration", 1}}, {{"duraton", 1}}}}}, "notes[1]: unknown field \"duraton\""},
        {{{"notes", {{{"pitch", "H4"}, {"duration", 1}}}}}, "not a note name"},
        {{{"notes", {{{"pitch", "A4"}}}}}, "notes[0]: \"duration\" is missing"},
        {{{"notes", {{{"duration", -1}}}}}, "notes[0]: \"duration\" is -1"},
        {{{"notes", {{{"duration", 1}, {"volume", "loud"}}}}}, "\"volume\" must be a number"},
        {{{"notes", json::array()}}, "\"notes\" must be a non-empty list"},
        {{{"tempo", 100}, {"bars", {{{{"instrument", "lead"}, {"beat", 0}, {"beats", 1}}}}}}, "bars[0][0]: unknown instrument \"lead\""},
        {{{"tempo", 100}, {"bars", {json::array(), {{{"beat", 4}, {"beats", 1}}}}}}, "bars[1][0]: \"beat\" lies beyond the bar"},
        {{{"bars", {json::array()}}}, "\"tempo\""},
        {{{"instruments", {{"pad", {{"sustain", 2}}}}}, {"notes", {{{"duration", 1}}}}}, "instrument \"pad\": \"sustain\" is 2"},
        {{{"volume", 0.5}}, "neither \"notes\" nor \"bars\""},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(eng::parseSoundRecipe(c.recipe, error)) << c.recipe.dump();
        // A part of the message is compared, so the wording around it may change while the place
        // and the fault must stay.
        EXPECT_NE(error.find(c.expected), std::string::npos) << "got: " << error;
    }
}

TEST(Synth, InstrumentsLendSettingsThatNotesOverride) {
    const json music = {{"tempo", 60},
                        {"instruments", {{"soft", {{"wave", "noise"}, {"volume", 0.1}}}}},
                        {"bars", {json::array({{{"instrument", "soft"}, {"beat", 0}, {"beats", 1}},
                                               {{"instrument", "soft"}, {"wave", "sine"}, {"volume", 0.9}, {"beat", 1}, {"beats", 2}}})}}};
    // Notes from all bars end up in one list, with the instrument's settings already filled in.
    // The second note names its own wave and volume, and these win over those of "soft".
    const auto recipe = parse(music);
    ASSERT_EQ(recipe.notes.size(), 2u);
    EXPECT_EQ(recipe.notes[0].wave, eng::Waveform::Noise);
    EXPECT_FLOAT_EQ(recipe.notes[0].volume, 0.1f);
    EXPECT_EQ(recipe.notes[1].wave, eng::Waveform::Sine);
    EXPECT_FLOAT_EQ(recipe.notes[1].volume, 0.9f);
    // At tempo 60 a beat lasts exactly one second, so beat 1 starts at 1.0 and 2 beats last 2.0.
    EXPECT_FLOAT_EQ(recipe.notes[1].start, 1.0f);  // beats become seconds at the tempo
    EXPECT_FLOAT_EQ(recipe.notes[1].duration, 2.0f);
}

TEST(SoundBank, SkipsABadRecipeNamingItAndKeepsTheRest) {
    const testing_support::ScratchFolder folder;
    const auto file = folder.path / "bank.json";
    std::ofstream(file) << R"({"good": {"notes": [{"duration": 0.1}]},
                               "broken_click": {"notes": [{"duration": 0.1, "wave": "saw"}]}})";
    eng::log::clearCapture();
    const auto bank = eng::loadSoundBank(file);

    // An ASSERT, since at() below would throw if the good sound were missing.
    ASSERT_TRUE(bank.contains("good"));
    EXPECT_EQ(bank.at("good")->name, "good");
    EXPECT_FALSE(bank.contains("broken_click"));
    const eng::SoundBank service{bank};
    // Compares pointers: the service hands out the bank's own clip, not a second rendering of it.
    EXPECT_EQ(service.clip("good"), bank.at("good"));
    EXPECT_EQ(service.clip("broken_click"), nullptr);  // asked for, it stays silent rather than failing
    const auto lines = eng::log::captured();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const eng::log::Line& l) {
        return l.level == eng::log::Level::Error && l.text.find("\"broken_click\"") != std::string::npos &&
               l.text.find("notes[0]") != std::string::npos;
    }));
}

// Long starts and durations within a recipe's limits: the sounds together stay within their budget of
// seconds: each sound that would pass it is skipped by name.
TEST(SoundBank, AllSoundsTogetherStayWithinTheirBudget) {
    const testing_support::ScratchFolder folder;
    const auto file = folder.path / "bank.json";
    std::string bank = R"({"a_short": {"notes": [{"duration": 0.1}]})";  // read first: keys come in order
    // Each of these ends at 40 + 60 = 100 s, as the silence before a note counts towards its
    // sound's length. The 40 together ask for 4000 s.
    for (int i = 0; i < 40; ++i)
        bank += ", \"long" + std::to_string(i) + R"(": {"notes": [{"start": 40, "duration": 60}]})";  // 100 s each
    std::ofstream(file) << bank << "}";
    eng::log::clearCapture();
    const auto read = eng::readSoundBank(file);
    double seconds = 0;
    // The length is worked out from the recipe, so minutes of audio need not be rendered to add up
    // the seconds.
    for (const auto& [name, recipe] : read.recipes) seconds += double(eng::sampleCount(recipe)) / eng::kSynthSampleRate;
    EXPECT_LE(seconds, eng::limits::kTotalSoundSeconds);
    EXPECT_TRUE(std::any_of(read.recipes.begin(), read.recipes.end(), [](auto& r) { return r.first == "a_short"; }));
    // One log line is expected per skipped sound, so the count of lines is the count of sounds
    // left out.
    int skipped = 0;
    for (auto& l : eng::log::captured()) skipped += l.text.find("all sounds together may take") != std::string::npos;
    // The short sound and five long ones take 500.1 s; a sixth would make 600.1 and pass the
    // budget. That leaves 40 - 5 = 35 skipped.
    EXPECT_EQ(skipped, 35) << "five of 100 s fit beside the short one";
}

TEST(SoundBank, UnreadableFileGivesAnEmptyBankAndAnError) {
    const testing_support::ScratchFolder folder;
    const auto& dir = folder.path;
    const auto broken = dir / "broken.json";
    std::ofstream(broken) << "{ not json";
    // A file that doesn't exist and one that isn't JSON must end alike: an empty bank, no
    // exception, and an error in the log.
    for (const auto& path : {dir / "absent.json", broken}) {
        // Cleared for each path, so the error logged for the absent file can't stand in for the
        // broken one's.
        eng::log::clearCapture();
        EXPECT_TRUE(eng::loadSoundBank(path).empty());
        const auto lines = eng::log::captured();
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const eng::log::Line& l) { return l.level == eng::log::Level::Error; }))
            << path;
    }
}

}  // namespace
