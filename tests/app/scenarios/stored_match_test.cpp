// The stored match seen from the menu: a valid one is offered as "Continue"; a broken one (empty, cut short,
// of another format or build, with a value out of range, a symlink, a FIFO) gives the menu, one log line, and
// leaves the settings alone.
#include "tests/support/scratch_folder.h"
#include "game_process.h"
#include "plain_player.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace scenario {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

using testing_support::readAll;

// The temporary stream is destroyed at the end of this statement, so the text is flushed and
// closed before a game is started that may read it. Binary mode keeps the bytes as given.
void writeAll(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// Each matching line adds 1 however often it holds the text, since the comparison gives 0 or 1. A
// file that can't be opened counts as 0.
int linesHolding(const fs::path& file, const std::string& text) {
    std::ifstream in(file);
    int n = 0;
    for (std::string line; std::getline(in, line);) n += line.find(text) != std::string::npos;
    return n;
}

// A stored match as the game writes it: a match of the Prisoner's side a few rounds in.
std::string storedMatchOfARealMatch() {
    DataDir data("stored-match-source");
    GameProcess game(headlessArgs(data, 21));
    for (const auto& line : kSeasoned) game.send(line);
    game.send("scene 1");
    game.send("until totalEventsFromStarting 0 30");
    game.send("until flagPlaying true 30");
    json s = game.state();
    // The slot is looked up in the state read just above, after flagPlaying turned true; a state
    // read earlier could name a slot that no longer holds a stat card.
    game.send("play-card " + std::to_string(firstSlotHolding(s, "stat")));
    // First the played card has to leave the table, then play has to be open again, so the state
    // read next belongs to the round after it.
    game.send("until cardMy null 30");
    game.send("until flagPlaying true 30");
    s = game.state();
    // An EXPECT, because gtest's ASSERT macros can't be used in a function that returns a value.
    EXPECT_EQ(s["storedMatch"]["point"], "cleared") << s["storedMatch"];
    // The game is ended before its file is read, so no later write can change the text between
    // cases.
    EXPECT_EQ(game.finish(), 0);
    return readAll(data.path / "match.json");
}

TEST(StoredMatch, AValidOneIsOfferedAndABrokenOneGivesTheMenuALogLineAndUntouchedSettings) {
    const std::string valid = storedMatchOfARealMatch();
    const json doc = json::parse(valid);
    // Every call changes its own copy of the document, so a broken case differs from the valid
    // match in one respect and no change leaks into the next.
    auto edited = [&doc](const std::function<void(json&)>& change) {
        json copy = doc;
        change(copy);
        return copy.dump();
    };
    struct Case {
        std::string name;
        std::string text;         // the file's text ("" for the special kinds)
        enum { File, Symlink, Fifo } kind = File;
        bool offered = false;
    };
    // The symlink case carries the valid text, so the link itself is the reason it must be
    // refused. The truncated case keeps the first half of the bytes, which leaves the JSON
    // unclosed.
    const std::vector<Case> cases = {
        {"valid", valid, Case::File, true},
        {"empty", "", Case::File},
        {"truncated", valid.substr(0, valid.size() / 2), Case::File},
        {"other format", edited([](json& j) { j["format"] = 2; }), Case::File},
        {"other build", edited([](json& j) { j["build"] = "0.0.1+000000000000"; }), Case::File},
        {"hp out of range", edited([](json& j) { j["state"]["hpV"] = 99; }), Case::File},
        {"card id out of range", edited([](json& j) { j["playerHand"][1] = {{"kind", "stat"}, {"id", 15}, {"level", 1}, {"boost", false}}; }), Case::File},
        {"a selector losing an id", edited([](json& j) { j["selectors"]["botStats"]["remaining"] = json::array(); }), Case::File},
        {"no random state", edited([](json& j) { j["random"] = "12 13"; }), Case::File},
        {"a symlink", valid, Case::Symlink},
        {"a FIFO", "", Case::Fifo},
    };
    const std::string settingsText =
        R"({"Education":1,"Intro":1,"Storyline":4,"Turorial_7":1,"policy":1,"played_times":3,"total_wins":2,"total_loses":1,"settings_format":1})";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The element's distance from the start of the vector is its index, so each case gets a
        // folder of its own: 0 for the valid match, 10 for the FIFO.
        DataDir data("stored-match-" + std::to_string(&c - cases.data()));
        writeAll(data.path / "settings.json", settingsText);
        const fs::path file = data.path / "match.json";
        const fs::path target = data.path / "elsewhere.json";
        if (c.kind == Case::File) writeAll(file, c.text);
        if (c.kind == Case::Symlink) {
            writeAll(target, c.text);
            fs::create_symlink(target, file);
        }
        if (c.kind == Case::Fifo) {
            // Nothing here opens the FIFO for writing, so a game that opened it with a plain
            // blocking read would hang instead of reaching the menu.
            ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
        }

        GameProcess game(headlessArgs(data, 5));
        game.send("seconds 2.5");
        const json s = game.state();
        EXPECT_EQ(s["scene"], 0);
        EXPECT_TRUE(shows(s, "main")) << s["shown"];
        // Taken at the menu before Continue is pressed, so the comparison further down sees the
        // effect of the launch alone. The fallbacks there differ (-1 and -2), so a key missing
        // from both sides fails too.
        const json prefs = game.prefs();
        if (c.offered) {
            EXPECT_EQ(s["storedMatch"]["scene"], 1) << s["storedMatch"];
            game.send("press continueButton");
            EXPECT_EQ(game.state()["scene"], 1);
        } else {
            // The state is const here, and a const lookup needs the key to exist: "storedMatch"
            // has to be present and null, not left out.
            EXPECT_TRUE(s["storedMatch"].is_null()) << s["storedMatch"];
        }
        EXPECT_EQ(game.finish(), 0);
        EXPECT_EQ(linesHolding(data.path / "threebars.log", "cannot be continued"), c.offered ? 0 : 1);
        if (!c.offered) {
            // symlink_status looks at the link itself. Plain exists would follow it, and a link
            // left dangling would pass for a removed one.
            EXPECT_FALSE(fs::exists(fs::symlink_status(file))) << "the broken file is still there";
            if (c.kind == Case::Symlink) {
                EXPECT_EQ(readAll(target), c.text) << "what the symlink named was touched";
            }
        }
        // The settings: the same values (the launch counts itself), no copy set aside, no reset.
        for (const char* key : {"played_times", "total_wins", "total_loses", "Education", "policy"})
            EXPECT_EQ(prefs.value(key, -1), json::parse(settingsText).value(key, -2)) << key;
        // rfind from position 0 can match at the start of the name alone, so this tests a prefix.
        // The final dot lets settings.json itself through and catches names such as
        // settings.json.x.
        for (const auto& entry : fs::directory_iterator(data.path))
            EXPECT_EQ(entry.path().filename().string().rfind("settings.json.", 0), std::string::npos)
                << entry.path().filename();
    }
}

}  // namespace
}  // namespace scenario
