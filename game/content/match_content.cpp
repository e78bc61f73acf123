/*
 * Reads the match catalogues from JSON into MatchContent and checks them as it goes, so that a
 * value the rules can't use stops the load with its file and field named. Each reader opens one
 * file with its own JsonReader, fills a record and reports a problem through fail, whose
 * ContentError is caught only in the two load functions at the end. The events come before the
 * first match's script, because the number of events bounds the ids the script may name. The
 * menu's catalogues can be loaded alone and the rest added later to the same content.
 */
#include "game/content/match_content.h"

#include "game/content/json_reader.h"
#include "game/rules/event_rules.h"

namespace game {

namespace {

// Least number of entries, not an exact one: a longer list loads as well. Scripted card ids are
// bounded by this constant, not by the length of the list, so they fit both sides.
constexpr size_t kStatCards = 15;
constexpr size_t kPersons = 3;
constexpr size_t kEvents = 13;  // ids 0..12 are dealt by the event rules
constexpr size_t kStages = 4;
// Least length of each side's scripted deal in the first match.
constexpr size_t kScriptedPlayerCards = 16;
constexpr int kHandSlots = 6;

// Gives the path of a list entry as error messages show it: at("cards", 3) is "cards[3]".
std::string at(const std::string& list, size_t i) { return list + "[" + std::to_string(i) + "]"; }

// Reads one side's file; both sides share the format. Entries are appended in file order, and a
// record is addressed by its index, so reordering the file changes which card an id in the first
// match's script means.
SideCatalogue readSide(const std::filesystem::path& dir, const std::string& file) {
    JsonReader r(dir, file);
    SideCatalogue side;
    const auto& cards = r.array(r.root(), "", "cards", kStatCards);
    for (size_t i = 0; i < cards.size(); ++i) {
        const std::string p = at("cards", i);
        const auto& c = cards[i];
        cardInfo info;
        info.name = r.text(c, p, "name");
        info.description = r.text(c, p, "description");
        info.img = r.text(c, p, "img");
        info.imgMin = r.text(c, p, "imgMin");
        info.hp1 = r.integer(c, p, "hp1");
        info.respect1 = r.integer(c, p, "respect1");
        info.publicity1 = r.integer(c, p, "publicity1");
        info.hp2 = r.integer(c, p, "hp2");
        info.respect2 = r.integer(c, p, "respect2");
        info.publicity2 = r.integer(c, p, "publicity2");
        side.cards.push_back(std::move(info));
    }
    const auto& persons = r.array(r.root(), "", "persons", kPersons);
    for (size_t i = 0; i < persons.size(); ++i) {
        const std::string p = at("persons", i);
        const auto& c = persons[i];
        cardPersonInfo info;
        info.name = r.text(c, p, "name");
        info.img = r.text(c, p, "img");
        info.img2 = r.text(c, p, "img2");
        info.icon = r.text(c, p, "icon");
        info.hp = r.integer(c, p, "hp");
        info.publicity = r.integer(c, p, "publicity");
        info.respect = r.integer(c, p, "respect");
        info.description = r.text(c, p, "description");
        side.persons.push_back(std::move(info));
    }
    return side;
}

// The effect an event names: one the event rules know, or the load fails naming it.
EventEffect readEffect(const JsonReader& r, const nlohmann::json& e, const std::string& p) {
    // Nothing is returned after the call to fail, so fail has to leave by throwing; the same holds
    // in readSign.
    const std::string name = r.text(e, p, "effect");
    if (auto effect = effectNamed(name)) return *effect;
    r.fail(JsonReader::join(p, "effect"), "\"" + name + "\" is not an effect the event rules know (they know " +
                                               knownEffectNames() + ")");
}

// Which card values a modifier acts on; all of them when the field is left out.
ValueSign readSign(const JsonReader& r, const nlohmann::json& e, const std::string& p, const char* key) {
    // Only a missing field means any. A field that is there but holds an unknown word fails the
    // load.
    if (!e.contains(key)) return ValueSign::any;
    const std::string name = r.text(e, p, key);
    if (auto sign = signNamed(name)) return *sign;
    r.fail(JsonReader::join(p, key), "\"" + name + "\" is none of any, negative and positive");
}

// Reads the event table in file order; the position of an entry is its event id, which the event
// rules and the first match's script use.
std::vector<eventInfo> readEvents(const std::filesystem::path& dir) {
    JsonReader r(dir, "catalogue/events.json");
    std::vector<eventInfo> events;
    const auto& list = r.array(r.root(), "", "events", kEvents);
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string p = at("events", i);
        const auto& e = list[i];
        // A misspelled hpActsOn or publicityActsOn would otherwise count as left out and silently
        // act on all values. A new event field must be added to this list too.
        r.onlyKnownFields(e, p, {"img", "text", "effect", "hp", "hpActsOn", "respect", "publicity", "publicityActsOn", "flag"});
        eventInfo info;
        info.img = r.text(e, p, "img");
        // A set picture marks an entry of the shared deck as not drawn yet, so every event needs one.
        if (info.img.empty()) r.fail(JsonReader::join(p, "img"), "every event needs a picture");
        info.text = r.text(e, p, "text");
        info.effect = readEffect(r, e, p);
        info.hp = r.integer(e, p, "hp");
        info.hpActsOn = readSign(r, e, p, "hpActsOn");
        info.respect = r.integer(e, p, "respect");
        info.publicity = r.integer(e, p, "publicity");
        info.publicityActsOn = readSign(r, e, p, "publicityActsOn");
        info.flag = r.boolean(e, p, "flag");
        events.push_back(std::move(info));
    }
    return events;
}

// Reads the base bars of each stage and the thresholds that choose the stage. Entry 0 of both
// lists is stage 1.
StageValues readStages(const std::filesystem::path& dir) {
    JsonReader r(dir, "catalogue/stages.json");
    StageValues s;
    s.hpValues = r.numbers(r.root(), "", "hpValues", kStages);
    // The publicity list must be at least as long as the hp list just read, since the loop below
    // indexes both with the same i. The hp list therefore has to be read first.
    s.publicityValues = r.numbers(r.root(), "", "publicityValues", s.hpValues.size());
    for (size_t i = 0; i < s.hpValues.size(); ++i) {
        if (s.hpValues[i] < 1 || s.hpValues[i] > 20) r.fail(at("hpValues", i), "a base hp must lie in 1..20");
        if (s.publicityValues[i] < 0 || s.publicityValues[i] > 19)
            r.fail(at("publicityValues", i), "a base publicity must lie in 0..19");
    }
    // The thresholds are optional: the value passed last is the default StageValues already holds,
    // and it stays when the field is missing.
    s.step2PayedTimes = r.integerOr(r.root(), "", "step2PayedTimes", s.step2PayedTimes);
    s.step2TotalWins = r.integerOr(r.root(), "", "step2TotalWins", s.step2TotalWins);
    s.step3PayedTimes = r.integerOr(r.root(), "", "step3PayedTimes", s.step3PayedTimes);
    s.step3TotalWins = r.integerOr(r.root(), "", "step3TotalWins", s.step3TotalWins);
    s.step4PayedTimes = r.integerOr(r.root(), "", "step4PayedTimes", s.step4PayedTimes);
    s.step4TotalWins = r.integerOr(r.root(), "", "step4TotalWins", s.step4TotalWins);
    return s;
}

// Reads the bot's rank windows and the table that picks a level from the match history. The
// windows must be in place first, because the strongest level they allow is the upper bound for
// the table.
BotDifficulty readBotDifficulty(const std::filesystem::path& dir) {
    JsonReader r(dir, "catalogue/bot_difficulty.json");
    r.onlyKnownFields(r.root(), "", {"levelByLosses", "lossesPerWinPastLastRow", "rankWindows"});
    BotDifficulty d;
    const auto& windows = r.array(r.root(), "", "rankWindows", 1);
    for (size_t i = 0; i < windows.size(); ++i) {
        // A window is [first, last] over the six hand slots' ranks.
        const std::vector<int> w = r.integerList(windows[i], at("rankWindows", i), 2, 0, kHandSlots - 1);
        // The list reader asks for at least two ranks within 0..5, so a third has to be refused
        // here. [0, 2] passes, [0, 1, 2] fails here and [3, 1] fails on the next check; [2, 2] is
        // a window of one rank.
        if (w.size() != 2) r.fail(at("rankWindows", i), "a window is two ranks, [first, last]");
        if (w[0] > w[1]) r.fail(at("rankWindows", i), "the first rank must not lie after the last");
        d.rankWindows.push_back({w[0], w[1]});
    }
    // Taken after all windows are stored; asked earlier, it would bound the rows by an incomplete
    // list.
    const int strongest = d.strongestLevel();
    const auto& rows = r.array(r.root(), "", "levelByLosses", 1);
    for (size_t w = 0; w < rows.size(); ++w)
        d.levelByLosses.push_back(r.integerList(rows[w], at("levelByLosses", w), 1, 0, strongest));
    d.lossesPerWinPastLastRow = r.integer(r.root(), "", "lossesPerWinPastLastRow");
    if (d.lossesPerWinPastLastRow < 0) r.fail("lossesPerWinPastLastRow", "must be 0 or more");
    return d;
}

// Reads a range of deal counts, both ends given. Equal ends are allowed: from 3 to 3 passes, while
// from 3 to 2 fails and names the "to" field.
DealRange readDealRange(const JsonReader& r, const nlohmann::json& object, const std::string& path,
                        const std::string& key) {
    const auto& range = r.field(object, path, key);
    const std::string where = JsonReader::join(path, key);
    r.onlyKnownFields(range, where, {"from", "to"});
    DealRange d{r.integer(range, where, "from"), r.integer(range, where, "to")};
    if (d.from < 1) r.fail(JsonReader::join(where, "from"), "a deal count starts at 1");
    if (d.to < d.from) r.fail(JsonReader::join(where, "to"), "must not be below from");
    return d;
}

// Reads at which deals the person cards come: ranges for an ordinary match, and under firstMatch
// fixed numbers for each side's first person card plus a range for the second.
PersonDeals readPersonDeals(const std::filesystem::path& dir) {
    JsonReader r(dir, "catalogue/person_deals.json");
    r.onlyKnownFields(r.root(), "", {"firstDeal", "secondDeal", "thirdDeal", "firstMatch"});
    PersonDeals p;
    p.first = readDealRange(r, r.root(), "", "firstDeal");
    p.second = readDealRange(r, r.root(), "", "secondDeal");
    p.third = readDealRange(r, r.root(), "", "thirdDeal");
    const auto& first = r.field(r.root(), "", "firstMatch");
    r.onlyKnownFields(first, "firstMatch", {"playerFirstDeal", "botFirstDeal", "secondDeal"});
    p.firstMatchPlayerFirst = r.integer(first, "firstMatch", "playerFirstDeal");
    p.firstMatchBotFirst = r.integer(first, "firstMatch", "botFirstDeal");
    p.firstMatchSecond = readDealRange(r, first, "firstMatch", "secondDeal");
    return p;
}

// Reads the scripted deals of the first match. eventCount is the number of events already loaded;
// with 13 of them the script may name event ids 0 to 12.
FirstMatchScript readFirstMatch(const std::filesystem::path& dir, size_t eventCount) {
    JsonReader r(dir, "catalogue/first_match.json");
    FirstMatchScript f;
    f.tutorialStartStep = r.integerOr(r.root(), "", "tutorialStartStep", f.tutorialStartStep);
    // With 15 stat cards the highest id a script may name is 14, even if a side's list is longer.
    const int lastId = static_cast<int>(kStatCards) - 1;
    f.educationCardPlayerSorting = r.integers(r.root(), "", "educationCardPlayerSorting", kScriptedPlayerCards, 0, lastId);
    f.educationCardBotSorting = r.integers(r.root(), "", "educationCardBotSorting", kScriptedPlayerCards, 0, lastId);
    f.educationEventCardSorting =
        r.integers(r.root(), "", "educationEventCardSorting", 0, 0, static_cast<int>(eventCount) - 1);
    return f;
}

}  // namespace

