/*
 * Turns a match snapshot into JSON text and back, and keeps that text in one file on the disk.
 * Parsing goes through a reader that shares one problem string with its caller: once the string is
 * filled, later reads return defaults and the whole match is refused at the end. The file class
 * keeps the newest snapshot in memory and posts writes and removals to a queue, so memory changes
 * at once and the disk follows in the order of posting. What the writing thread leaves behind, the
 * failure flag, may be read elsewhere only after the queue has settled. A new snapshot field needs
 * a line in both the writing and the parsing function.
 */
#include "game/match/stored_match.h"

#include "engine/core/log.h"
#include "engine/core/plain_file.h"
#include "engine/core/random.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <system_error>

namespace game {

namespace {

using nlohmann::json;

constexpr std::uintmax_t kMaxStoredMatchBytes = 256 * 1024;  // a stored match is a few kB
// It leaves an int counter restored at this bound ample room to go on counting without overflow.
// Its negative is the lower bound of oldstepEducation.
constexpr int kMaxCount = 10'000'000;  // far beyond any match; a larger counter is not this game's

// parseStoredMatch compares against these same two words, so a change here needs one there.
const char* pointName(MatchSnapshot::Point p) { return p == MatchSnapshot::Point::dealt ? "dealt" : "cleared"; }

const char* kindName(HandCard::Kind k) {
    switch (k) {
        case HandCard::Kind::stat: return "stat";
        case HandCard::Kind::person: return "person";
        case HandCard::Kind::none: break;
    }
    return "none";
}

// The position in the list is the hand slot, so an empty slot is written as null instead of being
// left out. A hand with one card in slot 2 gives null, null, the card, null, null, null.
json handJson(const std::array<HandCard, 6>& hand) {
    json out = json::array();
    for (const HandCard& c : hand) {
        if (c.kind == HandCard::Kind::none) {
            out.push_back(nullptr);
            continue;
        }
        json card = {{"kind", kindName(c.kind)}, {"id", c.id}};
        // A person card is stored without level and boost. Parsing leaves those two at their
        // defaults, 1 and false, so other values on a person card do not survive the round trip.
        if (c.kind == HandCard::Kind::stat) card.update({{"level", c.level}, {"boost", c.boost}});
        out.push_back(card);
    }
    return out;
}

// Both lists keep their order. A draw picks by position in `remaining`, and Reset() appends
// `drawn` as it stands, so sorting either would change later draws from the same random state.
json selectorJson(const SelectorIds& s) { return {{"remaining", s.remaining}, {"drawn", s.drawn}}; }

// Reads one value after another out of the stored object; the first that does not fit stops the reading
// and is named in `problem`.
class Reader {
public:
    // Keeps references only, so the object and the string must outlive the reader. The string has
    // to be empty at the start, because ok() takes text in it as a failure.
    Reader(const json& object, std::string& problem) : object_(object), problem_(problem) {}
    bool ok() const { return problem_.empty(); }

