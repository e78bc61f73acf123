/*
 * Builds the menu scene from layout data, sounds and settings. buildMenuScene turns each canvas
 * into scene objects and collects them by name in one BuiltLayout, then adds the components that
 * run the menu, intro, storyline, notice and panels, and hands each the named objects it works on.
 * The entrance animation, swipe source and page slider are single components shared between
 * several of these. Buttons and the back key are connected last, because their handlers hold
 * references to the finished components.
 */
#include "game/scenes/menu_scene.h"

#include "engine/anim/animation.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/ui/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/localized.h"
#include "game/content/match_content.h"
#include "game/match/base_game_configuration.h"
#include "game/onboarding/guided_replay.h"
#include "game/onboarding/intro.h"
#include "game/onboarding/storyline.h"
#include "game/scenes/game_content.h"
#include "game/scenes/layout_builder.h"
#include "game/shell/back_key.h"
#include "game/shell/links.h"
#include "game/shell/locale_switcher.h"
#include "game/shell/main_menu.h"
#include "game/shell/storage_notice.h"
#include "game/shell/main_menu_sound.h"
#include "game/shell/player_settings.h"
#include "game/shell/safe_area.h"
#include "game/shell/settings_panel.h"
#include "game/shell/screen_fit.h"

#include <functional>

