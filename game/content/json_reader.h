#pragma once
// Reads typed fields out of a content file's JSON, naming the file and the field path of the first problem.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <vector>

namespace game {

// A content problem: which file, which field, and what is wrong.
class ContentError : public std::runtime_error {
public:
    ContentError(const std::string& file, const std::string& field, const std::string& problem)
        : std::runtime_error(file + ": " + (field.empty() ? std::string() : field + ": ") + problem) {}
};

class JsonReader {
public:
    // Parses `contentDir / relative`; throws ContentError when it is missing or not JSON.
    JsonReader(const std::filesystem::path& contentDir, const std::string& relative);

    const nlohmann::json& root() const { return root_; }
    const std::string& file() const { return file_; }

    [[noreturn]] void fail(const std::string& field, const std::string& problem) const;
    const nlohmann::json& field(const nlohmann::json& object, const std::string& path, const std::string& key) const;
    const nlohmann::json& array(const nlohmann::json& object, const std::string& path, const std::string& key,
                                size_t minSize) const;
    std::string text(const nlohmann::json& object, const std::string& path, const std::string& key) const;
    int integer(const nlohmann::json& object, const std::string& path, const std::string& key) const;
    int integerOr(const nlohmann::json& object, const std::string& path, const std::string& key, int fallback) const;
    float number(const nlohmann::json& object, const std::string& path, const std::string& key) const;
    bool boolean(const nlohmann::json& object, const std::string& path, const std::string& key) const;
    std::vector<int> integers(const nlohmann::json& object, const std::string& path, const std::string& key,
                              size_t minSize, int minValue, int maxValue) const;
    // The same for a list that is not a field of an object (an entry of a list of lists); `field` names it.
    std::vector<int> integerList(const nlohmann::json& list, const std::string& field, size_t minSize, int minValue,
                                 int maxValue) const;
    std::vector<float> numbers(const nlohmann::json& object, const std::string& path, const std::string& key,
                               size_t minSize) const;

    // Fails on the first field of `object` that is not in `known`: a misspelt field would otherwise be
    // ignored without a word.
    void onlyKnownFields(const nlohmann::json& object, const std::string& path,
                         std::initializer_list<const char*> known) const;

    static std::string join(const std::string& path, const std::string& key);

private:
    std::string file_;
    nlohmann::json root_;
};

}  // namespace game
