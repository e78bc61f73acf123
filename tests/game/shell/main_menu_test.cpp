/*
 * Drives the main menu controller in a hand-built scene and watches the stored settings, the
 * panels, the sounds and the addresses it opens. Recording doubles stand in for the audio device
 * and the browser, and the tests step frames to let delays run out. What the controller reads at
 * its start, such as the counters and the accepted policy, has to be in the settings before the
 * scene is loaded.
 */
#include "game/shell/main_menu.h"

#include "engine/audio/audio_device.h"
#include "engine/services/browser.h"
#include "game/match/base_game_configuration.h"
#include "game/shell/main_menu_sound.h"
#include "shell_fixture.h"

#include <gtest/gtest.h>

namespace {

// The menu controller with its panels, sounds, music button and chef looks, the stage from the counters.
struct MenuScene {
    ShellFixture f;
    std::shared_ptr<eng::RecordingAudioDevice> audio;
    std::shared_ptr<eng::RecordingBrowser> browser = std::make_shared<eng::RecordingBrowser>();
    game::mainMenu* menu = nullptr;

    MenuScene() {
        // The device reads the runtime's own clock, so the recorded start times can be compared
        // with times the tests take from that clock.
        audio = std::make_shared<eng::RecordingAudioDevice>(&f.runtime.clock().time);
        f.runtime.provide<eng::AudioDevice>(audio);
        f.runtime.provide<eng::Browser>(browser);
        // The warden match needs a scene to load into; being empty is enough, as the tests look at
        // the active index.
        f.runtime.registerScene(2, [](eng::Scene&) {});
    }
    eng::Ref<eng::AudioSource> source(eng::GameObject& o, const std::string& clip) {
        auto& s = o.AddComponent<eng::AudioSource>();
        auto c = std::make_shared<eng::AudioClip>();
        c->name = clip;
        // Five seconds of silence at 44100 samples a second: the tests look at which clip started
        // and when, not at its sound.
        c->samples.assign(44100 * 5, 0);
        s.clip = c;
        return s;
    }
    void start(int played = 0) {
        // Written before the load so that the controller finds the counter when it starts.
        f.settings().SetInt("played_times", played);
        f.load([this](eng::Scene& s) {
            auto& root = s.CreateObject("menu");
            auto& config = root.AddComponent<game::BaseGameConfiguration>();
            menu = &root.AddComponent<game::mainMenu>();
            menu->baseGameConfiguration = config;
            for (auto* field : {&menu->policy, &menu->main, &menu->introCanvas, &menu->about, &menu->chefBubble})
                *field = s.CreateObject("panel", root);
            menu->about->SetActive(false);
            menu->chefBubble->SetActive(false);
            // The policy starts hidden while the main panel and the intro canvas start shown, the
            // reverse of a first launch. A test that finds them the other way round has therefore
            // seen the controller switch them.
            menu->policy->SetActive(false);
            menu->menuTheme = source(root, "menu_theme");
            menu->buttonAbout = source(root, "about");
            menu->buttonChef = source(root, "chef");
            menu->buttonCitizen = source(root, "citizen");
            menu->cardsThrough = source(root, "cards");
            auto& button = s.CreateObject("music", root);
            menu->musicButton = &button.AddComponent<eng::Image>();
            menu->musicOn = "ui/music_on.svg";
            menu->musicOff = "ui/music_off.svg";
            auto& chef = s.CreateObject("chef", root);
            menu->localizeSpriteEvent = &chef.AddComponent<eng::LocalizedImage>();
            menu->localizeSpriteEventLock = &chef.AddComponent<eng::LocalizedImage>();
            menu->siteAddress = "https://example.org/three-bars";
        });
    }
    std::vector<std::string> playedClips() const {
        std::vector<std::string> out;
        for (auto& p : audio->played()) out.push_back(p.clip);
        return out;
    }
    double startedAt(const std::string& clip) const {
        for (auto& p : audio->played())
            if (p.clip == clip) return p.time;
        // A clip that did not play gets a time before the start of the run, which fails the
        // comparisons made with it.
        return -1;
    }
};

// The scene is a separate base so that a table test can build a fresh one for each case instead of
// sharing a fixture.
struct Menu : MenuScene, ::testing::Test {};

TEST_F(Menu, ThePolicyGatesTheMenuUntilAccepted) {
    start();
    EXPECT_TRUE(menu->policy->activeSelf());
    EXPECT_FALSE(menu->main->activeSelf());
    EXPECT_FALSE(menu->introCanvas->activeSelf());
    menu->checkPolicy();
    EXPECT_EQ(f.settings().GetInt("policy"), 1);
    EXPECT_FALSE(menu->policy->activeSelf());
    EXPECT_TRUE(menu->main->activeSelf());
    EXPECT_TRUE(menu->introCanvas->activeSelf());
}

TEST_F(Menu, AnAcceptedPolicyIsSkipped) {
    f.settings().SetInt("policy", 1);
    start();
    EXPECT_FALSE(menu->policy->activeSelf());
    EXPECT_TRUE(menu->main->activeSelf());
}

TEST_F(Menu, ClosingTheAboutPageBeforeAcceptingReturnsToThePolicy) {
    start();
    menu->ShowAbout();
    EXPECT_TRUE(menu->about->activeSelf());
    // The two pages replace each other. On closing, the controller has to bring back the policy,
    // as it is not accepted yet.
    EXPECT_FALSE(menu->policy->activeSelf());
    menu->ShowAbout();
    EXPECT_FALSE(menu->about->activeSelf());
    EXPECT_TRUE(menu->policy->activeSelf());
}

TEST_F(Menu, MusicStartsAfterASecondAndTheChoiceIsStored) {
    start();
    EXPECT_EQ(menu->musicButton->sprite, "ui/music_on.svg");
    // At 60 frames a second this is a little over the one second the music waits.
    f.frames(70);
    EXPECT_NEAR(startedAt("menu_theme"), 1.0, 0.05);
    menu->ToggleMusic();
    EXPECT_FALSE(menu->menuTheme->isPlaying());
    EXPECT_EQ(menu->musicButton->sprite, "ui/music_off.svg");
    // The fallback is 1, so a result of 0 proves that the choice was written.
    EXPECT_EQ(f.settings().GetInt("music_state", 1), 0);
}

TEST_F(Menu, StoredSilenceStartsSilentAndOnePressPlaysAfterAShortDelay) {
    f.settings().SetInt("music_state", 0);
    start();
    EXPECT_EQ(menu->musicButton->sprite, "ui/music_off.svg");
    // Two seconds, well past the moment at which the music would have started by itself.
    f.frames(120);
    EXPECT_TRUE(playedClips().empty());
    const double pressedAt = f.runtime.clock().time;
    menu->ToggleMusic();
    EXPECT_EQ(f.settings().GetInt("music_state"), 1);
    EXPECT_EQ(menu->musicButton->sprite, "ui/music_on.svg");
    f.frames(30);
    EXPECT_NEAR(startedAt("menu_theme") - pressedAt, 0.3, 0.05);
}

TEST_F(Menu, EntranceSoundsPlayInTheirOrderWhateverTheMusic) {
    // With the music silent the recorded list holds the entrance sounds alone.
    f.settings().SetInt("music_state", 0);
    start();
    menu->PlaySounds(false);
    // Four seconds outlast the last entrance sound, due at three, so an empty list means that
    // nothing was scheduled.
    f.frames(240);
    EXPECT_TRUE(playedClips().empty());
    const double t0 = f.runtime.clock().time;
    menu->PlaySounds(true);
    f.frames(240);
    EXPECT_EQ(playedClips(), (std::vector<std::string>{"citizen", "chef", "about", "cards"}));
    EXPECT_NEAR(startedAt("cards") - t0, 3.0, 0.05);
}

TEST_F(Menu, TheRelayFiresTheEntranceSoundsOnceTheMenuAnimationIsOn) {
    f.settings().SetInt("music_state", 0);
    start();
    auto& relay = menu->gameObject().AddComponent<game::MainMenuSound>();
    relay.mainMenu = menu;
    auto& entrance = menu->gameObject().AddComponent<eng::Animation>();
    entrance.setEnabled(false);
    relay.entrance = entrance;
    f.frames(240);
    EXPECT_TRUE(playedClips().empty());
    entrance.setEnabled(true);
    f.frames(240);
    // Switching the animation off and on again must not add a second set to the four sounds
    // already played.
    entrance.setEnabled(false);
    entrance.setEnabled(true);
    f.frames(240);
    EXPECT_EQ(playedClips().size(), 4u);
}

TEST(MenuChef, TheChefButtonUnlocksAtStageFourOrOnTheTenthPressOnceTheTutorialIsDone) {
    // Twelve matches played make stage four, where one press is enough whatever the tutorial flag
    // says. With six played it takes the tenth press and a finished tutorial: 9 presses fail, 10
    // succeed, and 15 without the tutorial fail.
    struct Case {
        int played, education, presses;
        bool loadsWarden, unlockedLook;
    } cases[] = {
        {6, 1, 9, false, false},
        {6, 1, 10, true, false},
        {6, 0, 15, false, false},
        {12, 0, 1, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("played " + std::to_string(c.played) + ", tutorial " + std::to_string(c.education) +
                     ", presses " + std::to_string(c.presses));
        MenuScene m;  // every case starts from a fresh install
        m.f.settings().SetInt("Education", c.education);
        m.start(c.played);
        // The looks are checked before the presses: they follow the stage, so the case that gets
        // in by its tenth press still shows the lock.
        EXPECT_EQ(m.menu->localizeSpriteEvent->enabled(), c.unlockedLook);
        EXPECT_EQ(m.menu->localizeSpriteEventLock->enabled(), !c.unlockedLook);
        for (int i = 0; i < c.presses; ++i) m.menu->PressChefButton();
        // Read before the next frame, in which a requested scene takes the menu's place.
        EXPECT_EQ(m.menu->chefBubble->activeSelf(), c.played < 12);
        m.f.frames(1);
        EXPECT_EQ(m.f.runtime.activeSceneIndex(), c.loadsWarden ? 2 : 0);
    }
}

TEST_F(Menu, TheBubbleHidesFourSecondsAfterTheFirstPress) {
    start(6);
    menu->PressChefButton();
    // The second press comes at frame 120. At frame 230 the bubble is still up and at 245 it is
    // gone, past the 240 frames of four seconds from the first press. Had the second press
    // restarted the wait, the bubble would have stayed until 360.
    f.frames(120);
    menu->PressChefButton();
    f.frames(110);
    EXPECT_TRUE(menu->chefBubble->activeSelf());
    f.frames(15);
    EXPECT_FALSE(menu->chefBubble->activeSelf());
}

TEST_F(Menu, TheSiteOpensOnlyForAnHttpOrHttpsAddress) {
    start();
    menu->goToSite();
    for (const char* bad : {"javascript:alert(1)", "mailto:a@b.c", "file:///etc/passwd", ""}) {
        menu->siteAddress = bad;
        menu->goToSite();
    }
    // One entry for five calls: the first address opened and the others left no trace.
    EXPECT_EQ(browser->opened, std::vector<std::string>{"https://example.org/three-bars"});
}

TEST(MenuLaunch, EveryLaunchCountsOnce) {
    ShellFixture f;
    game::mainMenu::RunAtStartup(f.runtime);
    // Both calls use the same settings, as two launches of one installation would, so the counter
    // adds up to 2.
    game::mainMenu::RunAtStartup(f.runtime);
    EXPECT_EQ(f.settings().GetInt("launched_times"), 2);
}

}  // namespace
