/*
 * Loads one content file into memory and hands out its fields as checked C++ values. The
 * constructor reads and parses; after that the typed getters look an entry up through field or
 * array and test its JSON type before converting it. A failed test ends in a ContentError, so a
 * caller stops at the first problem. Callers pass an object's path along with the object, since
 * the path serves only to word the messages.
 */
#include "game/content/json_reader.h"

#include "engine/core/content_limits.h"
#include "engine/core/plain_file.h"

namespace game {

JsonReader::JsonReader(const std::filesystem::path& contentDir, const std::string& relative) : file_(relative) {
    std::string problem;
    auto text = eng::files::readText(contentDir / relative, eng::limits::kContentFileBytes, problem);
    // readText tells a missing file from an unreadable one only through this text, so the two
    // wordings must stay the same.
    if (!text && problem == "it is missing")
        throw ContentError(file_, "", "the file is missing or unreadable; reinstall the game's content");
    if (!text) throw ContentError(file_, "", "the file cannot be read (" + problem + "); reinstall the game's content");
    try {
        root_ = nlohmann::json::parse(*text);
    } catch (const nlohmann::json::exception& e) {  // bad syntax, and also numbers beyond any type (1e400)
        throw ContentError(file_, "", std::string("not valid JSON (") + e.what() + ")");
    }
    // A list or a bare number is valid JSON too, but the field lookups need an object.
    if (!root_.is_object()) fail("", "the file must hold a JSON object");
}

// Does not return, so the getters can go on to use a value right after their test without a branch
// for the failure.
void JsonReader::fail(const std::string& field, const std::string& problem) const {
    throw ContentError(file_, field, problem);
}

// The first unknown key ends the check. A value that is no object passes untouched, so a caller
// that needs an object has to test that itself or go through field.
void JsonReader::onlyKnownFields(const nlohmann::json& object, const std::string& path,
                                 std::initializer_list<const char*> known) const {
    if (!object.is_object()) return;
    for (const auto& [key, value] : object.items()) {
        bool listed = false;
        for (const char* k : known) listed = listed || key == k;
        if (listed) continue;
        std::string names;
        for (const char* k : known) names += (names.empty() ? "" : ", ") + std::string(k);
        fail(join(path, key), "unknown field (a misspelling?); known fields: " + names);
    }
}

// join("canvases[0]", "root") gives "canvases[0].root"; an empty path stands for the file's root
// and adds no dot.
std::string JsonReader::join(const std::string& path, const std::string& key) {
    return path.empty() ? key : path + "." + key;
}

// The result refers into the given object and is valid only as long as that object is. A JSON null
// counts as present and is left for the typed getters to refuse.
const nlohmann::json& JsonReader::field(const nlohmann::json& object, const std::string& path,
                                        const std::string& key) const {
    if (!object.is_object() || !object.contains(key)) fail(join(path, key), "missing");
    return object.at(key);
}

// Sets only a lower bound; the entries' types and an exact length are the caller's to check.
const nlohmann::json& JsonReader::array(const nlohmann::json& object, const std::string& path,
                                        const std::string& key, size_t minSize) const {
    const auto& value = field(object, path, key);
    if (!value.is_array()) fail(join(path, key), "expected a list");
    if (value.size() < minSize)
        fail(join(path, key), "holds " + std::to_string(value.size()) + " entries, at least " +
                                  std::to_string(minSize) + " are needed");
    return value;
}

std::string JsonReader::text(const nlohmann::json& object, const std::string& path, const std::string& key) const {
    const auto& value = field(object, path, key);
    if (!value.is_string()) fail(join(path, key), "expected a text");
    return value.get<std::string>();
}

int JsonReader::integer(const nlohmann::json& object, const std::string& path, const std::string& key) const {
    const auto& value = field(object, path, key);
    // 3.0 is refused as well, since the parser keeps it as a floating-point number.
    if (!value.is_number_integer()) fail(join(path, key), "expected a whole number");
    const auto v = value.get<long long>();
    if (v < -1000000 || v > 1000000) fail(join(path, key), "the number is out of range");
    return static_cast<int>(v);
}

// The fallback covers only an absent field. One that is present with a wrong type or range still
// fails.
int JsonReader::integerOr(const nlohmann::json& object, const std::string& path, const std::string& key,
                          int fallback) const {
    if (!object.contains(key)) return fallback;
    return integer(object, path, key);
}

// Whole numbers pass too, so 2 and 2.0 read alike.
float JsonReader::number(const nlohmann::json& object, const std::string& path, const std::string& key) const {
    const auto& value = field(object, path, key);
    if (!value.is_number()) fail(join(path, key), "expected a number");
    return value.get<float>();
}

bool JsonReader::boolean(const nlohmann::json& object, const std::string& path, const std::string& key) const {
    const auto& value = field(object, path, key);
    if (!value.is_boolean()) fail(join(path, key), "expected true or false");
    return value.get<bool>();
}

std::vector<int> JsonReader::integers(const nlohmann::json& object, const std::string& path, const std::string& key,
                                      size_t minSize, int minValue, int maxValue) const {
    return integerList(array(object, path, key, minSize), join(path, key), minSize, minValue, maxValue);
}

// Takes the full path ready made, since a nested list has no key: for field "rows[1]" a bad third
// entry is named "rows[1][2]". Both limits are inclusive.
std::vector<int> JsonReader::integerList(const nlohmann::json& list, const std::string& field, size_t minSize,
                                         int minValue, int maxValue) const {
    if (!list.is_array()) fail(field, "expected a list");
    if (list.size() < minSize)
        fail(field, "holds " + std::to_string(list.size()) + " entries, at least " + std::to_string(minSize) +
                        " are needed");
    std::vector<int> out;
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string where = field + "[" + std::to_string(i) + "]";
        if (!list[i].is_number_integer()) fail(where, "expected a whole number");
        const auto v = list[i].get<long long>();
        if (v < minValue || v > maxValue)
            fail(where, std::to_string(v) + " is outside " + std::to_string(minValue) + ".." + std::to_string(maxValue));
        out.push_back(static_cast<int>(v));
    }
    return out;
}

// Unlike integers, this checks no range, so limits are left to the caller.
std::vector<float> JsonReader::numbers(const nlohmann::json& object, const std::string& path, const std::string& key,
                                       size_t minSize) const {
    const auto& list = array(object, path, key, minSize);
    std::vector<float> out;
    for (size_t i = 0; i < list.size(); ++i) {
        if (!list[i].is_number()) fail(join(path, key) + "[" + std::to_string(i) + "]", "expected a number");
        out.push_back(list[i].get<float>());
    }
    return out;
}

}  // namespace game