    // The pointer leads into `in` and lives as long as it does. A value of null counts as present
    // and is left to the caller's type check; an `in` that is no object is reported as the name
    // missing.
    const json* field(const json& in, const std::string& name) {
        if (!ok()) return nullptr;
        if (!in.is_object() || !in.contains(name)) {
            problem_ = "\"" + name + "\" is missing";
            return nullptr;
        }
        return &in.at(name);
    }
    // A failure returns `min`, which looks like a valid value, so the result counts only while
    // ok() holds. The comparison is made in long long before narrowing: 4294967297 is refused
    // instead of turning into 1. A number written as 20.0 is refused too, since JSON parsing makes
    // it a float.
    int integer(const json& in, const std::string& name, int min, int max) {
        const json* v = field(in, name);
        if (!v) return min;
        if (!v->is_number_integer() || v->get<long long>() < min || v->get<long long>() > max) {
            problem_ = "\"" + name + "\" is not a whole number from " + std::to_string(min) + " to " + std::to_string(max);
            return min;
        }
        return v->get<int>();
    }
    int integer(const std::string& name, int min, int max) { return integer(object_, name, min, max); }
    float bar(const json& in, const std::string& name, int min, int max) { return static_cast<float>(integer(in, name, min, max)); }
    bool flag(const json& in, const std::string& name) {
        const json* v = field(in, name);
        if (!v) return false;
        if (!v->is_boolean()) {
            problem_ = "\"" + name + "\" is not true or false";
            return false;
        }
        return v->get<bool>();
    }
    std::string text(const json& in, const std::string& name) {
        const json* v = field(in, name);
        if (!v) return {};
        if (!v->is_string()) {
            problem_ = "\"" + name + "\" is not a text";
            return {};
        }
        return v->get<std::string>();
    }
    template <size_t N>
    std::array<int, N> integers(const json& in, const std::string& name, int min, int max) {
        std::array<int, N> out{};
        const json* v = field(in, name);
        if (!v) return out;
        if (!v->is_array() || v->size() != N) {
            problem_ = "\"" + name + "\" is not a list of " + std::to_string(N);
            return out;
        }
        // Each element is wrapped in an object with one key so that integer() can check it and
        // name the list in the problem. A 7 in "cardsBotTime" is read as {"cardsBotTime": 7}.
        for (size_t i = 0; i < N && ok(); ++i) out[i] = integer(json{{name, (*v)[i]}}, name, min, max);
        return out;
    }
    // Distinct ids of a catalogue of `size`.
    std::vector<int> ids(const json& in, const std::string& name, int size) {
        // Valid ids run from 0 to size - 1, and the length is checked first, so a size of 0
        // accepts just an empty list. The order of the list is kept.
        std::vector<int> out;
        const json* v = field(in, name);
        if (!v) return out;
        if (!v->is_array() || v->size() > static_cast<size_t>(size)) {
            problem_ = "\"" + name + "\" is not a list of at most " + std::to_string(size) + " ids";
            return out;
        }
        for (const json& id : *v) {
            if (!ok()) break;
            out.push_back(integer(json{{name, id}}, name, 0, size - 1));
        }
        // The set drops repeats, so a shorter set betrays them: 3, 5, 3 gives two entries for
        // three ids.
        if (ok() && std::set<int>(out.begin(), out.end()).size() != out.size()) problem_ = "\"" + name + "\" repeats an id";
        return out;
    }
    SelectorIds selector(const json& in, const std::string& name, int size) {
        SelectorIds s;
        const json* v = field(in, name);
        if (!v) return s;
        s.remaining = ids(*v, "remaining", size);
        s.drawn = ids(*v, "drawn", size);
        if (!ok()) {
            // The four selectors use the same inner names, so the selector's own name is put in
            // front, as in "botStats": "drawn" repeats an id.
            problem_ = "\"" + name + "\": " + problem_;
            return s;
        }
        // The ids are already known to lie in 0..size - 1, so a union of `size` entries proves
        // that each is there. For size 3, remaining 2 with drawn 0, 1 passes; remaining 2 with
        // drawn 0 gives two and is refused. An id in both lists is accepted.
        std::set<int> all(s.remaining.begin(), s.remaining.end());
        all.insert(s.drawn.begin(), s.drawn.end());
        // A selector reset puts the drawn ids back while keeping them listed: no id may be in neither list.
        if (all.size() != static_cast<size_t>(size))
            problem_ = "\"" + name + "\" does not account for each of its " + std::to_string(size) + " ids";
        return s;
    }
    std::array<HandCard, 6> hand(const std::string& name, const CatalogueSizes& sizes) {
        std::array<HandCard, 6> out{};
        const json* v = field(object_, name);
        if (!v) return out;
        if (!v->is_array() || v->size() != 6) {
            problem_ = "\"" + name + "\" is not a list of 6 hand slots";
            return out;
        }
        for (size_t i = 0; i < 6 && ok(); ++i) {
            const json& c = (*v)[i];
            if (c.is_null()) continue;
            const std::string kind = text(c, "kind");
            if (kind == "stat") {
                out[i].kind = HandCard::Kind::stat;
                out[i].id = integer(c, "id", 0, sizes.stats - 1);
                out[i].level = integer(c, "level", 1, 2);
                out[i].boost = flag(c, "boost");
            } else if (kind == "person") {
                out[i].kind = HandCard::Kind::person;
                // Level and boost are not looked for here, matching what handJson leaves out.
                out[i].id = integer(c, "id", 0, sizes.persons - 1);
            } else if (ok()) {
                problem_ = "\"" + name + "\" slot " + std::to_string(i) + " is neither a stat nor a person card";
            }
        }
        return out;
    }

private:
    const json& object_;
    std::string& problem_;
};

}  // namespace

// Neither EventCardsList nor flagEndgame is written. After parsing, the list is empty and the flag
// false, and the deck is known only through `eventsLeft`.
std::string storedMatchText(const MatchSnapshot& m, std::string_view stamp) {
    const MatchState& s = m.match;
    // The bars are floats but the parser takes whole numbers alone, hence the rounding: 12.5 is
    // stored as 13 and -2.5 as -3.
    json state = {
        {"hpV", std::lround(s.hpV)},
        {"publicityV", std::lround(s.publicityV)},
        {"respectV", std::lround(s.respectV)},
        {"cardInScene", s.cardInScene},
        {"cardNum", s.cardNum},
        {"botPersonSpawnValue", s.botPersonSpawnValue},
        {"cardPersonValue", s.cardPersonValue},
        {"cardPersonBotValue", s.cardPersonBotValue},
        {"thisLevel", s.thisLevel},
        {"totalEventsFromStarting", s.totalEventsFromStarting},
        {"oldstepEducation", s.oldstepEducation},
        {"cardsPlayerTime", s.cardsPlayerTime},
        {"cardsBotTime", s.cardsBotTime},
        {"flagPlaying", s.flagPlaying},
        {"flag", s.flag},
        {"step7flag", s.step7flag},
        {"flagevent5", s.flagevent5},
        {"eventBeingDealt", s.eventBeingDealt},
        {"botPersonPlayPriorityValue", s.botPersonPlayPriorityValue},
        {"isBotPlayedPerson", s.isBotPlayedPerson},
        {"valueOfPersonInBotHand", s.valueOfPersonInBotHand},
        {"eventDeckStarted", s.eventDeckStarted},
        {"totalWins", s.totalWins},
        {"totalLoses", s.totalLoses},
        {"roundsPlayed", s.roundsPlayed},
    };
    json out = {
        {"format", kStoredMatchFormat},
        {"build", std::string(stamp)},
        {"id", m.matchId},
        {"cleanPoints", m.cleanPoints},
        {"point", pointName(m.point)},
        {"scene", m.scene},
        {"stage", m.stage},
        {"state", state},
        {"eventsLeft", m.eventsLeft},
        {"playerHand", handJson(m.playerHand)},
        {"botHand", handJson(m.botHand)},
        {"playerPerson", m.playerPerson},
        {"botPerson", m.botPerson},
        {"playerBoost", m.playerBoost},
        {"botBoost", m.botBoost},
        {"selectors", {{"playerStats", selectorJson(m.playerStats)},
                       {"botStats", selectorJson(m.botStats)},
                       {"playerPersons", selectorJson(m.playerPersons)},
                       {"botPersons", selectorJson(m.botPersons)}}},
        {"tutorialStep", m.tutorialStep},
        {"random", m.randomState},
    };
    // dump() throws on text that is not valid UTF-8, so the stamp and the random state must be
    // valid UTF-8.
    return out.dump(1) + "\n";
}

std::optional<MatchSnapshot> parseStoredMatch(const std::string& text, std::string_view stamp,
                                              const CatalogueSizes& sizes, std::string& problem) {
    problem.clear();
    // With exceptions switched off, broken text gives a discarded value, which the next test turns
    // into a problem.
    const json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        problem = text.empty() ? "it is empty" : "it is not a whole JSON object (cut short or damaged)";
        return std::nullopt;
    }
    Reader r(doc, problem);
    // Format and build are checked before the rest, so a file from another build is reported as
    // such and not as one with a missing or unfit field.
    const int format = r.integer("format", 0, std::numeric_limits<int>::max());
    if (r.ok() && format != kStoredMatchFormat) {
        problem = "it is of format " + std::to_string(format) + ", this build reads format " + std::to_string(kStoredMatchFormat);
        return std::nullopt;
    }
    const std::string build = r.text(doc, "build");
    if (r.ok() && build != stamp) {
        problem = "it was made by build " + build + ", this is " + std::string(stamp);
        return std::nullopt;
    }

