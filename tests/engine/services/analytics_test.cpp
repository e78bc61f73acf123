#include "temp_dir.h"

#include "engine/core/log.h"
#include "engine/services/analytics.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

using namespace eng;

namespace {

std::vector<nlohmann::json> linesOf(const std::filesystem::path& file) {
    std::vector<nlohmann::json> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        auto json = nlohmann::json::parse(line, nullptr, false);
        EXPECT_FALSE(json.is_discarded()) << "not JSON: " << line;
        out.push_back(json);
    }
    return out;
}

TEST(FileAnalytics, WritesOneJsonLinePerEventAndLogsIt) {
    TempDir dir;
    auto file = dir.path / "data" / "analytics.jsonl";
    FileAnalytics analytics(file);
    log::clearCapture();
    analytics.report("Endgame", R"({"result":"win", "played":"3"})");
    analytics.report("Bot played", "id 7, \"quoted\"\nand broken");

    auto lines = linesOf(file);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "Endgame");
    EXPECT_EQ(lines[0]["data"]["played"], "3");
    EXPECT_EQ(lines[0]["text"], R"({"result":"win", "played":"3"})") << "the report as it was sent, spacing included";
    EXPECT_TRUE(lines[0]["time"].is_number());
    EXPECT_EQ(lines[1]["data"], "id 7, \"quoted\"\nand broken") << "a text that is not JSON is kept as a string";
    EXPECT_TRUE(log::wasLogged(log::Level::Info, R"(Analytics event "Endgame": {"result":"win", "played":"3"})"));
}

TEST(FileAnalytics, RotatesTheFileBeyondItsSizeLimit) {
    TempDir dir;
    auto file = dir.path / "analytics.jsonl";
    auto rotated = dir.path / "analytics.jsonl.1";
    FileAnalytics analytics(file, 200);
    for (int i = 0; i < 10; ++i) analytics.report("Bot played", "{\"id\":" + std::to_string(i) + "}");

    ASSERT_TRUE(std::filesystem::exists(rotated));
    EXPECT_LE(std::filesystem::file_size(file), 200u);
    EXPECT_LE(std::filesystem::file_size(rotated), 200u);
    auto recent = linesOf(file);
    ASSERT_FALSE(recent.empty());
    EXPECT_EQ(recent.back()["data"]["id"], 9) << "the newest event is in the current file";
    EXPECT_FALSE(linesOf(rotated).empty());
}

}  // namespace
