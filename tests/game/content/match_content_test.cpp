/*
 * Checks that the shipped game content loads and that damaged content is refused with a message
 * pointing at the file and the field. A table of broken cases drives one test: each case gets its
 * own temporary copy of the catalogues and layout, damages it, and the loader's error must begin
 * with the text the case expects. The last test sends damaged content through scene registration,
 * where the error has to reach the log and no scene may become active. Edits go to the copies, so
 * the shipped folder is only read.
 */
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/settings.h"
#include "game/scenes/game_content.h"
#include "game/scenes/scenes.h"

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

// A copy of the shipped catalogues and layout that a case may break.
struct ContentCopy {
    ContentCopy() {
        // The random number in the name keeps test processes that run side by side from working in
        // one folder.
        dir = fs::temp_directory_path() / ("threebars-content-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir);
        for (const char* sub : {"catalogue", "layout"})
            fs::copy(fs::path(THREEBARS_CONTENT_DIR) / sub, dir / sub, fs::copy_options::recursive);
    }
    // The folder goes with the object, so pass a ContentCopy by reference: a second object holding
    // the same dir would delete the files under the first.
    ~ContentCopy() { fs::remove_all(dir); }
    json read(const std::string& file) const { return json::parse(std::ifstream(dir / file)); }
    // The temporary stream closes at the end of the statement, so the whole text is written out
    // before the loader opens the file.
    void write(const std::string& file, const json& j) const { std::ofstream(dir / file) << j.dump(1); }
    // Reads, changes and rewrites one file. The read parses it and throws on malformed text, so
    // this works only while the file is still JSON; cases that need broken text write to the file
    // directly.
    void edit(const std::string& file, const std::function<void(json&)>& change) const {
        json j = read(file);
        change(j);
        write(file, j);
    }
    fs::path dir;
};

TEST(MatchContent, ShippedContentLoadsWithFullCatalogues) {
    auto loaded = loadGameContent(THREEBARS_CONTENT_DIR);
    // Must stop the test on failure, because the next line dereferences the content.
    ASSERT_TRUE(loaded.content) << loaded.error;
    const auto& m = loaded.content->match;
    // Enough of each to play: a hand of six stat cards, a person card, an event card.
    EXPECT_GE(m.prisoner.cards.size(), 6u);
    EXPECT_GE(m.warden.cards.size(), 6u);
    EXPECT_GE(m.prisoner.persons.size(), 1u);
    EXPECT_GE(m.warden.persons.size(), 1u);
    EXPECT_FALSE(m.events.empty());
    EXPECT_EQ(m.stages.hpValues.size(), 4u);
    // The same minimum that the "short player script" case tests from below with 15 entries.
    EXPECT_GE(m.firstMatch.educationCardPlayerSorting.size(), 16u);
}

// One way to damage the content and the complaint it must cause. breakIt changes the files of the
// copy it is given, and what labels the case when it fails.
struct BrokenCase {
    const char* what;
    std::function<void(const ContentCopy&)> breakIt;
    // Text after this start is not compared, so a message may go on, for example with a hint about
    // misspelling.
    const char* expected;  // the start of the one-line message
};

// Paths, indices and counts in the expected messages follow the shipped files. Erasing index 14 of
// the prisoner's cards, for instance, gives "holds 14 entries" only while the catalogue ships
// exactly 15, so a change to the shipped lists can require a change here.
const BrokenCase kBroken[] = {
    {"missing file", [](const ContentCopy& c) { fs::remove(c.dir / "catalogue/warden.json"); },
     "catalogue/warden.json: the file is missing"},
    {"not JSON", [](const ContentCopy& c) { std::ofstream(c.dir / "catalogue/events.json") << "{ nope"; },
     "catalogue/events.json: not valid JSON"},
    {"number beyond any type",
     [](const ContentCopy& c) {
         // Written as raw text because 1e400 lies beyond the range of a double (about 1.8e308).
         // The parser itself refuses such a number, so the complaint is about the JSON as a whole
         // and not about hpValues[0].
         std::ofstream(c.dir / "catalogue/stages.json") << R"({"hpValues": [1e400, 2, 3, 4], "publicityValues": [0, 0, 0, 0]})";
     },
     "catalogue/stages.json: not valid JSON"},
    {"14 stat cards",
     [](const ContentCopy& c) { c.edit("catalogue/prisoner.json", [](json& j) { j["cards"].erase(14); }); },
     "catalogue/prisoner.json: cards: holds 14 entries, at least 15"},
    {"wrong field type",
     [](const ContentCopy& c) { c.edit("catalogue/warden.json", [](json& j) { j["cards"][3]["hp1"] = "two"; }); },
     "catalogue/warden.json: cards[3].hp1: expected a whole number"},
    {"missing field",
     [](const ContentCopy& c) { c.edit("catalogue/warden.json", [](json& j) { j["cards"][0].erase("imgMin"); }); },
     "catalogue/warden.json: cards[0].imgMin: missing"},
    {"2 persons",
     [](const ContentCopy& c) { c.edit("catalogue/prisoner.json", [](json& j) { j["persons"].erase(2); }); },
     "catalogue/prisoner.json: persons: holds 2 entries, at least 3"},
    {"3 stages", [](const ContentCopy& c) { c.edit("catalogue/stages.json", [](json& j) { j["hpValues"].erase(3); }); },
     "catalogue/stages.json: hpValues: holds 3 entries, at least 4"},
    {"short publicity stages",
     [](const ContentCopy& c) { c.edit("catalogue/stages.json", [](json& j) { j["publicityValues"].erase(3); }); },
     "catalogue/stages.json: publicityValues: holds 3 entries, at least 4"},
    {"bot level past the strongest",
     [](const ContentCopy& c) { c.edit("catalogue/bot_difficulty.json", [](json& j) { j["levelByLosses"][2][3] = 8; }); },
     "catalogue/bot_difficulty.json: levelByLosses[2][3]: 8 is outside 0..7"},
    {"bot difficulty row empty",
     [](const ContentCopy& c) { c.edit("catalogue/bot_difficulty.json", [](json& j) { j["levelByLosses"][0] = json::array(); }); },
     "catalogue/bot_difficulty.json: levelByLosses[0]: holds 0 entries, at least 1"},
    {"bot rank window backwards",
     [](const ContentCopy& c) { c.edit("catalogue/bot_difficulty.json", [](json& j) { j["rankWindows"][1] = {4, 2}; }); },
     "catalogue/bot_difficulty.json: rankWindows[1]: the first rank must not lie after the last"},
    {"bot rank past the hand",
     [](const ContentCopy& c) { c.edit("catalogue/bot_difficulty.json", [](json& j) { j["rankWindows"][0] = {3, 6}; }); },
     "catalogue/bot_difficulty.json: rankWindows[0][1]: 6 is outside 0..5"},
    {"bot difficulty field misspelt",
     [](const ContentCopy& c) { c.edit("catalogue/bot_difficulty.json", [](json& j) { j["lossesPerWin"] = 4; }); },
     "catalogue/bot_difficulty.json: lossesPerWin"},
    {"person deal range backwards",
     [](const ContentCopy& c) { c.edit("catalogue/person_deals.json", [](json& j) { j["secondDeal"]["to"] = 10; }); },
     "catalogue/person_deals.json: secondDeal.to: must not be below from"},
    {"first match person deal missing",
     [](const ContentCopy& c) { c.edit("catalogue/person_deals.json", [](json& j) { j["firstMatch"].erase("botFirstDeal"); }); },
     "catalogue/person_deals.json: firstMatch.botFirstDeal: missing"},
    {"12 events",
     [](const ContentCopy& c) {
         // Cuts everything from index 12 on, which leaves twelve events however many more are
         // shipped.
         c.edit("catalogue/events.json", [](json& j) { j["events"].erase(j["events"].begin() + 12, j["events"].end()); });
     },
     "catalogue/events.json: events: holds 12 entries, at least 13"},
    {"an event naming an effect the rules do not know",
     [](const ContentCopy& c) { c.edit("catalogue/events.json", [](json& j) { j["events"][4]["effect"] = "swapHands"; }); },
     "catalogue/events.json: events[4].effect: \"swapHands\" is not an effect the event rules know (they know none, "
     "changeStats, noRespect, respectAsHp, dismissPersons, dropOldestTwo)"},
    {"an event without an effect",
     [](const ContentCopy& c) { c.edit("catalogue/events.json", [](json& j) { j["events"][0].erase("effect"); }); },
     "catalogue/events.json: events[0].effect: missing"},
    {"an event's sign misspelt",
     [](const ContentCopy& c) { c.edit("catalogue/events.json", [](json& j) { j["events"][0]["hpActsOn"] = "negativ"; }); },
     "catalogue/events.json: events[0].hpActsOn: \"negativ\" is none of any, negative and positive"},
    {"an event field misspelt",
     [](const ContentCopy& c) { c.edit("catalogue/events.json", [](json& j) { j["events"][2]["hpActOn"] = "positive"; }); },
     "catalogue/events.json: events[2].hpActOn: unknown field (a misspelling?)"},
    {"scripted id outside the catalogue",
     [](const ContentCopy& c) {
         // Fifteen cards have the ids 0 to 14, so 15 is the first id past the end.
         c.edit("catalogue/first_match.json", [](json& j) { j["educationCardPlayerSorting"][5] = 15; });
     },
     "catalogue/first_match.json: educationCardPlayerSorting[5]: 15 is outside 0..14"},
    {"scripted event outside the catalogue",
     [](const ContentCopy& c) {
         // Thirteen events whatever the shipped count, so that the case reads the same when events are added.
         c.edit("catalogue/events.json", [](json& j) { j["events"].erase(j["events"].begin() + 13, j["events"].end()); });
         // With the list cut to thirteen, the valid indices are 0 to 12 and 13 is the nearest one
         // outside.
         c.edit("catalogue/first_match.json", [](json& j) { j["educationEventCardSorting"][2] = 13; });
     },
     "catalogue/first_match.json: educationEventCardSorting[2]: 13 is outside 0..12"},
    {"short player script",
     [](const ContentCopy& c) {
         // Removes the entry at index 15, the last of sixteen, to land one below the minimum.
         c.edit("catalogue/first_match.json", [](json& j) { j["educationCardPlayerSorting"].erase(15); });
     },
     "catalogue/first_match.json: educationCardPlayerSorting: holds 15 entries, at least 16"},
    {"layout without the player's table point",
     [](const ContentCopy& c) {
         c.edit("layout/match.json", [](json& j) {
             // A std::function, since the lambda has to call itself for the children; it captures
             // its own variable by reference.
             std::function<void(json&)> rename = [&](json& n) {
                 // value() gives an empty string for an element without a name, so unnamed
                 // elements are passed over.
                 if (n.value("name", "") == "pointPlayer") n["name"] = "elsewhere";
                 if (n.contains("children"))
                     for (auto& child : n["children"]) rename(child);
             };
             rename(j["canvases"][0]["root"]);
         });
     },
     "layout/match.json: canvases: no element named \"pointPlayer\""},
    {"tutorial panel framing an element the layout lacks",
     [](const ContentCopy& c) {
         // Finds the panel by name among the direct children of each canvas root. The first focus
         // name exists in the layout, so the message has to single out "nowhere".
         c.edit("layout/match.json", [](json& j) {
             for (auto& canvas : j["canvases"])
                 for (auto& n : canvas["root"]["children"])
                     if (n["name"] == "tutorialPanel2") n["focus"] = json::array({"pointPlayer", "nowhere"});
         });
     },
     "layout/match.json: tutorialPanel2.focus: names \"nowhere\", which is no element of this layout"},
    {"text size beyond reason",
     [](const ContentCopy& c) {
         // The path in the message gives each step's key or index with the element's own name in
         // brackets, so reordering or renaming a template's children changes the expected text.
         c.edit("layout/match.json", [](json& j) { j["templates"]["eventCard"]["children"][1]["text"]["size"] = 1e9; });
     },
     "layout/match.json: templates.eventCard(eventCard).children[1](text).text.size: a text size must lie in 1..400"},
    {"layout field misspelt",
     [](const ContentCopy& c) {
         c.edit("layout/match.json", [](json& j) { j["templates"]["card"]["children"][1]["poss"] = json::array({0, 0}); });
     },
     "layout/match.json: templates.card(card).children[1](picture).poss: unknown field (a misspelling?)"},
    {"layout text field misspelt",
     [](const ContentCopy& c) {
         c.edit("layout/match.json", [](json& j) { j["templates"]["card"]["children"][2]["text"]["colour"] = 1; });
     },
     "layout/match.json: templates.card(card).children[2](name).text.colour: unknown field (a misspelling?)"},
    {"layout element shrunk to nothing",
     [](const ContentCopy& c) {
         // The lower bound is exclusive: the range reads 0..10, but 0 itself is refused.
         c.edit("layout/match.json", [](json& j) { j["templates"]["card"]["children"][1]["scale"] = 0; });
     },
     "layout/match.json: templates.card(card).children[1](picture).scale: must lie in 0..10, above 0"},
    {"hand face field misspelt",
     [](const ContentCopy& c) {
         c.edit("layout/match.json", [](json& j) { j["templates"]["card"]["children"][0]["hand"]["hiden"] = false; });
     },
     "layout/match.json: templates.card(card).children[0](handFrame).hand.hiden: unknown field (a misspelling?)"},
    {"tall position on a stretched element",
     [](const ContentCopy& c) {
         // The nested braces build an object, {"pos": [0, 100]}. The position is well formed, so
         // the complaint is about where it stands: on a stretched element.
         c.edit("layout/match.json", [](json& j) { j["canvases"][0]["root"]["tall"] = {{"pos", {0, 100}}}; });
     },
     "layout/match.json: canvases[0].root(matchCanvas).tall: a stretched element fills its parent"},
    {"tall position on a card template's part",
     [](const ContentCopy& c) {
         c.edit("layout/match.json",
                [](json& j) { j["templates"]["card"]["children"][1]["tall"] = {{"pos", {0, 100}}}; });
     },
     "layout/match.json: templates.card(card).children[1](picture).tall: only canvas elements take a tall position"},
    {"tall field misspelt",
     [](const ContentCopy& c) {
         // The edit finds the panel by name, but the message fixes its place as children[7] of
         // canvases[2]; an element inserted before it shifts that index.
         c.edit("layout/match.json", [](json& j) {
             for (auto& canvas : j["canvases"])
                 for (auto& n : canvas["root"]["children"])
                     if (n["name"] == "tutorialPanel2") n["tall"] = {{"position", {0, 100}}};
         });
     },
     "layout/match.json: canvases[2].root(tutorialCanvas).children[7](tutorialPanel2).tall.position: unknown field"},
    {"tall override that changes nothing",
     [](const ContentCopy& c) {
         // json::object() is spelled out because empty braces would assign null instead of an
         // empty object.
         c.edit("layout/match.json", [](json& j) {
             for (auto& canvas : j["canvases"])
                 for (auto& n : canvas["root"]["children"])
                     if (n["name"] == "tutorialPanel2") n["tall"] = json::object();
         });
     },
     "layout/match.json: canvases[2].root(tutorialCanvas).children[7](tutorialPanel2).tall: gives neither a \"pos\" nor a \"size\""},
    {"layout without the card template",
     [](const ContentCopy& c) { c.edit("layout/match.json", [](json& j) { j["templates"].erase("card"); }); },
     "layout/match.json: templates.card: missing"},
};

TEST(MatchContent, BrokenContentNamesTheFileAndTheField) {
    for (const auto& broken : kBroken) {
        // A fresh copy for each case, so that no damage carries over into the next one.
        ContentCopy copy;
        broken.breakIt(copy);
        auto loaded = loadGameContent(copy.dir);
        // Expectations rather than assertions, so one failing case does not hide the rest of the
        // table.
        EXPECT_FALSE(loaded.content) << broken.what;
        // Searching backwards from position 0 can match only at the very start, so a result of 0
        // means "begins with"; the expected text further along does not count.
        EXPECT_EQ(loaded.error.rfind(broken.expected, 0), 0u)
            << broken.what << ": got \"" << loaded.error << "\"";
    }
}

TEST(MatchContent, BrokenContentRegistersNoSceneAndLogsTheProblem) {
    ContentCopy copy;
    copy.edit("catalogue/prisoner.json", [](json& j) { j["cards"].erase(0); });
    eng::Runtime runtime(std::make_unique<eng::MemorySettings>(), 1);
    // Lines captured earlier must not satisfy the check for the logged error.
    eng::log::clearCapture();
    auto error = loadAndRegisterScenes(runtime, copy.dir);
    // The error is dereferenced below, so the test cannot go on without one.
    ASSERT_TRUE(error);
    EXPECT_TRUE(eng::log::wasLogged(eng::log::Level::Error, "The game's content does not load: " + *error));
    // Asking for a scene after the failed load must leave the active index at -1, meaning that
    // none became active.
    runtime.loadScene(1);
    EXPECT_EQ(runtime.activeSceneIndex(), -1);
}

}  // namespace
}  // namespace game