    MatchSnapshot m;
    // Ids start at 1 because checkAtLaunch reads a missing counted id as 0, and an id of 0 would
    // always pass for counted. A snapshot left at its default id or cleanPoints of 0 can be
    // written but not read back.
    m.matchId = r.integer("id", 1, std::numeric_limits<int>::max());
    m.cleanPoints = r.integer("cleanPoints", 1, kMaxCount);
    const std::string point = r.text(doc, "point");
    if (r.ok()) {
        if (point == "dealt") m.point = MatchSnapshot::Point::dealt;
        else if (point == "cleared") m.point = MatchSnapshot::Point::cleared;
        else problem = "\"point\" is neither \"dealt\" nor \"cleared\"";
    }
    m.scene = r.integer("scene", 1, 2);
    m.stage = r.integer("stage", 1, 4);

    MatchState& s = m.match;
    if (const json* st = r.field(doc, "state")) {
        // A bar outside its range is not clamped: it makes the whole match refused. These bounds
        // must therefore cover whatever play can leave at a clean point.
        s.hpV = r.bar(*st, "hpV", 0, 20);
        s.publicityV = r.bar(*st, "publicityV", 0, 20);
        s.respectV = r.bar(*st, "respectV", -5, 5);
        s.cardInScene = r.integer(*st, "cardInScene", 0, kMaxCount);
        s.cardNum = r.integer(*st, "cardNum", 0, kMaxCount);
        s.botPersonSpawnValue = r.integer(*st, "botPersonSpawnValue", 0, kMaxCount);
        s.cardPersonValue = r.integer(*st, "cardPersonValue", 0, kMaxCount);
        s.cardPersonBotValue = r.integer(*st, "cardPersonBotValue", 0, kMaxCount);
        s.thisLevel = r.integer(*st, "thisLevel", 1, 2);
        s.totalEventsFromStarting = r.integer(*st, "totalEventsFromStarting", -1, kMaxCount);
        s.oldstepEducation = r.integer(*st, "oldstepEducation", -kMaxCount, kMaxCount);
        s.cardsPlayerTime = r.integers<6>(*st, "cardsPlayerTime", 0, kMaxCount);
        s.cardsBotTime = r.integers<6>(*st, "cardsBotTime", 0, kMaxCount);
        s.flagPlaying = r.flag(*st, "flagPlaying");
        s.flag = r.flag(*st, "flag");
        s.step7flag = r.flag(*st, "step7flag");
        s.flagevent5 = r.flag(*st, "flagevent5");
        s.eventBeingDealt = r.flag(*st, "eventBeingDealt");
        s.botPersonPlayPriorityValue = r.integer(*st, "botPersonPlayPriorityValue", 0, 6);
        s.isBotPlayedPerson = r.flag(*st, "isBotPlayedPerson");
        // Each entry is a hand slot, 0 to 5, or -1 for a person the bot does not hold.
        s.valueOfPersonInBotHand = r.integers<3>(*st, "valueOfPersonInBotHand", -1, 5);
        s.eventDeckStarted = r.flag(*st, "eventDeckStarted");
        s.totalWins = r.integer(*st, "totalWins", 0, std::numeric_limits<int>::max());
        s.totalLoses = r.integer(*st, "totalLoses", 0, std::numeric_limits<int>::max());
        s.roundsPlayed = r.integer(*st, "roundsPlayed", 0, kMaxCount);
    }
    // `sizes.events` starts at 0, which refuses any non-empty list, so the caller has to fill in
    // the real number of rows.
    m.eventsLeft = r.ids(doc, "eventsLeft", sizes.events);
    m.playerHand = r.hand("playerHand", sizes);
    m.botHand = r.hand("botHand", sizes);
    m.playerPerson = r.integer("playerPerson", -1, sizes.persons - 1);
    m.botPerson = r.integer("botPerson", -1, sizes.persons - 1);
    m.playerBoost = r.flag(doc, "playerBoost");
    m.botBoost = r.flag(doc, "botBoost");
    if (const json* sel = r.field(doc, "selectors")) {
        m.playerStats = r.selector(*sel, "playerStats", sizes.stats);
        m.botStats = r.selector(*sel, "botStats", sizes.stats);
        m.playerPersons = r.selector(*sel, "playerPersons", sizes.persons);
        m.botPersons = r.selector(*sel, "botPersons", sizes.persons);
    }
    m.tutorialStep = r.integer("tutorialStep", 0, kMaxCount);
    m.randomState = r.text(doc, "random");
    // This one test covers all the reads above, and nothing may use `m` before it.
    if (!r.ok()) return std::nullopt;
    // The state is tried on a temporary source, so the check leaves no random source in use
    // changed.
    if (!eng::Random().setState(m.randomState)) {
        problem = "\"random\" is not a state of the random source";
        return std::nullopt;
    }
    return m;
}

