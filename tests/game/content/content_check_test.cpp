// The start-up check across files: pictures that exist and draw, texts in every language, sane numbers.
#include "game/content/svg_check.h"
#include "game/scenes/game_content.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

namespace game {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Runs each text through svgProblem and compares the outcome with the table. An empty result means
// the picture is accepted, otherwise the result holds the complaint. Rows that should fail carry
// one fault each, so a mismatch points at one rule.
TEST(SvgCheck, AcceptsWhatTheRendererDrawsAndNamesWhatItDoesNot) {
    // A valid opening tag that rows reuse, so that a row built on it fails for what follows the
    // head and not for a missing size or viewBox. Rows about the opening tag itself spell out
    // their own.
    const std::string head = R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" viewBox="0 0 10 10">)";
    struct Case {
        std::string text;
        const char* problem;  // the start of the complaint; null when the picture is fine
    };
    // The expected strings are the wording of svgProblem, so rewording a complaint there means
    // changing it here too. Unclosed elements are reported from the side that notices them: with a
    // <g> still open, </svg> is the tag that fits nothing, while a text that simply ends after
    // </g> leaves <svg> as the one never closed.
    const Case cases[] = {
        {head + R"(<defs><linearGradient id="g" x1="0%" y1="0%" x2="0%" y2="100%"><stop offset="0%"/></linearGradient></defs><rect x="1" y="1" width="8" height="8" stroke-width="2"/></svg>)", nullptr},
        {"<?xml version=\"1.0\"?>\n<!-- a comment -->" + head + "<g><path d=\"M0,0 L1,1\"/></g></svg>", nullptr},
        {R"(<svg width="10" height="10"><rect/></svg>)", "the <svg> has no viewBox"},
        {R"(<html width="1" height="1" viewBox="0 0 1 1"></html>)", "the document is not an <svg>"},
        {"", "the document is not an <svg>"},
        {head + "<g><rect/></svg>", "</svg> closes no open <svg>"},
        {head + "<g><rect/></g>", "<svg> is never closed"},
        {head + "<rect", "a tag is never closed"},
        {head + "<!-- open </svg>", "a comment is never closed"},
        {head + "<text x=\"1\">Hi</text></svg>", "<text> is not drawn"},
        {head + "<g class=\"a\"/></svg>", "<g> uses a CSS class"},
        {head + R"(<linearGradient id="g" x1="0" x2="10"/></svg>)", "<linearGradient> gives x1 as 0"},
        {head + R"(<radialGradient id="g" cx="50%" r="5"/></svg>)", "<radialGradient> gives r as 5"},
        {head + "</svg><rect/>", "<rect> stands outside the <svg>"},
    };
    for (const auto& c : cases) {
        auto problem = svgProblem(c.text);
        // A null problem marks a picture that must pass; the loop then moves on, because there is
        // no prefix to compare.
        if (!c.problem) {
            // The message dereferences the result, which is fine because the streamed part runs
            // only when the expectation fails, that is, when there is a complaint to print.
            EXPECT_FALSE(problem) << c.text << ": " << *problem;
            continue;
        }
        // This has to be an ASSERT: the next line dereferences the result, which must not happen
        // when no complaint came back.
        ASSERT_TRUE(problem) << c.text;
        // Calling rfind with position 0 can only match at the very start, so a result of 0 means
        // "begins with". The complaint may go on after the expected words, as in "<g> uses a CSS
        // class" followed by more detail.
        EXPECT_EQ(problem->rfind(c.problem, 0), 0u) << c.text << ": " << *problem;
    }
}

TEST(ContentCheck, ShippedContentHasNoProblem) {
    // Loading has two kinds of bad outcome: no content at all, explained by error, or usable
    // content with a list of problems. The shipped folder must give neither.
    auto loaded = loadGameContent(THREEBARS_CONTENT_DIR);
    ASSERT_TRUE(loaded.content) << loaded.error;
    // One failure is added for each problem, so a single run shows the whole list instead of
    // stopping at the first.
    for (const auto& problem : loaded.problems) ADD_FAILURE() << problem;
}

// A copy of the whole content folder that a case may break.
struct ContentCopy {
    // Builds the folder under the system's temporary directory. The filesystem calls used here
    // throw on failure, so a case never starts on a copy that could not be made.
    ContentCopy() {
        // The random number keeps copies apart when several exist at once, as in the menu-first
        // test, or when test processes run side by side.
        dir = fs::temp_directory_path() / ("threebars-check-" + std::to_string(std::random_device{}()));
        // The recursive option is needed to bring in the subfolders; without it fs::copy takes
        // only the files directly inside the content folder.
        fs::copy(THREEBARS_CONTENT_DIR, dir, fs::copy_options::recursive);
        fs::remove_all(dir / "sound");  // no sound is checked here, and synthesising it takes a second a case
    }
    // Removes the folder when the object leaves its scope, also when an ASSERT returns early from
    // the test. Hand the object on by reference, as breakIt does: a second object with the same
    // dir would delete the folder at its own end.
    ~ContentCopy() { fs::remove_all(dir); }
    // Reads one JSON file of the copy, lets the caller change it in memory and writes it back
    // whole. The file must exist and parse, because json::parse throws here otherwise.
    void edit(const std::string& file, const std::function<void(json&)>& change) const {
        json j = json::parse(std::ifstream(dir / file));
        change(j);
        // The temporary input stream above is already closed by now, so the file can be truncated
        // and rewritten. This output stream closes at the end of the statement, which puts the
        // full text on disk before any load.
        std::ofstream(dir / file) << j.dump(1);
    }
    // Replaces the whole file, or creates it in a folder that already exists. The text need not be
    // valid, which is how cases plant a lone "{" or a picture that is not SVG.
    void write(const std::string& file, const std::string& text) const { std::ofstream(dir / file) << text; }
    fs::path dir;
};

// One way to spoil a good content folder, paired with the line the check must then report.
struct Breakage {
    const char* what;
    std::function<void(const ContentCopy&)> breakIt;
    const char* expected;  // the start of one of the problem lines
};

// An expected line starts with the file, then the path to the entry with indices from 0, then the
// reason. Several rows lean on shipped values: setting hp to 0 on the Warden's persons[0] yields
// "this one 0" only while hp is the one stat that person moves, and hp 1 on the Prisoner's
// persons[1] yields "this one 2" only while that person moves one other stat. Changing such
// catalogue entries can mean choosing another entry or value here.
const Breakage kBreakages[] = {
    {"a card picture is missing", [](const ContentCopy& c) { fs::remove(c.dir / "art/cards/prisoner/03.svg"); },
     "catalogue/prisoner.json: cards[3].img: art/cards/prisoner/03.svg: the file is missing"},
    {"a hand picture is missing", [](const ContentCopy& c) { fs::remove(c.dir / "art/cards/warden/14_min.svg"); },
     "catalogue/warden.json: cards[14].imgMin: art/cards/warden/14_min.svg: the file is missing"},
    {"a person's stat icon is not SVG", [](const ContentCopy& c) { c.write("art/icons/publicity.svg", "GIF89a"); },
     "catalogue/prisoner.json: persons[1].icon: art/icons/publicity.svg: the document is not an <svg>"},
    {"an event picture uses text",
     [](const ContentCopy& c) {
         // The picture has a size, a viewBox and closed tags, so the <text> element is the only
         // thing left to complain about.
         c.write("art/events/05.svg", R"(<svg width="1" height="1" viewBox="0 0 1 1"><text>5</text></svg>)");
     },
     "catalogue/events.json: events[5].img: art/events/05.svg: <text> is not drawn"},
    {"a layout picture is cut short",
     [](const ContentCopy& c) { c.write("art/ui/result_win.svg", R"(<svg width="1" height="1" viewBox="0 0 1 1"><g>)"); },
     "layout/match.json: hudCanvas/resultImg/resWin.image: art/ui/result_win.svg: <g> is never closed"},
    {"a card template picture is missing", [](const ContentCopy& c) { fs::remove(c.dir / "art/cards/back2.svg"); },
     "layout/match.json: templates/card/back2.image: art/cards/back2.svg: the file is missing"},
    {"the Warden's background is missing",
     [](const ContentCopy& c) { fs::remove(c.dir / "art/ui/background_warden.svg"); },
     "layout/match.json: matchCanvas/background.imageWarden: art/ui/background_warden.svg: the file is missing"},
    {"a face the code names is missing", [](const ContentCopy& c) { fs::remove(c.dir / "art/faces/chief_3.svg"); },
     "code: the chief's face 3: art/faces/chief_3.svg: the file is missing"},
    {"an event text is missing in Russian",
     [](const ContentCopy& c) { c.edit("locale/ru.json", [](json& j) { j.erase("event.7.text"); }); },
     "catalogue/events.json: events[7].text: the text key \"event.7.text\" is missing from locale/ru.json"},
    {"a card's line is missing in English",
     [](const ContentCopy& c) { c.edit("locale/en.json", [](json& j) { j.erase("card.warden.9.line"); }); },
     "catalogue/warden.json: cards[9].description: the text key \"card.warden.9.line\" is missing from locale/en.json"},
    {"a panel title is missing in English",
     [](const ContentCopy& c) { c.edit("locale/en.json", [](json& j) { j.erase("match.exit.title"); }); },
     "layout/match.json: panelCanvas/panelExit/title.text.key: the text key \"match.exit.title\" is missing"},
    {"the level caption is missing in Russian",
     [](const ContentCopy& c) { c.edit("locale/ru.json", [](json& j) { j.erase("card.level"); }); },
     "code: the level caption: the text key \"card.level\" is missing from locale/ru.json"},
    {"a card moves a bar too far",
     [](const ContentCopy& c) { c.edit("catalogue/warden.json", [](json& j) { j["cards"][2]["hp2"] = -9; }); },
     "catalogue/warden.json: cards[2].hp2: -9 is outside -5..5"},
    {"a person moves two stats",
     [](const ContentCopy& c) { c.edit("catalogue/prisoner.json", [](json& j) { j["persons"][1]["hp"] = 1; }); },
     "catalogue/prisoner.json: persons[1]: a person moves exactly one of hp, respect and publicity, this one 2"},
    {"a person moves nothing",
     [](const ContentCopy& c) { c.edit("catalogue/warden.json", [](json& j) { j["persons"][0]["hp"] = 0; }); },
     "catalogue/warden.json: persons[0]: a person moves exactly one of hp, respect and publicity, this one 0"},
    {"an event's values that its effect does not read",
     [](const ContentCopy& c) { c.edit("catalogue/events.json", [](json& j) { j["events"][4]["hp"] = 2; }); },
     "catalogue/events.json: events[4].hp: the effect \"none\" reads no hp or publicity; keep it 0 or make the "
     "effect \"changeStats\""},
    {"an event's respect, which no rule reads",
     [](const ContentCopy& c) { c.edit("catalogue/events.json", [](json& j) { j["events"][3]["respect"] = 1; }); },
     "catalogue/events.json: events[3].respect: no event rule reads an event's respect; keep it 0"},
    {"a sign on an event that changes no stat",
     [](const ContentCopy& c) { c.edit("catalogue/events.json", [](json& j) { j["events"][12]["hpActsOn"] = "positive"; }); },
     "catalogue/events.json: events[12].hpActsOn: only the effect \"changeStats\" reads it, this event's is \"respectAsHp\""},
    {"a stat change that changes nothing",
     [](const ContentCopy& c) { c.edit("catalogue/events.json", [](json& j) { j["events"][6]["publicity"] = 0; }); },
     "catalogue/events.json: events[6]: the effect \"changeStats\" with hp and publicity 0 changes nothing"},
    {"an event moves a bar too far",
     [](const ContentCopy& c) { c.edit("catalogue/events.json", [](json& j) { j["events"][3]["publicity"] = -8; }); },
     "catalogue/events.json: events[3].publicity: -8 is outside -5..5"},
    {"stage thresholds shrink",
     [](const ContentCopy& c) { c.edit("catalogue/stages.json", [](json& j) { j["step4PayedTimes"] = 1; }); },
     "catalogue/stages.json: step4PayedTimes: the played-match thresholds must grow"},
    {"stage win thresholds shrink",
     [](const ContentCopy& c) { c.edit("catalogue/stages.json", [](json& j) { j["step3TotalWins"] = 0; }); },
     "catalogue/stages.json: step3TotalWins: the win thresholds must grow"},
    {"bot level rises with losses",
     [](const ContentCopy& c) { c.edit("catalogue/bot_difficulty.json", [](json& j) { j["levelByLosses"][2][3] = 5; }); },
     "catalogue/bot_difficulty.json: levelByLosses[2][3]: the level must not rise with more losses"},
    {"bot level falls with a win",
     [](const ContentCopy& c) { c.edit("catalogue/bot_difficulty.json", [](json& j) { j["levelByLosses"][4][0] = 4; }); },
     "catalogue/bot_difficulty.json: levelByLosses[4][0]: the level must not fall with one more win"},
    {"stronger bot level picks worse cards",
     [](const ContentCopy& c) { c.edit("catalogue/bot_difficulty.json", [](json& j) { j["rankWindows"][7] = {0, 2}; }); },
     "catalogue/bot_difficulty.json: rankWindows[7]: a stronger level must pick from better or equal ranks"},
};

TEST(ContentCheck, BreakingAnyOneEntryNamesIt) {
    for (const auto& b : kBreakages) {
        // Made anew for each row and removed at the end of the pass, so one breakage never adds to
        // the next.
        ContentCopy copy;
        b.breakIt(copy);
        auto loaded = loadGameContent(copy.dir);
        // Each breakage must leave the content loadable: these faults belong in the problem list,
        // not in error. A row that stops the load ends the whole test here.
        ASSERT_TRUE(loaded.content) << b.what << ": " << loaded.error;
        bool named = false;
        // One matching line is enough. Other problems may stand beside it, since one spoiled file
        // can be used by more than one entry.
        for (const auto& p : loaded.problems) named = named || p.rfind(b.expected, 0) == 0;
        // Gathers what was really reported, so that a failing row shows the actual wording next to
        // the expected one.
        std::string all;
        for (const auto& p : loaded.problems) all += "\n  " + p;
        EXPECT_TRUE(named) << b.what << ": no problem starts with \"" << b.expected << "\"; found:" << all;
    }
}

// The browser reads the menu's content first and what only a match takes (the sides' catalogues, the match
// layout) after its first frame: that content's faults still show, the problems once it is read and its
// breakage when it is read, and what it reads is what a whole load reads.
TEST(ContentCheck, MenuFirstLeavesTheMatchCataloguesAndLayoutAndTheirProblemsForLater) {
    ContentCopy copy;
    // The match layout uses this picture, as the card template row above shows, so its absence can
    // be noticed only once that layout is read.
    fs::remove(copy.dir / "art/cards/back2.svg");
    auto loaded = loadGameContent(copy.dir, eng::SoundBankLoading::Now, ContentLoading::MenuFirst);
    ASSERT_TRUE(loaded.content) << loaded.error;
    // Empty although a picture is missing: the layout naming it has not been read yet.
    EXPECT_TRUE(loaded.problems.empty());
    EXPECT_TRUE(loaded.content->matchLayout.canvases.empty());
    EXPECT_TRUE(loaded.content->match.prisoner.cards.empty());
    EXPECT_TRUE(loaded.content->match.warden.persons.empty());
    EXPECT_FALSE(loaded.content->menu.layout.canvases.empty());
    // What the menu and the launch take is there at once.
    const auto whole = loadGameContent(copy.dir);
    // The whole load of the same damaged folder is the yardstick below, so it must give content
    // despite the missing picture.
    ASSERT_TRUE(whole.content) << whole.error;
    EXPECT_EQ(loaded.content->match.events.size(), whole.content->match.events.size());
    EXPECT_EQ(loaded.content->match.stages.hpValues, whole.content->match.stages.hpValues);

    // Fills the content already held, in place, and returns an error text that is empty on
    // success. Everything after it compares the filled content, hence the ASSERT.
    ASSERT_EQ(loadWhatMenuFirstLeft(copy.dir, *loaded.content), "");
    // Checking after the late read must give the same problems as the whole load, line for line
    // and not just by prefix.
    EXPECT_EQ(checkGameContent(*loaded.content, copy.dir), whole.problems);
    // References into the two contents, so late shows what the call above filled in.
    const MatchContent& late = loaded.content->match;
    const MatchContent& all = whole.content->match;
    EXPECT_EQ(late.prisoner.cards.size(), all.prisoner.cards.size());
    EXPECT_EQ(late.warden.persons.size(), all.warden.persons.size());
    EXPECT_EQ(late.firstMatch.educationEventCardSorting, all.firstMatch.educationEventCardSorting);
    EXPECT_EQ(late.botDifficulty.levelByLosses, all.botDifficulty.levelByLosses);
    EXPECT_EQ(late.personDeals.firstMatchSecond.to, all.personDeals.firstMatchSecond.to);
    EXPECT_FALSE(loaded.content->matchLayout.canvases.empty());

    // A broken file only a match takes does not stop the menu; reading it later names it, as a whole load does.
    for (const char* file : {"layout/match.json", "catalogue/prisoner.json", "catalogue/bot_difficulty.json"}) {
        // A fresh folder for each file, so the only fault is the one planted next.
        ContentCopy broken;
        // A lone opening brace is an object that never ends, so parsing must fail.
        broken.write(file, "{");
        auto first = loadGameContent(broken.dir, eng::SoundBankLoading::Now, ContentLoading::MenuFirst);
        ASSERT_TRUE(first.content) << file << ": " << first.error;
        const std::string error = loadWhatMenuFirstLeft(broken.dir, *first.content);
        // The error must begin with the relative path of the broken file, the same form the whole
        // load is held to on the next line.
        EXPECT_EQ(error.rfind(file, 0), 0u) << error;
        EXPECT_EQ(loadGameContent(broken.dir).error.rfind(file, 0), 0u) << file;
    }
    // One the menu takes stops it.
    copy.write("catalogue/stages.json", "{");
    auto stopped = loadGameContent(copy.dir, eng::SoundBankLoading::Now, ContentLoading::MenuFirst);
    EXPECT_FALSE(stopped.content);
    EXPECT_EQ(stopped.error.rfind("catalogue/stages.json", 0), 0u) << stopped.error;
}

}  // namespace
}  // namespace game
