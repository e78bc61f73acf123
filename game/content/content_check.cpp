/*
 * Gathers the picture paths and text keys that the content names, tests them against the content
 * folder, and tests the catalogues' numbers against fixed bounds and each other. A caller fills
 * one ContentUses through addCatalogueUses and addLayoutUses, which only append, then hands it to
 * checkUses. checkRanges needs no such list and can run on its own. Both checks add lines to a
 * list and carry on after a problem, so one run can show many mistakes; an empty list means that
 * nothing was found.
 */
#include "game/content/content_check.h"

#include "engine/core/content_limits.h"
#include "engine/core/plain_file.h"
#include "engine/services/localization.h"
#include "game/content/svg_check.h"
#include "game/rules/event_rules.h"

#include <fstream>
#include <initializer_list>
#include <set>
#include <sstream>

namespace game {

namespace {

// Bounds stat cards, person cards and changeStats events alike, in both directions, so raising it
// widens all three checks together.
constexpr int kLargestCardValue = 5;

using Texts = std::initializer_list<std::pair<const char*, std::string>>;
using Numbers = std::initializer_list<std::pair<const char*, int>>;

std::string at(const std::string& list, size_t i) { return list + "[" + std::to_string(i) + "]"; }

// An empty name is recorded too, so that checkUses reports a card or person without a picture.
// addNode differs: there an empty name means that the element has none, and it is left out.
void addSide(const SideCatalogue& side, const std::string& file, ContentUses& uses) {
    for (size_t i = 0; i < side.cards.size(); ++i) {
        const auto& c = side.cards[i];
        uses.pictures.push_back({file, at("cards", i) + ".img", c.img});
        uses.pictures.push_back({file, at("cards", i) + ".imgMin", c.imgMin});
        uses.textKeys.push_back({file, at("cards", i) + ".name", c.name});
        uses.textKeys.push_back({file, at("cards", i) + ".description", c.description});
    }
    for (size_t i = 0; i < side.persons.size(); ++i) {
        const auto& p = side.persons[i];
        for (const auto& [field, picture] : Texts{{".img", p.img}, {".img2", p.img2}, {".icon", p.icon}})
            uses.pictures.push_back({file, at("persons", i) + field, picture});
        uses.textKeys.push_back({file, at("persons", i) + ".name", p.name});
        uses.textKeys.push_back({file, at("persons", i) + ".description", p.description});
    }
}

// Walks the tree from the top down and builds the entry from the names on the way: path
// "matchCanvas" and node "hudPlate" give "matchCanvas/hudPlate", to which the field is added.
// Pictures and texts are optional for an element, so only names that are filled in are recorded.
void addNode(const LayoutNode& node, const std::string& path, const std::string& file, ContentUses& uses) {
    const std::string here = path.empty() ? node.name : path + "/" + node.name;
    if (!node.image.empty()) uses.pictures.push_back({file, here + ".image", node.image});
    if (!node.imageWarden.empty()) uses.pictures.push_back({file, here + ".imageWarden", node.imageWarden});
    if (node.hand && !node.hand->image.empty()) uses.pictures.push_back({file, here + ".hand.image", node.hand->image});
    if (node.hand && !node.hand->textKey.empty())
        uses.textKeys.push_back({file, here + ".hand.textKey", node.hand->textKey});
    if (node.text) {
        if (!node.text->key.empty()) uses.textKeys.push_back({file, here + ".text.key", node.text->key});
        if (!node.text->keyWarden.empty())
            uses.textKeys.push_back({file, here + ".text.keyWarden", node.text->keyWarden});
    }
    for (const auto& child : node.children) addNode(child, here, file, uses);
}

std::optional<std::string> pictureProblem(const std::filesystem::path& file) {
    std::string problem;
    auto text = eng::files::readText(file, eng::limits::kPictureBytes, problem);
    // A missing file is told apart by readText's exact wording. If that wording changes, this test
    // stops matching and a missing file gets the longer message below.
    if (!text && problem == "it is missing") return std::string("the file is missing");
    if (!text) return "the file cannot be read (" + problem + "; a picture may take " +
                      std::to_string(eng::limits::kPictureBytes) + " bytes)";
    return svgProblem(*text);
}

std::string line(const ContentUse& use, const std::string& problem) {
    return use.file + ": " + use.entry + ": " + problem;
}

// Both ends are allowed: with -5..5 a value of 5 passes, while 6 adds "6 is outside -5..5".
void checkValue(std::vector<std::string>& out, const std::string& file, const std::string& entry, int value,
                int lowest, int highest) {
    if (value < lowest || value > highest)
        out.push_back(file + ": " + entry + ": " + std::to_string(value) + " is outside " + std::to_string(lowest) +
                      ".." + std::to_string(highest));
}

void checkSide(const SideCatalogue& side, const std::string& file, std::vector<std::string>& out) {
    const int v = kLargestCardValue;
    for (size_t i = 0; i < side.cards.size(); ++i) {
        const auto& c = side.cards[i];
        const std::string p = at("cards", i);
        for (const auto& [field, value] : Numbers{{".hp1", c.hp1}, {".respect1", c.respect1}, {".publicity1", c.publicity1},
                                              {".hp2", c.hp2}, {".respect2", c.respect2}, {".publicity2", c.publicity2}})
            checkValue(out, file, p + field, value, -v, v);
    }
    for (size_t i = 0; i < side.persons.size(); ++i) {
        const auto& s = side.persons[i];
        const std::string p = at("persons", i);
        for (const auto& [field, value] : Numbers{{".hp", s.hp}, {".respect", s.respect}, {".publicity", s.publicity}})
            checkValue(out, file, p + field, value, -v, v);
        // Each comparison counts as 0 or 1, so hp 2, respect 0 and publicity -1 give 2 and are
        // reported, as is a person with three zeros, who gives 0.
        const int moved = (s.hp != 0) + (s.respect != 0) + (s.publicity != 0);
        if (moved != 1)
            out.push_back(file + ": " + p + ": a person moves exactly one of hp, respect and publicity, this one " +
                          std::to_string(moved));
    }
}

// An event's values must be ones its effect reads: a value no rule reads would look like the rule and do
// nothing.
void checkEvents(const std::vector<eventInfo>& events, std::vector<std::string>& out) {
    const std::string file = "catalogue/events.json";
    for (size_t i = 0; i < events.size(); ++i) {
        const eventInfo& e = events[i];
        const std::string p = at("events", i);
        const std::string effect(effectName(e.effect));
        // Tested before the effects part ways, so it holds for changeStats as well.
        if (e.respect != 0)
            out.push_back(file + ": " + p + ".respect: no event rule reads an event's respect; keep it 0");
        // This is the one effect whose hp and publicity may be set. One of them may be 0, but not
        // both.
        if (e.effect == EventEffect::changeStats) {
            checkValue(out, file, p + ".hp", e.hp, -kLargestCardValue, kLargestCardValue);
            checkValue(out, file, p + ".publicity", e.publicity, -kLargestCardValue, kLargestCardValue);
            if (e.hp == 0 && e.publicity == 0)
                out.push_back(file + ": " + p + ": the effect \"changeStats\" with hp and publicity 0 changes nothing");
            // The tests below demand zeros and ValueSign::any, which would refuse a proper
            // changeStats event.
            continue;
        }
        for (const auto& [field, value] : Numbers{{".hp", e.hp}, {".publicity", e.publicity}})
            if (value != 0)
                out.push_back(file + ": " + p + field + ": the effect \"" + effect +
                              "\" reads no hp or publicity; keep it 0 or make the effect \"changeStats\"");
        // ValueSign::any counts as not set here. Another sign is reported, since it would suggest
        // a condition that this effect does not read.
        for (const auto& [field, sign] : {std::pair{".hpActsOn", e.hpActsOn}, std::pair{".publicityActsOn", e.publicityActsOn}})
            if (sign != ValueSign::any)
                out.push_back(file + ": " + p + field + ": only the effect \"changeStats\" reads it, this event's is \"" +
                              effect + "\"");
    }
}

}  // namespace

// The file names here only label the messages; nothing is opened through them.
void addCatalogueUses(const MatchContent& content, ContentUses& uses) {
    addSide(content.prisoner, "catalogue/prisoner.json", uses);
    addSide(content.warden, "catalogue/warden.json", uses);
    for (size_t i = 0; i < content.events.size(); ++i) {
        uses.pictures.push_back({"catalogue/events.json", at("events", i) + ".img", content.events[i].img});
        uses.textKeys.push_back({"catalogue/events.json", at("events", i) + ".text", content.events[i].text});
    }
}

void addLayoutUses(const Layout& layout, const std::string& file, ContentUses& uses) {
    // Templates start under "templates" and canvases with an empty path, so a canvas entry begins
    // with its root's own name.
    for (const auto& t : layout.templates) addNode(t, "templates", file, uses);
    for (const auto& c : layout.canvases) addNode(c.root, "", file, uses);
}

std::vector<std::string> checkUses(const ContentUses& uses, const std::filesystem::path& contentDir) {
    std::vector<std::string> out;
    std::set<std::string> checked;
    for (const auto& use : uses.pictures) {
        // Without this test contentDir / "" would point at the folder itself, and the message
        // would blame a file that the entry never named.
        if (use.name.empty()) {
            out.push_back(line(use, "names no picture"));
            continue;
        }
        if (auto problem = pictureProblem(contentDir / use.name)) out.push_back(line(use, use.name + ": " + *problem));
    }
    eng::Localization texts;
    // With no locale the loop below would have nothing to compare and would pass each key without
    // a word, so this reports the trouble once and returns. Picture problems found above are kept.
    if (!texts.load(contentDir / "locale") || texts.availableLocales().empty()) {
        out.push_back("locale/locales.json: the languages do not load, so no text can be shown");
        return out;
    }
    // A key is looked up in each locale separately: one lacking in two of three locales gives two
    // lines.
    for (const auto& use : uses.textKeys)
        for (const auto& locale : texts.availableLocales())
            if (!texts.has(use.name, locale.code))
                out.push_back(line(use, "the text key \"" + use.name + "\" is missing from locale/" + locale.code + ".json"));
    return out;
}

namespace {

// The bot may only get stronger as the player wins and weaker as the player loses: a level rising with
// losses, or falling with a win, would punish the player for winning.
void checkBotDifficulty(const BotDifficulty& d, std::vector<std::string>& out) {
    const std::string file = "catalogue/bot_difficulty.json: levelByLosses";
    const auto& rows = d.levelByLosses;
    for (size_t w = 0; w < rows.size(); ++w) {
        const std::string row = "[" + std::to_string(w) + "]";
        // Compares neighbours along the row: [3, 2, 2] passes, while [3, 1, 2] is reported at
        // index 2. The break limits this to one line per row.
        for (size_t l = 1; l < rows[w].size(); ++l)
            if (rows[w][l] > rows[w][l - 1]) {
                out.push_back(file + row + "[" + std::to_string(l) + "]: the level must not rise with more losses");
                break;
            }
        // Past a row's end its last level holds, so the rows compare over the longer one's length.
        if (w == 0) continue;
        // Rows may differ in length. With [3, 2] for 0 wins and [3, 2, 1] for 1 win, n is 3 and
        // the last step compares 1 with the held 2, which is reported.
        const size_t n = std::max(rows[w].size(), rows[w - 1].size());
        for (size_t l = 0; l < n; ++l)
            if (d.level(int(w), int(l)) < d.level(int(w) - 1, int(l))) {
                out.push_back(file + row + "[" + std::to_string(l) + "]: the level must not fall with one more win");
                break;
            }
    }
    // A lower rank number is the better one. Both ends of a window are compared with the previous
    // level's, and equal ends pass: 2..4 may follow 2..5, but not 1..4.
    for (size_t level = 1; level < d.rankWindows.size(); ++level)
        if (d.rankWindows[level].first > d.rankWindows[level - 1].first ||
            d.rankWindows[level].last > d.rankWindows[level - 1].last)
            out.push_back("catalogue/bot_difficulty.json: rankWindows[" + std::to_string(level) +
                          "]: a stronger level must pick from better or equal ranks");
}

}  // namespace

std::vector<std::string> checkRanges(const MatchContent& content) {
    std::vector<std::string> out;
    checkSide(content.prisoner, "catalogue/prisoner.json", out);
    checkSide(content.warden, "catalogue/warden.json", out);
    checkEvents(content.events, out);
    const StageValues& s = content.stages;
    const std::string file = "catalogue/stages.json";
    for (const auto& [field, value] :
         Numbers{{"step2PayedTimes", s.step2PayedTimes}, {"step2TotalWins", s.step2TotalWins},
          {"step3PayedTimes", s.step3PayedTimes}, {"step3TotalWins", s.step3TotalWins},
          {"step4PayedTimes", s.step4PayedTimes}, {"step4TotalWins", s.step4TotalWins}})
        checkValue(out, file, field, value, 0, 1000);
    // Compares stage 3 with stage 2 and, only if that holds, stage 4 with stage 3, so a broken
    // series gives one line. Thresholds 3, 2, 5 blame the third stage's field, while 3, 5, 4 blame
    // the fourth's; equal neighbours pass.
    auto grows = [&](const char* third, int second, int thirdValue, const char* fourth, int fourthValue,
                     const std::string& what) {
        if (thirdValue < second) out.push_back(file + ": " + third + ": the " + what + " thresholds must grow from stage 2 to stage 4");
        else if (fourthValue < thirdValue)
            out.push_back(file + ": " + fourth + ": the " + what + " thresholds must grow from stage 2 to stage 4");
    };
    grows("step3PayedTimes", s.step2PayedTimes, s.step3PayedTimes, "step4PayedTimes", s.step4PayedTimes, "played-match");
    grows("step3TotalWins", s.step2TotalWins, s.step3TotalWins, "step4TotalWins", s.step4TotalWins, "win");
    checkBotDifficulty(content.botDifficulty, out);
    return out;
}

}  // namespace game