StoredMatchFile::StoredMatchFile(std::filesystem::path file, std::shared_ptr<eng::FileWriter> writer)
    : file_(std::move(file)), writer_(writer ? std::move(writer) : std::make_shared<eng::FileWriter>()) {}

void StoredMatchFile::checkAtLaunch(const eng::Settings& settings, const CatalogueSizes& sizes, std::string_view stamp) {
    stored_.reset();
    std::error_code ec;
    // Asks about the entry itself, not a link's target. A status that cannot be read is treated
    // like a missing file: nothing is offered and nothing removed.
    const auto status = std::filesystem::symlink_status(file_, ec);
    if (ec || status.type() == std::filesystem::file_type::not_found) return;
    std::string problem;
    if (status.type() == std::filesystem::file_type::symlink) {
        problem = "it is a symlink, not a file";
    } else {
        const eng::files::ReadResult read = eng::files::readRegular(file_, kMaxStoredMatchBytes);
        if (read.ok()) {
            if (auto match = parseStoredMatch(read.text, stamp, sizes, problem)) {
                // Relies on ids that grow from match to match. With 7 counted, a stored match 6 or
                // 7 is removed and 8 is kept.
                if (match->matchId <= settings.GetInt(kCountedMatchKey, 0)) {
                    // Its end was stored and the game stopped before the file went: it counted already.
                    discard();
                    // Waits for the posted removal, so the file has been dealt with before launch
                    // goes on.
                    writes_.settle();
                    return;
                }
                stored_ = std::move(match);
                return;
            }
        } else {
            problem = read.problem;
        }
    }
    eng::log::warning("The stored match {} cannot be continued ({}); it is removed and the menu offers a new match",
                      file_.string(), problem);
    discard();
    writes_.settle();
}

