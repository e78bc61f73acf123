// The app in the background, back and low memory on the SDL backend, as a phone's system sends them:
// application events pushed with SDL_PushEvent (which passes them through the platform's event filter at
// once, as iOS delivers them), heard through the mixer and the audio device themselves.
#include "engine/core/settings.h"
#include "engine/examples/demo_scene.h"
#include "engine/sdl/sdl_platform.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <fstream>

namespace eng {
namespace {

// Samples the mixer put out that were not silence, counted on the audio thread.
std::atomic<long> heardSamples{0};
// The mixer gives the length in bytes; reading them as 16-bit samples gives len / 2 values and
// requires a device opened in a 16-bit format. The sum is kept in a local, so the atomic is
// touched once per call.
void countHeard(void*, Uint8* stream, int len) {
    long heard = 0;
    const auto* samples = reinterpret_cast<const int16_t*>(stream);
    for (int i = 0; i < len / 2; ++i) heard += samples[i] != 0;
    heardSamples += heard;
}

// Waits up to two seconds of real time for the audio thread to mix something audible.
bool hearsSomething() {
    // Starting from zero makes only sound mixed from here on count. Audible sound ends the wait
    // early, silence costs all 100 waits of 20 ms. Without countHeard installed as the post-mix
    // hook the answer is always false.
    heardSamples = 0;
    for (int i = 0; i < 100 && heardSamples == 0; ++i) SDL_Delay(20);
    return heardSamples > 0;
}

// A disk that refuses writes while `full` is set.
struct FullDisk : FileWriter {
    // While this is set, a write returns an error text and leaves the file as it was.
    bool full = false;
    std::string writeDurably(const std::filesystem::path& path, const std::string& text) override {
        return full ? "No space left on device" : FileWriter::writeDurably(path, text);
    }
};

// Counts the frames in which the scene's components and routines ran.
struct Ticker : Component {
    int updates = 0, routineSteps = 0;
    void Start() override { StartCoroutine(tick()); }
    void Update() override { ++updates; }
    Routine tick() {
        for (;;) {
            // The routine waits before it counts, so the two counters need not be equal; the tests
            // compare each with its own earlier value.
            co_await NextFrame{};
            ++routineSteps;
        }
    }
};

void push(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    SDL_PushEvent(&e);
}

class AppLifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Both variables are set before the platform is built, as SDL reads them when it starts
        // video and audio. These drivers need no display and no sound card.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The process id keeps test processes that run side by side out of each other's settings
        // file.
        folder_ = std::filesystem::temp_directory_path() / ("app_lifecycle_test_" + std::to_string(getpid()));
        std::filesystem::create_directories(folder_);
        disk_ = std::make_shared<FullDisk>();
        // The settings share the disk object with the test, so flipping full acts on the very
        // writer they use.
        runtime_ = std::make_unique<Runtime>(std::make_unique<FileSettings>(folder_ / "settings.json", disk_), 1);
        runtime_->registerScene(0, [](Scene& scene) {
            demo::buildDemoScene(scene);
            scene.CreateObject("ticker").AddComponent<Ticker>();
        });
        SdlOptions options;
        options.contentDir = demo::demoContentDir();
        options.dataDir = folder_;
        platform_ = std::make_unique<SdlPlatform>(*runtime_, options);
        // Skipping in SetUp also keeps the test body from running, while TearDown is still called.
        if (!platform_->ok()) GTEST_SKIP() << "SDL video cannot start here";
        runtime_->loadScene(0);
        // These frames also fill the sprite and text caches, which the low-memory test needs from
        // its first line.
        frames(3);
    }
    void TearDown() override {
        // The order matters: the hook goes before the mixer it hangs on, the platform before the
        // runtime it was built on, and the folder last, when neither is left to write into it.
        Mix_SetPostMix(nullptr, nullptr);
        platform_.reset();
        runtime_.reset();
        std::filesystem::remove_all(folder_);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) platform_->frame(1.0f / 60.0f);
    }
    Ticker& ticker() { return *runtime_->activeScene()->FindObjectOfType<Ticker>(); }
    nlohmann::json stored() {
        std::ifstream in(folder_ / "settings.json");
        // A missing file gives null and broken JSON a discarded value, neither with an exception.
        // contains answers false for both, but value throws unless the file holds an object.
        return in ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
    }
    // A second of a loud tone, looping.
    uint64_t playTone() {
        auto clip = std::make_shared<AudioClip>();
        clip->name = "tone";
        clip->sampleRate = 22050;
        // 22050 samples at 22050 per second make the second; 0.1 radians per sample is a tone of
        // about 351 Hz.
        for (int i = 0; i < 22050; ++i) clip->samples.push_back(int16_t(8000 * std::sin(i * 0.1)));
        return platform_->audio->play(clip, 1.0f, true);
    }

    std::filesystem::path folder_;
    std::shared_ptr<FullDisk> disk_;
    std::unique_ptr<Runtime> runtime_;
    std::unique_ptr<SdlPlatform> platform_;
};