namespace game {

namespace {

// Every call adds a separate source, so one object can carry several sounds with their own clip
// and loop flag. A name missing from the map leaves the clip unset but still returns a valid
// reference, so callers can set further fields on the source, as is done with the theme.
eng::Ref<eng::AudioSource> addSound(eng::GameObject& o, const std::map<std::string, eng::AudioClipRef>& sounds,
                                    const std::string& name, bool loop = false) {
    auto& s = o.AddComponent<eng::AudioSource>();
    if (auto it = sounds.find(name); it != sounds.end()) s.clip = it->second;
    s.loop = loop;
    return eng::Ref<eng::AudioSource>(s);
}

// Adds a new LocalizedImage on each call, even when the object already has one; the chef button
// gets two this way.
eng::LocalizedImage& look(eng::GameObject& button, const std::string& picture) {
    auto& l = button.AddComponent<eng::LocalizedImage>();
    l.fallback = picture;
    return l;
}

// The result keeps the order and length of the names, so an entry's index is its page number.
// Whatever the lookup yields is stored unchecked.
Pages pages(const BuiltLayout& built, const std::vector<std::string>& names) {
    Pages out;
    for (const auto& n : names) out.push_back(built[n]);
    return out;
}

// Counts up from 0 and stops at the first name without an Image, so the layout alone sets how many
// dots there are. Numbering must have no gaps: with introDot0, introDot1 and introDot3 only the
// first two are found.
PageDots dots(const BuiltLayout& built, const std::string& prefix) {
    PageDots out;
    for (int i = 0; auto* image = built.get<eng::Image>(prefix + std::to_string(i)); ++i) out.push_back(image);
    return out;
}

// The menu's entrance: its controls pop up one after another, in step with the entrance sounds.
eng::ClipRef entranceClip() {
    auto clip = std::make_shared<eng::AnimationClip>();
    clip->name = "menu_enter";
    clip->duration = 2.2f;
    // Holds the element at scale 0 until 0.2 seconds before its time, then brings it to full size.
    // For playButton, at 1.0, the keys are 0, 0.8 and 1.0 with scales 0, 0 and 1. The time must be
    // above 0.2 to keep the keys ascending, and no later than the clip's 2.2 seconds for the
    // element to reach full size.
    auto pop = [&](const std::string& element, float at) {
        eng::AnimationTrack t;
        t.property = eng::AnimationTrack::Property::Scale;
        t.path = element;
        t.times = {0, at - 0.2f, at};
        t.values = {glm::vec4(0), glm::vec4(0), glm::vec4(1)};
        clip->tracks.push_back(std::move(t));
    };
    pop("playButton", 1.0f);
    pop("continueButton", 1.0f);
    pop("chefButton", 1.5f);
    for (const char* e : {"aboutButton", "siteButton", "musicButton", "languageButton", "settingsButton", "statisticsButton"})
        pop(e, 2.0f);
    return clip;
}

// Connects layout buttons to operations by the operation name written in the layout. Handlers
// capture their references by value, since the parameters are gone by the time of a click, and
// test them on each click in case the component no longer exists.
void bindButtons(const BuiltLayout& built, eng::Ref<mainMenu> menu, eng::Ref<StartIntro> intro,
                 eng::Ref<Storyline> story, eng::Ref<LocaleSwitcher> language, eng::Ref<StorageNotice> notice,
                 eng::Ref<SettingsPanel> settings, eng::Ref<StatisticsPanel> statistics) {
    using Action = std::function<void()>;
    // The keys must match the operation names in the layout exactly. The 1 given to play equals
    // kPrisonerSceneIndex.
    const std::map<std::string, Action> actions = {
        {"playPrisoner", [menu] { if (menu) menu->play(1); }},
        {"continueMatch", [menu] { if (menu) menu->continueMatch(); }},
        {"PressChefButton", [menu] { if (menu) menu->PressChefButton(); }},
        {"ShowAbout", [menu] { if (menu) menu->ShowAbout(); }},
        {"checkPolicy", [menu] { if (menu) menu->checkPolicy(); }},
        {"goToSite", [menu] { if (menu) menu->goToSite(); }},
        {"SendReport", [menu] { if (menu) menu->sendReport(); }},
        {"ToggleMusic", [menu] { if (menu) menu->ToggleMusic(); }},
        {"SwitchLocale", [language] { if (language) language->SwitchLocale(-1); }},
        {"CloseIntroScreen", [intro] { if (intro) intro->CloseIntroScreen(); }},
        {"CloseStory", [story] { if (story) story->CloseStory(); }},
        {"NextIntroPage", [intro] { if (intro) intro->NextOrStart(); }},
        {"NextStoryPage", [story] { if (story) story->NextOrStart(); }},
        {"CloseStorageNotice", [notice] { if (notice) notice->Close(); }},
        {"ShowSettings", [settings] { if (settings) settings->Toggle(); }},
        {"ShowStatistics", [statistics] { if (statistics) statistics->Toggle(); }},
    };
    // An unknown operation is logged and skipped, so one wrong name does not keep the remaining
    // buttons from being connected.
    for (const auto& [operation, button] : built.buttons) {
        auto it = actions.find(operation);
        if (it == actions.end()) {
            eng::log::error("layout/menu.json: button \"{}\" names no menu operation; it does nothing.", operation);
            continue;
        }
        if (button) button->onClick.subscribe(it->second);
    }
}

}  // namespace

// Order matters here: the canvases must be built before any lookup by name, and the components
// must exist before the buttons and the back key are bound to them.
void buildMenuScene(eng::Scene& scene, const MenuContent& menu, const StageValues& stages,
                    const std::map<std::string, eng::AudioClipRef>& sounds) {
    // The stage is computed first: the menu and the storyline read it when they are set up.
    auto& configObject = scene.CreateObject("configuration");
    auto& config = configObject.AddComponent<BaseGameConfiguration>();
    config.values = stages;

    auto& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.tag = "MainCamera";
    cameraObject.AddComponent<eng::Camera>();

    // Shared by all canvases, so names are looked up across the whole layout and not per canvas.
    BuiltLayout built;
    for (const auto& c : menu.layout.canvases) {
        auto& root = buildLayoutNode(scene, c.root, {}, false, built);
        root.AddComponent<eng::Canvas>().sortingOrder = c.sortingOrder;
        // Runs after the canvas's nodes are built, because it is given the filled name table along
        // with the layout root.
        keepAnchored(root.AddComponent<ScreenFit>(), c.root, built);
    }
    // The layout must contain safeArea, as well as main, chefButton, languageButton and
    // introCanvas, because these lookups are dereferenced without a test.
    built["safeArea"]->AddComponent<SafeArea>();

    auto& mainObject = *built["main"];
    // This one animation is handed to the sound relay, the intro and the storyline below.
    auto& entrance = mainObject.AddComponent<eng::Animation>();
    entrance.addClip(entranceClip());
    entrance.defaultClip = "menu_enter";
    entrance.playAutomatically = true;
    entrance.setEnabled(false);  // switched on once the intro or the story closes

    auto& menuObject = scene.CreateObject("menu");
    auto& m = menuObject.AddComponent<mainMenu>();
    m.policy = built["policy"];
    m.main = built["main"];
    m.playButton = built["playButton"];
    m.continueButton = built["continueButton"];
    m.introCanvas = built["introCanvas"];
    m.about = built["about"];
    m.aboutReport = built["aboutReport"];
    m.chefBubble = built["chefBubble"];
    m.buttonAbout = addSound(menuObject, sounds, "button_about");
    m.buttonChef = addSound(menuObject, sounds, "button_chef");
    m.buttonCitizen = addSound(menuObject, sounds, "button_citizen");
    m.cardsThrough = addSound(menuObject, sounds, "cards_through");
    m.menuTheme = addSound(menuObject, sounds, "menu_theme", true);
    // Only the theme is put on the music bus; the four effect sources keep their default bus.
    m.menuTheme->bus = eng::AudioBus::Music;
    m.musicOn = scenePictures().musicOn;
    m.musicOff = scenePictures().musicOff;
    m.musicButton = eng::Ref<eng::Image>(built.get<eng::Image>("musicButton"));
    // Both images sit on the same button, one with the unlocked picture and one with the locked,
    // and the menu receives each separately.
    auto& chef = *built["chefButton"];
    m.localizeSpriteEvent = eng::Ref<eng::LocalizedImage>(look(chef, scenePictures().chefUnlocked));
    m.localizeSpriteEventLock = eng::Ref<eng::LocalizedImage>(look(chef, scenePictures().chefLocked));
    m.baseGameConfiguration = eng::Ref<BaseGameConfiguration>(config);
    m.siteAddress = menu.settings.siteAddress;
    m.reportAddress = menu.settings.reportAddress;

    auto& relay = mainObject.AddComponent<MainMenuSound>();
    relay.mainMenu = eng::Ref<mainMenu>(m);
    relay.entrance = eng::Ref<eng::Animation>(entrance);

    auto& language = built["languageButton"]->AddComponent<LocaleSwitcher>();
    // These two texts are optional: one absent from the layout is passed over.
    for (const char* t : {"aboutText", "policyText"})
        if (auto o = built[t]) o->AddComponent<links>().canvas = eng::Ref<eng::Canvas>(built.get<eng::Canvas>("menuCanvas"));

    // The intro layer: the swipe source and the page slider serve both the intro and the storyline.
    auto& layer = *built["introCanvas"];
    auto& swipes = layer.AddComponent<SwipeDetector>();
    swipes.minDistanceForSwipe = menu.settings.minDistanceForSwipe;
    auto& slider = layer.AddComponent<WindowAnimation>();
    // Pages slide by the width of "pageSlide" when the layout has one, so that full-page pictures wider than
    // the screen (on a tall phone) never meet during a slide.
    auto* slideSpan = built.get<eng::RectTransform>("pageSlide");
    // Without "pageSlide" the intro canvas itself gives the width.
    slider.canvas = eng::Ref<eng::RectTransform>(slideSpan ? slideSpan : built.get<eng::RectTransform>("introCanvas"));
    slider.animationDuration = menu.settings.pageSlideSeconds;

    auto& intro = layer.AddComponent<StartIntro>();
    intro.introBackground = built["introBackdrop"];
    // The order of the names is the order of the pages. A new intro page has to be added to this
    // list, while a new dot is picked up from the layout by its number.
    intro.introScreens = pages(built, {"intro0", "intro1", "intro2"});
    intro.introNumberIndication = dots(built, "introDot");
    intro.swipeDetector = eng::Ref<SwipeDetector>(swipes);
    intro.windowAnimation = eng::Ref<WindowAnimation>(slider);
    intro.nextLabel = eng::Ref<eng::LocalizedText>(built.get<eng::LocalizedText>("introNextLabel"));
    intro.animator = eng::Ref<eng::Animation>(entrance);
    intro.defaultColor = menu.settings.dotColor;

    auto& story = layer.AddComponent<Storyline>();
    story.introBackground = built["storyBackdrop"];
    // The number passed is one higher than the field's suffix: 2 fills introScreens_1, 3 fills
    // introScreens_2 and 4 fills introScreens_3. One row of storyDot images serves all three sets.
    story.introScreens_1 = pages(built, storyPageNames(menu.layout, 2));
    story.introScreens_2 = pages(built, storyPageNames(menu.layout, 3));
    story.introScreens_3 = pages(built, storyPageNames(menu.layout, 4));
    story.introNumberIndication = dots(built, "storyDot");
    story.swipeDetector = eng::Ref<SwipeDetector>(swipes);
    story.windowAnimation = eng::Ref<WindowAnimation>(slider);
    story.nextLabel = eng::Ref<eng::LocalizedText>(built.get<eng::LocalizedText>("storyNextLabel"));
    story.defaultColor = menu.settings.dotColor;
    story.baseGameConfiguration = eng::Ref<BaseGameConfiguration>(config);
    story.animator = eng::Ref<eng::Animation>(entrance);

    // Told once, on the menu, when stored progress could not be read or is not being saved.
    auto& notice = menuObject.AddComponent<StorageNotice>();
    notice.panel = built["storageNotice"];
    notice.message = eng::Ref<eng::LocalizedText>(built.get<eng::LocalizedText>("storageNoticeText"));
    // Both panel descriptions, this one and statisticsPanel, must be present in menu.panels, since
    // the result of find is dereferenced directly. The panel builders do not receive the name
    // table, so bindButtons does not see the buttons they create.
    auto& settings = buildSettingsPanel(scene, *menu.panels.find("settingsPanel"), built["safeArea"], false,
                                        eng::Ref<LocaleSwitcher>(language));
    eng::Ref<mainMenu> menuRef(m);
    // The bool is ignored: the switch goes through the same ToggleMusic as the menu's music
    // button, which keeps one path for both controls.
    settings.onMusicSwitched = [menuRef](bool) {
        if (menuRef) menuRef->ToggleMusic();
    };
    auto& statistics = buildStatisticsPanel(scene, *menu.panels.find("statisticsPanel"), built["safeArea"]);

    endGuidedReplay(scene.runtime());
    // Called once the canvases, panels and sound sources exist, so the scene passed in already
    // holds them.
    applyPlayerSettings(scene.runtime(), scene, false);
    bindButtons(built, eng::Ref<mainMenu>(m), eng::Ref<StartIntro>(intro), eng::Ref<Storyline>(story),
                eng::Ref<LocaleSwitcher>(language), eng::Ref<StorageNotice>(notice), eng::Ref<SettingsPanel>(settings),
                eng::Ref<StatisticsPanel>(statistics));

    auto& back = menuObject.AddComponent<BackKey>();
    // The runtime is captured by reference and must outlive this handler; the components are
    // captured as references that are tested on each press. Panels are listed in the order
    // settings, statistics, notice, and a component that is gone gives a null panel. The first two
    // close through Toggle, so that action is meant only for a panel that is showing.
    back.onBack = [&runtime = scene.runtime(), menuRef, introRef = eng::Ref<StartIntro>(intro),
                   storyRef = eng::Ref<Storyline>(story), noticeRef = eng::Ref<StorageNotice>(notice),
                   settingsRef = eng::Ref<SettingsPanel>(settings), statisticsRef = eng::Ref<StatisticsPanel>(statistics)] {
        // The menu's own panels lie above the screens below: back closes them first.
        if (closeShownPanel({{settingsRef ? settingsRef->panel : nullptr, [settingsRef] { settingsRef->Toggle(); }},
                             {statisticsRef ? statisticsRef->panel : nullptr, [statisticsRef] { statisticsRef->Toggle(); }},
                             {noticeRef ? noticeRef->panel : nullptr, [noticeRef] { noticeRef->Close(); }}}))
            return;
        // Reached only when no panel was closed, so one press never both closes a panel and acts
        // on the screen below.
        menuBack(runtime, menuRef.get(), introRef.get(), storyRef.get());
    };
}

}  // namespace game