// Runs on the writing thread and returns an empty text on success. The new text goes to a
// neighbour, match.json.new for match.json, so the old file stays whole until the replacement.
std::string StoredMatchFile::write(const std::string& text) {
    std::filesystem::path temp = file_;
    temp += ".new";
    std::string why = writer_->writeDurably(temp, text);
    if (why.empty()) why = writer_->replace(temp, file_);
    if (!why.empty()) {
        // The leftover is removed with an error code of its own, so `why` keeps the first cause.
        std::error_code ec;
        std::filesystem::remove(temp, ec);
    }
    // Only the first of a run of failures is logged, so the flag must still hold the previous
    // outcome here and is updated afterwards.
    if (!why.empty() && !lastWriteFailed_)
        eng::log::error("The match could not be stored in {} ({}); it is tried again at the next clean point",
                        file_.string(), why);
    lastWriteFailed_ = !why.empty();
    return why;
}

std::string StoredMatchFile::remove() {
    // Once the match is given up there is no write left to repeat, so a later flush() reports no
    // failure.
    lastWriteFailed_ = false;
    std::error_code ec;
    const auto status = std::filesystem::symlink_status(file_, ec);
    if (ec || status.type() == std::filesystem::file_type::not_found) return {};
    // A folder in its place is set aside rather than emptied: whatever is in it is not ours to delete.
    if (status.type() == std::filesystem::file_type::directory) {
        std::string problem;
        eng::files::setAside(file_, "not-a-file", problem);
        return problem;
    }
    // A file that is already gone is no error, and for a symlink the link goes, not its target.
    std::filesystem::remove(file_, ec);
    if (ec) eng::log::error("The stored match {} could not be removed ({})", file_.string(), ec.message());
    return ec ? ec.message() : std::string();
}

void StoredMatchFile::store(const MatchSnapshot& match, std::string_view stamp) {
    stored_ = match;
    // The text is built on the calling thread and moved into the task, so the writing thread does
    // not touch `stored_`, and `stamp` need not outlive the call.
    writes_.post([this, text = storedMatchText(match, stamp)] { return write(text); });
}

bool StoredMatchFile::flush(std::string_view stamp) {
    // Settling comes first because the writing thread sets lastWriteFailed_. The write is repeated
    // once at most; after discard() `stored_` is empty and nothing is repeated.
    writes_.settle();
    if (lastWriteFailed_ && stored_) {
        store(*stored_, stamp);
        writes_.settle();
    }
    return !lastWriteFailed_;
}

void StoredMatchFile::discard() {
    stored_.reset();
    // Drops a "Continue" already asked for, so the next scene cannot take a match that is gone. A
    // write posted earlier still runs, and the removal follows it.
    continueRequested_ = false;
    writes_.post([this] { return remove(); });
}

std::optional<MatchSnapshot> StoredMatchFile::takeContinue() {
    if (!continueRequested_) return std::nullopt;
    continueRequested_ = false;
    // Hands out a copy and keeps `stored_`, so flush() can still write it again until the next
    // store() or discard().
    return stored_;
}

}  // namespace game