TEST_F(AppLifecycleTest, InTheBackgroundNothingRunsNothingIsMixedAndTheProgressIsOnDisk) {
    if (platform_->audio->silent()) GTEST_SKIP() << "no audio device, not even SDL's dummy one";
    Mix_SetPostMix(countHeard, nullptr);
    const uint64_t voice = playTone();
    ASSERT_TRUE(hearsSomething()) << "the tone should be mixed before the app leaves";

    // A write the disk refused: the value is only in memory until the app leaves.
    disk_->full = true;
    runtime_->settings().SetInt("music_state", 0);
    disk_->full = false;
    ASSERT_FALSE(stored().contains("music_state"));

    push(SDL_APP_WILLENTERBACKGROUND);  // handled by the filter, before any frame
    EXPECT_TRUE(runtime_->inBackground());
    EXPECT_EQ(stored().value("music_state", -1), 0) << "the progress is on disk as the app leaves";
    // Paused channels still count as playing, so this is above zero here; without it the next
    // check would also pass with no channel in use.
    EXPECT_GT(Mix_Playing(-1), 0);
    EXPECT_EQ(Mix_Paused(-1), Mix_Playing(-1)) << "every sounding mixer channel is paused";
    EXPECT_EQ(Mix_PausedMusic(), 1);
    EXPECT_EQ(SDL_GetAudioDeviceStatus(platform_->audio->device()), SDL_AUDIO_PAUSED);
    EXPECT_FALSE(hearsSomething()) << "nothing is mixed in the background";

    const double time = runtime_->clock().time;
    // Taken as the app leaves: the 30 frames below, half a second's worth, must change none of
    // these values.
    const int updates = ticker().updates, steps = ticker().routineSteps;
    push(SDL_APP_DIDENTERBACKGROUND);
    frames(30);
    EXPECT_EQ(runtime_->clock().time, time);
    EXPECT_EQ(ticker().updates, updates);
    EXPECT_EQ(ticker().routineSteps, steps);

    push(SDL_APP_WILLENTERFOREGROUND);
    EXPECT_TRUE(runtime_->inBackground()) << "not shown yet";
    push(SDL_APP_DIDENTERFOREGROUND);
    EXPECT_FALSE(runtime_->inBackground());
    EXPECT_EQ(SDL_GetAudioDeviceStatus(platform_->audio->device()), SDL_AUDIO_PLAYING);
    EXPECT_EQ(Mix_Paused(-1), 0);
    EXPECT_TRUE(platform_->audio->isPlaying(voice)) << "the tone goes on where it stood";
    EXPECT_TRUE(hearsSomething());
    frames(3);
    EXPECT_GT(runtime_->clock().time, time);
    // Exactly one update per frame: the 30 frames spent in the background are not made up for.
    EXPECT_EQ(ticker().updates, updates + 3);
    EXPECT_EQ(ticker().routineSteps, steps + 3);
}

TEST_F(AppLifecycleTest, AWindowHiddenOrUnfocusedIsInTheBackground) {
    struct Case {
        SDL_WindowEventID event;
        bool background;
    } cases[] = {
        {SDL_WINDOWEVENT_FOCUS_LOST, true}, {SDL_WINDOWEVENT_FOCUS_GAINED, false},
        {SDL_WINDOWEVENT_MINIMIZED, true},  {SDL_WINDOWEVENT_RESTORED, false},
        {SDL_WINDOWEVENT_HIDDEN, true},     {SDL_WINDOWEVENT_SHOWN, false},
    };
    // The order of the rows matters: each event that sends the app to the background is followed
    // by the one that brings it back.
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.event));
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = Uint8(c.event);
        SDL_PushEvent(&e);
        const double before = runtime_->clock().time;
        const int updates = ticker().updates;
        frames(1);
        EXPECT_EQ(runtime_->inBackground(), c.background);
        // The frame right after the event already obeys it: after FOCUS_LOST neither the clock nor
        // the ticker moves, after FOCUS_GAINED both do.
        EXPECT_EQ(runtime_->clock().time > before, !c.background);
        EXPECT_EQ(ticker().updates > updates, !c.background);
    }
}

TEST_F(AppLifecycleTest, LowMemoryDropsTheKeptPicturesAndTheNextFrameMakesThemAgain) {
    // The caches must hold something first, or the zeros after the event would show nothing.
    ASSERT_GT(platform_->sprites().textureCount(), 0u);
    ASSERT_GT(platform_->texts().pieceCount(), 0u);
    const size_t drawn = platform_->lastDraws().textured.size();
    push(SDL_APP_LOWMEMORY);
    // No frame has run since the push, so the event itself empties both caches.
    EXPECT_EQ(platform_->sprites().textureCount(), 0u);
    EXPECT_EQ(platform_->texts().pieceCount(), 0u);
    frames(2);
    EXPECT_GT(platform_->sprites().textureCount(), 0u);
    EXPECT_EQ(platform_->lastDraws().textured.size(), drawn) << "everything is drawn as before";
}

TEST_F(AppLifecycleTest, TheSystemEndingTheAppFindsTheProgressOnDisk) {
    // The refused write leaves the value in memory only, so the terminating event has to bring it
    // to disk, again with no frame in between.
    disk_->full = true;
    runtime_->settings().SetInt("Locale", 1);
    disk_->full = false;
    push(SDL_APP_TERMINATING);
    EXPECT_EQ(stored().value("Locale", -1), 1);
}

TEST_F(AppLifecycleTest, EscapeIsTheBackPressOfTheNextFrame) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&e);
    // The key press is read by the frame, so the back press shows after this one and is gone after
    // the next.
    frames(1);
    EXPECT_TRUE(platform_->input.backPressed());
    frames(1);
    EXPECT_FALSE(platform_->input.backPressed()) << "one press, one frame";
}

}  // namespace
}  // namespace eng