namespace {

// The catalogues the menu takes: the stages, and the events (their count checks a stored match at launch).
void readMenuCatalogues(const std::filesystem::path& dir, MatchContent& c) {
    c.events = readEvents(dir);
    c.stages = readStages(dir);
}

// The catalogues only a match takes.
void readMatchOnlyCatalogues(const std::filesystem::path& dir, MatchContent& c) {
    // The events in c must be loaded before this runs, since the script check below takes their
    // count.
    c.prisoner = readSide(dir, "catalogue/prisoner.json");
    c.warden = readSide(dir, "catalogue/warden.json");
    c.firstMatch = readFirstMatch(dir, c.events.size());
    c.botDifficulty = readBotDifficulty(dir);
    c.personDeals = readPersonDeals(dir);
}

}  // namespace

// Fills a local MatchContent and hands it over only when every reader has finished, so a result
// holds either complete content or an error, never half of each. After a MenuOnly load the match
// fields keep their defaults. Exceptions other than ContentError pass through to the caller.
MatchContentResult loadMatchContent(const std::filesystem::path& contentDir, MatchCatalogues catalogues) {
    MatchContentResult result;
    try {
        MatchContent c;
        readMenuCatalogues(contentDir, c);
        if (catalogues == MatchCatalogues::All) readMatchOnlyCatalogues(contentDir, c);
        result.content = std::move(c);
    } catch (const ContentError& e) {
        result.error = e.what();
    }
    return result;
}

std::string loadMatchOnlyCatalogues(const std::filesystem::path& contentDir, MatchContent& content) {
    try {
        // Works on a copy, so a failure halfway leaves the caller's content untouched. The copy
        // also brings along the events of the earlier menu load, which the script check needs.
        MatchContent c = content;
        readMatchOnlyCatalogues(contentDir, c);
        content = std::move(c);
    } catch (const ContentError& e) {
        return e.what();
    }
    return {};
}

}  // namespace game
