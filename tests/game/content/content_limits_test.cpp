// Content that would blow the game up is refused by name: a layout nested too deep (it used to overflow
// the loader's stack), and content files that are not files (a FIFO used to hang the loader).
#include "engine/core/content_limits.h"
#include "game/content/content_check.h"
#include "game/content/layout.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>

namespace {

std::string nested(int depth) {
    std::string open, close;
    for (int i = 0; i < depth; ++i) {
        open += R"({"name": "n)" + std::to_string(i) + R"(", "children": [)";
        close += "]}";
    }
    return R"({"canvases": [{"root": )" + open + close + "}]}";
}

TEST(ContentLimits, HostileLayoutsAreRefusedByName) {
    testing_support::ScratchFolder folder;
    std::filesystem::create_directories(folder.path / "layout");
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> plant;
        std::string says;  // part of the error, "" when the layout loads
    };
    const Case cases[] = {
        {"nested to the limit", [](auto& at) { std::ofstream(at) << nested(eng::limits::kLayoutDepth); }, ""},
        {"nested one deeper", [](auto& at) { std::ofstream(at) << nested(eng::limits::kLayoutDepth + 1); }, "nested more than 64 deep"},
        {"nested 12000 deep", [](auto& at) { std::ofstream(at) << nested(12000); }, "nested more than 64 deep"},
        {"a FIFO", [](auto& at) { ::mkfifo(at.c_str(), 0644); }, "it is a FIFO, not a file"},
        {"a folder", [](auto& at) { std::filesystem::create_directories(at); }, "it is a folder, not a file"},
        {"beyond the file limit",
         [](auto& at) { std::ofstream(at) << nested(1) << std::string(eng::limits::kContentFileBytes, ' '); },
         "larger than"},
    };
    for (const Case& c : cases) {
        const std::string relative = std::string("layout/") + std::to_string(&c - cases) + ".json";
        c.plant(folder.path / relative);
        auto result = game::loadLayout(folder.path, relative, {}, {});
        if (c.says.empty()) {
            EXPECT_TRUE(result.layout) << c.name << ": " << result.error;
        } else {
            EXPECT_FALSE(result.layout) << c.name;
            EXPECT_NE(result.error.find(c.says), std::string::npos) << c.name << ": " << result.error;
            EXPECT_EQ(result.error.rfind(relative, 0), 0u) << c.name << ": the error names the file: " << result.error;
        }
    }
}

}  // namespace
