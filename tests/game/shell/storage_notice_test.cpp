// The menu tells the player, once and in their language, under a title, when stored progress could not be
// read or is not being saved, naming the file kept aside.
#include "engine/core/settings.h"
#include "engine/headless/headless_platform.h"
#include "engine/services/localization.h"
#include "engine/ui/text.h"
#include "game/content/match_content.h"
#include "game/scenes/menu_scene.h"
#include "game/shell/storage_notice.h"
#include "game/shell/stored_keys.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

namespace fs = std::filesystem;

namespace {

// Stores nothing and answers each write with an error text, which stands for a full disk.
struct FailingWriter : eng::FileWriter {
    std::string writeDurably(const fs::path&, const std::string&) override { return "No space left on device"; }
};

// Member order matters: the platform is built from the runtime, so the runtime is declared before
// it. The menu content and stages come earlier still and so outlive the runtime, whose registered
// scene builder reads them through the captured this. For the same reason a run must stay where it
// was built and not be copied or moved.
struct NoticeRun {
    explicit NoticeRun(std::unique_ptr<eng::Settings> settings) : runtime(std::move(settings), 5), platform(runtime) {
        platform.loadContent(THREEBARS_CONTENT_DIR);
        auto loaded = game::loadMenuContent(THREEBARS_CONTENT_DIR);
        // A constructor can't use the fatal assertions, so a load error is recorded as a failure
        // and the run goes on with empty menu content.
        if (!loaded.content) ADD_FAILURE() << loaded.error;
        menu = loaded.content.value_or(game::MenuContent{});
        runtime.registerScene(0, [this](eng::Scene& s) { game::buildMenuScene(s, menu, stages, {}); });
        runtime.loadScene(0);
        platform.frames(2);
    }
    eng::GameObject* find(const std::string& name) {
        for (const auto& root : runtime.activeScene()->roots())
            if (auto o = root ? root->findChild(name) : eng::Ref<eng::GameObject>{}) return o.get();
        return nullptr;
    }
    // A notice that is missing from the scene and one that is there but inactive both count as not
    // shown.
    bool noticeShown() { return find("storageNotice") && find("storageNotice")->activeInHierarchy(); }
    // The named object must exist and carry a Text, so call this only once noticeShown() has been
    // asserted.
    std::string text(const std::string& name) { return find(name)->GetComponent<eng::Text>()->text; }
    game::MenuContent menu;
    game::StageValues stages;
    eng::Runtime runtime;
    eng::HeadlessPlatform platform;
};

TEST(StorageNotice, TellsOnceInEveryLanguageWhatHappenedToStoredProgress) {
    struct Case {
        const char* name;
        const char* stored;  // the settings file's text
        bool failingWrites;
        const char* key;
        bool namesFile;
    };
    // The first file lacks its closing brace, the second holds a word where a number belongs, the
    // third carries format 99. The last is sound, and only writing it back fails.
    const Case cases[] = {
        {"not JSON", "{\"played_times\": 3", false, "storage.set_aside", true},
        {"a value that does not fit", "{\"played_times\": \"three\", \"policy\": 1}", false, "storage.values_reset", true},
        {"a newer format", "{\"played_times\": 3, \"settings_format\": 99}", false, "storage.newer", false},
        {"a full disk", "{\"played_times\": 3}", true, "storage.not_saving", false},
    };
    for (const Case& c : cases) {
        testing_support::ScratchFolder folder;
        const fs::path file = folder.path / "settings.json";
        // The temporary stream closes at the end of this statement, so the whole text is on disk
        // before the settings read it.
        std::ofstream(file) << c.stored;
        auto settings = std::make_unique<eng::FileSettings>(
            file, c.failingWrites ? std::make_shared<FailingWriter>() : nullptr, game::storedKeyRanges());
        auto* stored = settings.get();
        // The failure only comes to light on a write, so one is forced before the menu is built.
        if (c.failingWrites) stored->Increment("launched_times");  // the first write fails
        // Read before the settings move into the run. It is empty when no file was put aside.
        const auto kept = stored->setAside();
        NoticeRun run(std::move(settings));
        ASSERT_TRUE(run.noticeShown()) << c.name;
        auto& loc = *run.runtime.get<eng::Localization>();
        std::set<std::string> texts;
        for (int i = 0; i < int(loc.availableLocales().size()); ++i) {
            // The texts are read right after the language changes, with no frame in between, so
            // the open notice has to follow the selection at once.
            loc.select(i);
            const std::string text = run.text("storageNoticeText");
            EXPECT_EQ(text, [&] {
                std::string t = loc.text(c.key);
                // The 6 is the length of "{file}". When a file was kept, each language's text must
                // contain that placeholder, or replace() throws.
                if (kept) t.replace(t.find("{file}"), 6, kept->filename().string());
                return t;
            }()) << c.name << " in " << loc.availableLocales()[size_t(i)].code;
            EXPECT_NE(text, c.key) << "the text exists in " << loc.availableLocales()[size_t(i)].code;
            const std::string title = run.text("storageNoticeTitle");
            EXPECT_EQ(title, loc.text("storage.title")) << "the notice is titled in " << loc.availableLocales()[size_t(i)].code;
            EXPECT_NE(title, "storage.title") << "the title exists in " << loc.availableLocales()[size_t(i)].code;
            EXPECT_EQ(text.find("{file}"), std::string::npos) << c.name;
            if (c.namesFile) {
                EXPECT_NE(text.find(kept->filename().string()), std::string::npos) << c.name;
            }
            // The set drops duplicates, so two languages with the same text leave it one short of
            // the number of languages.
            texts.insert(text);
        }
        EXPECT_EQ(texts.size(), loc.availableLocales().size()) << c.name << ": each language has its own text";
        run.find("storageNotice")->SetActive(false);  // closed
        // The same runtime and settings load the menu again, so what is tested is that the notice
        // stays away in a later scene, not merely after a restart.
        run.runtime.loadScene(0);  // the next menu
        run.platform.frames(2);
        EXPECT_FALSE(run.noticeShown()) << c.name << ": told once";
    }
}

TEST(StorageNotice, NothingToTellShowsNothing) {
    NoticeRun run(std::make_unique<eng::MemorySettings>());
    EXPECT_FALSE(run.noticeShown());
    // The kinds are listed by hand, so a new one must be added here to have its texts checked.
    // Unreadable has no case in the table above; here its text is at least known to exist in each
    // language.
    for (auto kind : {eng::StorageNotice::Kind::SetAside, eng::StorageNotice::Kind::ValuesReset,
                      eng::StorageNotice::Kind::NewerFormat, eng::StorageNotice::Kind::Unreadable,
                      eng::StorageNotice::Kind::NotSaving}) {
        auto& loc = *run.runtime.get<eng::Localization>();
        for (const auto& l : loc.availableLocales())
            EXPECT_TRUE(loc.has(game::storageNoticeKey(kind), l.code)) << game::storageNoticeKey(kind) << " in " << l.code;
    }
}

}  // namespace
