/*
 * Checks the order in which the places for the content folder are tried, and which folders count,
 * on real trees made in a scratch folder. Each test builds its own Trees, hands a search to
 * findContentDir and compares the path it returns, or the error text, with what the tree should
 * give.
 */
#include "app/content_dir.h"

#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

namespace {
namespace fs = std::filesystem;

// An installed tree and a build tree side by side: <root>/usr/bin, <root>/usr/share/threebars, and
// <root>/src/content with <root>/src/build/app for the build's executable.
struct Trees {
    // Must stay the first member: the paths below are initialised from it in declaration order.
    testing_support::ScratchFolder scratch;
    fs::path bin = scratch.path / "usr" / "bin";
    fs::path installed = scratch.path / "usr" / "share" / "threebars";
    fs::path buildApp = scratch.path / "src" / "build" / "app";
    fs::path source = scratch.path / "src" / "content";
    Trees() {
        for (const fs::path& p : {bin, buildApp, installed / "catalogue", source / "catalogue"}) fs::create_directories(p);
    }
    // From usr/bin the first candidate leads to the installed content; from src/build/app the
    // second leads to src/content. The other candidate of each pair points at nothing.
    app::ContentSearch beside(fs::path exe) const {
        return {"", "", std::move(exe), {"../share/threebars", "../../content"}};
    }
};

TEST(ContentDir, TheOptionThenTheVariableThenBesideTheExecutable) {
    Trees t;
    std::string error;
    struct Case {
        const char* what;
        app::ContentSearch search;
        fs::path expected;
    };
    // The test never creates "/from env" or "/from option", so an explicit choice must come back
    // without a catalogue being found in it.
    const Case cases[] = {
        {"installed", t.beside(t.bin), t.installed},
        {"build tree", t.beside(t.buildApp), t.source},
        {"variable over beside", {"", "/from env", t.bin, {"../share/threebars"}}, "/from env"},
        {"option over all", {"/from option", "/from env", t.bin, {"../share/threebars"}}, "/from option"},
        {"a path with spaces", {"", "", t.scratch.path / "a b" / "bin", {"../../usr/share/threebars"}}, t.installed},
    };
    fs::create_directories(t.scratch.path / "a b" / "bin");
    for (const Case& c : cases) {
        auto found = app::findContentDir(c.search, error);
        ASSERT_TRUE(found) << c.what << ": " << error;
        // Both sides must be in normal form, since paths compare by their parts and "bin/../share"
        // differs from "share".
        EXPECT_EQ(*found, c.expected.lexically_normal()) << c.what;
    }
}

TEST(ContentDir, AFolderWithoutTheCatalogueIsPassedOverAndNoneFoundSaysWhereItLookedAndWhatToDo) {
    Trees t;
    fs::remove_all(t.installed / "catalogue");
    std::string error;
    // The first candidate still exists but has lost its catalogue, so the search must go on to the
    // second.
    auto fallsThrough = app::findContentDir({"", "", t.bin, {"../share/threebars", "../../src/content"}}, error);
    ASSERT_TRUE(fallsThrough) << error;
    EXPECT_EQ(*fallsThrough, t.source.lexically_normal());

    auto none = app::findContentDir(t.beside(t.bin), error);
    EXPECT_FALSE(none);
    EXPECT_NE(error.find(t.installed.lexically_normal().string()), std::string::npos) << error;
    EXPECT_NE(error.find("--content-dir"), std::string::npos) << error;
}

}  // namespace
