/*
 * Checks one line of a script against a table of command signatures and splits it into a name and
 * its arguments. parseScriptLine looks up the first word in signatures(), compares the number of
 * arguments, then has matches() test each one against its kind; the first failure ends the parse
 * with an error text. Accepted arguments stay strings. scriptCommandNames() reads the same table,
 * so one new entry there makes a command both accepted and listed.
 */
#include "app/script.h"

#include <charconv>
#include <map>
#include <sstream>

namespace app {
namespace {

// Int: a whole number; Count: a whole number of at least 0; Number: a position in pixels; Seconds: game time
// from 0 up to a million seconds, so that a frame count always fits.
enum class Arg { Int, Count, Number, Seconds, Word };

// Optional arguments follow the required ones by position, so the index of a word alone decides
// its kind.
struct Signature {
    std::vector<Arg> required;
    std::vector<Arg> optional;
};

const std::map<std::string, Signature>& signatures() {
    static const std::map<std::string, Signature> table{
        {"frames", {{Arg::Count}, {}}},
        {"seconds", {{Arg::Seconds}, {}}},
        {"until", {{Arg::Word, Arg::Word}, {Arg::Seconds}}},
        {"touch-down", {{Arg::Number, Arg::Number}, {}}},
        {"touch-move", {{Arg::Number, Arg::Number}, {}}},
        {"touch-up", {{}, {}}},
        {"press", {{Arg::Word}, {}}},
        {"play-card", {{Arg::Int}, {}}},
        {"drag-person", {{Arg::Int}, {}}},
        {"hold-card", {{Arg::Int}, {}}},
        {"play-match", {{}, {Arg::Seconds}}},
        {"hover", {{Arg::Word}, {}}},
        {"leave", {{}, {}}},
        {"set-pref", {{Arg::Word, Arg::Int}, {}}},
        {"scene", {{Arg::Int}, {}}},
        {"state", {{}, {}}},
        {"prefs", {{}, {}}},
        {"screenshot", {{Arg::Word}, {}}},
        {"quit", {{}, {}}},
        {"back", {{}, {}}},
        {"background", {{}, {}}},
        {"foreground", {{}, {}}},
    };
    return table;
}

// from_chars skips no blanks and takes no leading '+', and the end check refuses trailing text:
// "12" and "-3" pass, "+12" and "12x" do not. A value too large for int fails through `ec`.
bool isInt(const std::string& s) {
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    return ec == std::errc() && end == s.data() + s.size();
}

// stod throws on text that is no number or is out of range, hence the catch, and `used` exposes
// trailing text such as the "s" in "1.5s". Infinity passes here; the range tests in matches()
// refuse it.
bool isNumber(const std::string& s) {
    if (s.empty()) return false;
    try {
        size_t used = 0;
        double d = std::stod(s, &used);
        return used == s.size() && d == d;  // not NaN
    } catch (...) {
        return false;
    }
}

// The isInt and isNumber tests must stay first in each condition: they keep stoi and stod from
// throwing on text they cannot convert.
bool matches(Arg kind, const std::string& s) {
    switch (kind) {
        case Arg::Int: return isInt(s);
        case Arg::Count: return isInt(s) && std::stoi(s) >= 0;
        case Arg::Number: return isNumber(s) && std::stod(s) >= -1e9 && std::stod(s) <= 1e9;
        case Arg::Seconds: return isNumber(s) && std::stod(s) >= 0 && std::stod(s) <= 1e6;
        case Arg::Word: return !s.empty();
    }
    return false;
}

const char* description(Arg kind) {
    switch (kind) {
        case Arg::Int: return "a whole number";
        case Arg::Count: return "a whole number, 0 or more";
        case Arg::Number: return "a number";
        case Arg::Seconds: return "a number of seconds from 0 to 1000000";
        case Arg::Word: return "a word";
    }
    return "a word";
}

}  // namespace

ParsedLine parseScriptLine(const std::string& text, int line) {
    ParsedLine out;
    // Without a '#', find gives npos and substr keeps the whole line. A '#' inside a word cuts it
    // as well: "screenshot a#b" leaves the argument "a".
    std::string body = text.substr(0, text.find('#'));
    std::istringstream in(body);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    if (words.empty()) return out;

    const std::string name = words.front();
    auto it = signatures().find(name);
    if (it == signatures().end()) {
        out.error = "unknown command '" + name + "'";
        return out;
    }
    const Signature& sig = it->second;
    const size_t given = words.size() - 1;
    if (given < sig.required.size() || given > sig.required.size() + sig.optional.size()) {
        out.error = "'" + name + "' takes " + std::to_string(sig.required.size()) +
                    (sig.optional.empty() ? "" : " or " + std::to_string(sig.required.size() + sig.optional.size())) +
                    " arguments, not " + std::to_string(given);
        return out;
    }
    for (size_t i = 0; i < given; ++i) {
        // For "until a b 5", indexes 0 and 1 take the two required kinds and index 2 takes
        // optional[0], Seconds.
        Arg kind = i < sig.required.size() ? sig.required[i] : sig.optional[i - sig.required.size()];
        if (!matches(kind, words[i + 1])) {
            out.error = "'" + name + "': argument " + std::to_string(i + 1) + " ('" + words[i + 1] +
                        "') must be " + description(kind);
            return out;
        }
    }
    out.command = ScriptCommand{name, {words.begin() + 1, words.end()}, line};
    return out;
}

const std::vector<std::string>& scriptCommandNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> v;
        // The map is sorted, so the names come out in alphabetical order.
        for (auto& [k, _] : signatures()) v.push_back(k);
        return v;
    }();
    return names;
}

}  // namespace app
