/*
 * Tests how a script sees and drives the running game: how state values compare with script words,
 * how a path finds a shown object, and how a hanging frame differs from a wait for input. The path
 * test looks into a small scene built by its fixture. The stall test feeds a Driver from a stream
 * that sleeps between lines, while a watchdog observes the frames.
 */
#include "app/driver.h"

#include "engine/core/crash_report.h"
#include "engine/core/settings.h"
#include "tests/support/scratch_folder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <thread>

namespace {

// Numbers compare by value, so 20.0 equals both "20" and "2e1", but the whole word has to be a
// number: "20x" fails. Strings compare without quotes, null matches the word null and not 0, and a
// list matches one of its whole entries or its own JSON text.
TEST(StateValue, ScriptWordsCompareByTheValuesKind) {
    struct Case {
        nlohmann::json value;
        const char* written;
        bool equal;
    };
    for (const Case& c : {Case{20.0, "20", true}, Case{20, "20.0", true}, Case{0.5, "0.50", true},
                          Case{20.0, "2e1", true}, Case{20.0, "20x", false}, Case{3, "three", false},
                          Case{true, "true", true}, Case{false, "true", false}, Case{nullptr, "null", true},
                          Case{nullptr, "0", false}, Case{"ru", "ru", true}, Case{"ru", "\"ru\"", false},
                          Case{nlohmann::json::array(), "[]", true},
                          // A list holds a word when one of its entries is it (`until shown about`).
                          Case{nlohmann::json::array({"main", "about"}), "about", true},
                          Case{nlohmann::json::array({"main", "about"}), "abo", false},
                          Case{nlohmann::json::array(), "main", false},
                          Case{nlohmann::json::array({"main"}), "[\"main\"]", true}}) {
        EXPECT_EQ(app::stateValueEquals(c.value, c.written), c.equal) << c.value << " vs " << c.written;
    }
}

// Two panels with a child of the same name; the first is hidden.
struct Panels : ::testing::Test {
    Panels() : runtime(std::make_unique<eng::MemorySettings>(), 1) {
        // Both panels get the same button and label, so only the panel's name or its visibility
        // can tell the children apart.
        runtime.registerScene(0, [](eng::Scene& s) {
            for (const char* name : {"panelA", "panelB"}) {
                auto& panel = s.CreateObject(name);
                auto& button = s.CreateObject("button", eng::Ref<eng::GameObject>(panel));
                s.CreateObject("label", eng::Ref<eng::GameObject>(button));
            }
            s.Find("panelA")->SetActive(false);
        });
        runtime.loadScene(0);
        runtime.frame(1.0f / 60.0f);
    }
    // Gives a bare pointer, so a test can compare it with an expected object or with nullptr.
    eng::GameObject* find(const std::string& path) { return app::findShown(*runtime.activeScene(), path).get(); }
    eng::Runtime runtime;
};

TEST_F(Panels, APathPicksTheChildOfTheNamedShownObject) {
    auto* b = runtime.activeScene()->Find("panelB").get();
    ASSERT_TRUE(b);
    EXPECT_EQ(find("button"), b->findChild("button").get()) << "the hidden panel's button does not count";
    EXPECT_EQ(find("panelB/button"), b->findChild("button").get());
    EXPECT_EQ(find("panelB/button/label"), b->findChild("label").get());
    // "panelA/button" exists but its panel is hidden. The empty parts in "panelB/" and
    // "panelB//label" are not skipped over, so these find nothing either.
    for (const char* missing : {"panelA/button", "panelB/nothing", "panelB/", "nothing/button", "panelB//label"})
        EXPECT_EQ(find(missing), nullptr) << missing;
}

// Script lines handed out one at a time, each after its own pause, as a program feeding the game would.
class SlowLines : public std::streambuf {
public:
    SlowLines(std::vector<std::pair<std::chrono::milliseconds, std::string>> lines) : lines_(std::move(lines)) {}

private:
    // The stream calls this when its buffer is used up, so the pause falls inside the driver's own
    // read of the script. Running out of lines is the end of the script.
    int_type underflow() override {
        if (next_ >= lines_.size()) return traits_type::eof();
        std::this_thread::sleep_for(lines_[next_].first);
        // The newline lets a line reader stop here; without it the reader would call underflow
        // again and join the next line on. The text is kept in a member because the stream goes on
        // reading from it after this call returns.
        current_ = lines_[next_++].second + "\n";
        setg(current_.data(), current_.data(), current_.data() + current_.size());
        // The conversion keeps a character with the value 0xFF from being taken for the end of the
        // stream.
        return traits_type::to_int_type(current_[0]);
    }
    std::vector<std::pair<std::chrono::milliseconds, std::string>> lines_;
    std::size_t next_ = 0;
    std::string current_;
};

// A scripted run is watched as the window is (the rendered mode does it): a frame held past the limit leaves
// one stall report, while a wait for the next script line, however long, is no stall.
TEST(WatchedFrames, AHeldFrameIsAStallAndAWaitForTheNextScriptLineIsNot) {
    using namespace std::chrono_literals;
    // A held frame sleeps three limits, 900 ms, which leaves a wide margin over the 300 ms at
    // which a stall counts.
    constexpr std::chrono::milliseconds kLimit{300};
    struct Case {
        const char* name;
        int heldFrame;                    // the frame that takes three limits (0: none)
        std::chrono::milliseconds pause;  // before the script's second line
        bool inBackground;
        int reports;
    };
    const Case cases[] = {
        {"a frame held", 3, 0ms, false, 1},
        {"the next line comes late", 0, 3 * kLimit, false, 0},
        {"a frame held in the background", 3, 0ms, true, 0},
    };
    eng::crash::install("", "9.9.9+test");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::ScratchFolder folder;
        // Each case has its own folder, so a report left by an earlier case cannot satisfy the
        // check at the end.
        const auto file = folder.path / "stall-report.txt";
        eng::Runtime runtime(std::make_unique<eng::MemorySettings>(), 1);
        eng::TouchInjector touches;
        int frame = 0;
        app::DriverTarget target{runtime, touches, [&](float) {
                                     // The count is raised before the comparison, so frames are
                                     // numbered from 1 and a heldFrame of 0 never matches.
                                     if (++frame == c.heldFrame) std::this_thread::sleep_for(3 * kLimit);
                                 }, nullptr};
        int reports = 0;
        {
            // The enclosing block ends the watchdog before the report file is looked for, which is
            // why its count is copied out first.
            eng::stall::Watchdog watchdog(file, kLimit);
            app::watchFrames(target, watchdog, [&] { return c.inBackground; });
            std::ostringstream out;
            app::Driver driver(target, nullptr, out, 0.1f);
            // The first line comes at once and the second after the pause, which is 900 ms in the
            // late-line case: as long as a held frame, yet it must not be reported.
            SlowLines lines({{0ms, "frames 3"}, {c.pause, "frames 2"}});
            std::istream script(&lines);
            EXPECT_EQ(driver.run(script), 0) << out.str();
            reports = watchdog.reports();
        }
        // One frame of the driver's own, then 3 and 2 from the script, make 6 in every case, held
        // or not.
        EXPECT_EQ(frame, 6) << "the first frame and the script's five";
        EXPECT_EQ(reports, c.reports);
        EXPECT_EQ(std::filesystem::exists(file), c.reports > 0);
    }
}

}  // namespace
