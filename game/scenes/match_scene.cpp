// Assembles a match scene from content: the camera, the three canvases, the card templates and every
// component of the match, wired to the elements of the layout by name.
#include "game/scenes/match_scene.h"

#include "engine/anim/animation.h"
#include "engine/audio/audio_source.h"
#include "engine/core/pause_while_shown.h"
#include "engine/core/runtime.h"
#include "engine/services/picture_preload.h"
#include "engine/services/text_preload.h"
#include "engine/ui/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/cards/card.h"
#include "game/cards/drop_scene.h"
#include "game/cards/drop_table.h"
#include "game/cards/person_card.h"
#include "game/cards/set_id.h"
#include "game/cards/translate_to.h"
#include "game/match/base_game_configuration.h"
#include "game/match/game_manager.h"
#include "game/match/turn_cue.h"
#include "game/onboarding/start_tutorial.h"
#include "game/resolution/bar_readout.h"
#include "game/resolution/event_card.h"
#include "game/resolution/double_boost_view.h"
#include "game/resolution/face_sprite_changer.h"
#include "game/resolution/resolution_clips.h"
#include "game/resolution/slider_anim.h"
#include "game/resolution/x2_chip.h"
#include "game/scenes/layout_builder.h"
#include "game/scenes/tutorial_scene.h"
#include "game/shell/audio.h"
#include "game/shell/back_key.h"
#include "game/shell/player_settings.h"
#include "game/shell/safe_area.h"
#include "game/shell/localised_text.h"
#include "game/shell/panel_backdrop.h"
#include "game/shell/settings_panel.h"

#include <functional>
#include <map>
#include <set>

namespace game {

namespace {

template <class T>
eng::Ref<T> comp(const BuiltLayout& built, const std::string& name) {
    return eng::Ref<T>(built.get<T>(name));
}

std::vector<eng::Ref<eng::GameObject>> objects(const BuiltLayout& built, std::initializer_list<const char*> names) {
    std::vector<eng::Ref<eng::GameObject>> out;
    for (const char* n : names)
        if (auto o = built[n]) out.push_back(o);
    return out;
}

eng::Color textColor(const BuiltLayout& built, const std::string& name) {
    auto* t = built.get<eng::Text>(name);
    return t ? t->color : eng::kWhite;
}

// The parts of the card template that its layout gives a hand face, each with its two looks.
std::vector<CardFacePart> handFaceParts(const LayoutNode& node, const BuiltLayout& built) {
    std::vector<CardFacePart> parts;
    std::function<void(const LayoutNode&)> walk = [&](const LayoutNode& n) {
        if (n.hand) {
            CardFacePart part;
            part.object = built[n.name];
            part.rect = comp<eng::RectTransform>(built, n.name);
            part.image = comp<eng::Image>(built, n.name);
            part.text = comp<eng::Text>(built, n.name);
            part.moves = n.hand->pos.has_value();
            part.full = {n.pos, n.size, n.image, n.text ? n.text->size : 0.0f, {}, n.hidden};
            part.hand = {n.hand->pos.value_or(n.pos), n.hand->size.value_or(n.size), n.hand->image,
                         n.hand->textSize.value_or(part.full.textSize), n.hand->textKey, n.hand->hidden.value_or(n.hidden)};
            parts.push_back(std::move(part));
        }
        for (const auto& child : n.children) walk(child);
    };
    walk(node);
    return parts;
}

// The stat card template; `blank` makes the bot's stand-in for a played person card.
eng::GameObject& buildCardTemplate(eng::Scene& scene, const GameContent& content, bool warden, bool blank) {
    const LayoutNode& node = *content.matchLayout.templateNamed("card");
    BuiltLayout b;
    auto& o = buildLayoutTemplate(scene, node, warden, b);
    if (blank) o.name = "blankCard";
    auto& c = o.AddComponent<card>();
    c.playerCatalogue = &content.match.prisoner.cards;
    c.botCatalogue = &content.match.warden.cards;
    c.name = comp<eng::Text>(b, "name");
    c.sprite = comp<eng::Image>(b, "picture");
    c.back = b["back"];
    c.back2 = b["back2"];
    c.hpText = comp<eng::Text>(b, "hpValue");
    c.respectText = comp<eng::Text>(b, "respectValue");
    c.publicityText = comp<eng::Text>(b, "publicityValue");
    c.levelText = comp<eng::Text>(b, "level");
    c.respectImage = comp<eng::Image>(b, "respectIcon");
    c.hpImage = comp<eng::Image>(b, "hpIcon");
    c.publicityImage = comp<eng::Image>(b, "publicityIcon");
    c.lvlSprite = objects(b, {"level1Badge", "level2Badge"});
    c.fadingParts = objects(b, {"card", "picture", "name", "hpIcon", "respectIcon", "publicityIcon", "hpValue",
                             "respectValue", "publicityValue", "level", "handFrame"});
    c.defaultColor = textColor(b, "hpValue");
    c.baseColors = {eng::kWhite, c.defaultColor};
    c.baseParametersIcons = scenePictures().respectIcons;
    c.cg = eng::Ref<eng::CanvasGroup>(o.GetComponent<eng::CanvasGroup>());
    c.faceParts = handFaceParts(node, b);
    if (blank) {
        // The blank stands for the bot: it has no record and is never drawn as a hand card.
        c.type = true;
        c.empty = true;
    }
    return o;
}

eng::GameObject& buildPersonTemplate(eng::Scene& scene, const GameContent& content, bool warden) {
    const LayoutNode& node = *content.matchLayout.templateNamed("personCard");
    BuiltLayout b;
    auto& o = buildLayoutTemplate(scene, node, warden, b);
    auto& p = o.AddComponent<personCard>();
    p.cards = content.match.prisoner.persons;
    p.cardsBot = content.match.warden.persons;
    p.sprite = comp<eng::Image>(b, "picture");
    p.sprite2 = comp<eng::Image>(b, "picture2");
    p.name = comp<eng::Text>(b, "name");
    p.val = comp<eng::Text>(b, "value");
    p.icon = comp<eng::Image>(b, "icon");
    // Element 4 is the back cover.
    p.fadingParts = objects(b, {"picture", "name", "value", "icon", "back", "picture2"});
    p.cg = eng::Ref<eng::CanvasGroup>(o.GetComponent<eng::CanvasGroup>());
    p.botPersonCardZoom = eng::Ref<BotPersonCardZoom>(o.AddComponent<BotPersonCardZoom>());
    p.faceParts = handFaceParts(node, b);
    return o;
}

eng::GameObject& buildEventTemplate(eng::Scene& scene, const GameContent& content, bool warden) {
    const LayoutNode& node = *content.matchLayout.templateNamed("eventCard");
    BuiltLayout b;
    auto& o = buildLayoutTemplate(scene, node, warden, b);
    auto& e = o.AddComponent<eventCard>();
    e.faceParts = handFaceParts(node, b);
    showFaceLooks(e.faceParts, true);  // every event card is dealt onto the table
    e.cards = content.match.events;
    e.sprite = comp<eng::Image>(b, "picture");
    e.ruleText = comp<eng::Text>(b, "text");
    e.fadingParts = objects(b, {"eventCard", "picture", "text"});
    return o;
}

eng::Ref<eng::AudioSource> addSound(eng::GameObject& container, const GameContent& content, const std::string& name,
                                    bool loop = false) {
    auto& s = container.AddComponent<eng::AudioSource>();
    const eng::ClipsByName& clips = content.sounds.clips();
    if (auto it = clips.find(name); it != clips.end()) s.clip = it->second;
    s.loop = loop;
    return eng::Ref<eng::AudioSource>(s);
}

void addClip(const eng::Ref<eng::GameObject>& object, eng::ClipRef clip) {
    if (object) object->AddComponent<eng::Animation>().addClip(std::move(clip));
}

// A bar's display: the handle's pulse, the fill's flash and the change label beside it.
// The bar's number, its start mark (a child after the fill and the handle, which the slider takes as its
// first two) and, for respect, its one knob (the second bar draws negative values).
void addBarReadout(const BuiltLayout& built, const char* bar, const char* number, const char* startMark,
                   const char* negative = nullptr, const char* negativeKnob = nullptr) {
    const eng::Ref<eng::GameObject> barObject = built[bar];
    if (!barObject) return;
    auto& readout = barObject->AddComponent<BarReadout>();
    readout.bar = barObject->GetComponent<eng::Slider>();
    readout.number = comp<eng::Text>(built, number);
    if (startMark)
        if (auto mark = built[startMark]) readout.startMark = mark->GetComponent<eng::RectTransform>();
    if (negative) readout.negative = comp<eng::Slider>(built, negative);
    if (negativeKnob) readout.negativeKnob = built[negativeKnob];
    readout.refresh();
}

void addBarDisplay(const BuiltLayout& built, const char* bar, const char* handle, const char* change) {
    const eng::Ref<eng::GameObject> barObject = built[bar];
    if (!barObject) return;
    auto& display = barObject->AddComponent<sliderAnim>();
    display.handle = built[handle];
    if (barObject->transform().childCount() > 0) display.fill = barObject->transform().child(0);
    display.sliderText = comp<eng::Text>(built, change);
    addClip(display.handle, animateHandleClip());
    addClip(display.fill, sliderColorClip());
}

// A boost chip flies home to its parent, the home the layout gives it.
void addChip(const BuiltLayout& built, const char* name, eng::GameObject& audioObject) {
    const eng::Ref<eng::GameObject> chipObject = built[name];
    if (!chipObject) return;
    auto& chip = chipObject->AddComponent<X2Chip>();
    chip.respectBar = built["respectBar"];
    chip.audioContainer = eng::Ref<eng::GameObject>(audioObject);
}

// The hand slots' markers, the lift zone beside the hand, and the table and background drop zones.
void addCardZones(const BuiltLayout& built, gameManager& m, eng::GameObject& cardTemplate) {
    auto& lift = built["liftZone"]->AddComponent<translateTo>();
    for (size_t i = 0; i < 6; ++i) {
        for (const auto& slot : {m.Mycards[i], m.BotCards[i]})
            if (slot) slot->AddComponent<SetId>().id = int(i);
        lift.myCards[i] = m.Mycards[i];
    }
    auto& table = m.table->AddComponent<DropTable>();
    table.playerPoint = m.targetPointPlayer;
    table.personPointMy = m.targetPerson;
    table.gameManager = eng::Ref<gameManager>(m);
    table.cardPrefab = eng::Ref<eng::GameObject>(cardTemplate);
    built["background"]->AddComponent<dropScene>();
}

void bindButtons(const BuiltLayout& built, eng::Ref<gameManager> m, eng::Ref<StartTutorial> t,
                 eng::Ref<SettingsPanel> settings) {
    using Action = std::function<void()>;
    const std::map<std::string, Action> actions = {
        {"ShowPanelExit", [m] { if (m) m->ShowPanelExit(); }},
        {"ShowPanelHelp", [m] { if (m) m->ShowPanelHelp(); }},
        {"ShowSettings", [settings] { if (settings) settings->Toggle(); }},
        {"Exit", [m] { if (m) m->Exit(); }},
        {"restart", [m] { if (m) m->restart(); }},
        {"ClosePanel1", [m] { if (m) m->ClosePanel1(); }},
        {"ClosePanel3", [m] { if (m) m->ClosePanel3(); }},
        {"ClosePanel4", [m] { if (m) m->ClosePanel4(); }},
        {"ClosePanel6", [m] { if (m) m->ClosePanel6(); }},
        {"ClosePanel2_1", [t] { if (t) t->ClosePanel2_1(); }},
        {"ClosePanel7", [t] { if (t) t->ClosePanel7(); }},
    };
    for (const auto& [operation, button] : built.buttons) {
        auto it = actions.find(operation);
        if (it != actions.end() && button) button->onClick.subscribe(it->second);
    }
}

// Names the pictures the match shows only later (the templates' own, the catalogues', the faces that
// follow the bars) to the window ahead, so that no frame of the match waits for one to be rasterised.
void preloadMatchPictures(eng::Scene& scene, const GameContent& content, bool warden,
                          std::initializer_list<const eng::GameObject*> templates) {
    auto* pictures = scene.runtime().get<eng::PicturePreload>();
    if (!pictures) return;
    auto preload = [pictures](const std::string& sprite) {
        if (!sprite.empty()) pictures->preload(sprite);
    };
    for (const eng::GameObject* templ : templates) eng::preloadPicturesOf(*pictures, *templ);
    if (const auto* cardTemplate = content.matchLayout.templateNamed("card"))
        for (const auto& part : handFaceParts(*cardTemplate, {})) preload(part.hand.image);
    // The event card's template wears its table face; its enlarged copy shows the full one.
    if (const auto* eventTemplate = content.matchLayout.templateNamed("eventCard"))
        for (const auto& part : handFaceParts(*eventTemplate, {})) preload(part.full.image);
    for (const SideCatalogue* side : {&content.match.prisoner, &content.match.warden}) {
        for (const cardInfo& c : side->cards) {
            preload(c.imgMin);
            preload(c.img);
        }
        for (const cardPersonInfo& p : side->persons)
            for (const std::string* sprite : {&p.img, &p.img2, &p.icon}) preload(*sprite);
    }
    for (const eventInfo& e : content.match.events) preload(e.img);
    const ScenePictures& shared = scenePictures();
    const size_t firstFace = warden ? 4 : 0;  // each match has four faces of each kind
    for (size_t i = firstFace; i < firstFace + 4; ++i) {
        preload(shared.chiefFaces[i]);
        preload(shared.henchmanFaces[i]);
    }
    for (const auto& sprite : shared.gladFaces) preload(sprite);
    for (const auto& sprite : shared.respectIcons) preload(sprite);
}

// Names the texts of the stat cards either hand can be dealt, and of the event cards, to the window ahead,
// as the hands and the table will show them: the first deal's cards and the first event card then draw
// texts rendered on the frames before, and open no font size. The level labels and values come first
// (every card shows them; a value in either weight, as an event's preview shows an unchanged one in the
// plain weight), then the names, then the events' rules.
void preloadMatchTexts(eng::Scene& scene, const GameContent& content, bool warden, const eng::GameObject& cardTemplate,
                       const eng::GameObject& handFaceTemplate, const eng::GameObject& eventTemplate,
                       const gameManager& m) {
    auto* texts = scene.runtime().get<eng::TextPreload>();
    if (!texts || !cardTemplate.GetComponent<card>() || !handFaceTemplate.GetComponent<card>()) return;
    struct Hand {
        const eng::GameObject* slot;
        float scale;
        const std::vector<cardInfo>& cards;
        const eng::GameObject& templ;  // the player's cards show their hand face there; the bot's lie face down
    };
    const SideCatalogue& own = warden ? content.match.warden : content.match.prisoner;
    const SideCatalogue& other = warden ? content.match.prisoner : content.match.warden;
    const Hand hands[] = {{m.Mycards[0].get(), gameManager::kPlayerHandScale, own.cards, handFaceTemplate},
                          {m.BotCards[0].get(), gameManager::kBotHandScale, other.cards, cardTemplate}};
    const auto text = [&](const std::string& key) { return localisedText(scene.runtime(), key); };
    // Calls name(preload, cards) for each hand; preload(label, shown, weights) names `shown` in `label`.
    auto eachHand = [&](const auto& name) {
        for (const Hand& hand : hands) {
            if (!hand.slot) continue;
            const card* templ = hand.templ.GetComponent<card>();
            auto preload = [&](const eng::Ref<eng::Text>& label, const std::string& shown, bool bothWeights = false) {
                const eng::Text* t = label.get();
                if (!t) return;
                texts->preload(*t, shown, t->bold, hand.templ, *hand.slot, hand.scale);
                if (bothWeights) texts->preload(*t, shown, !t->bold, hand.templ, *hand.slot, hand.scale);
            };
            name(preload, *templ, hand.cards);
        }
    };
    eachHand([&](const auto& preload, const card& templ, const std::vector<cardInfo>& cards) {
        const std::string levelKey = templ.showsHandFace() ? templ.handLevelKey() : "card.level";
        for (int level : {1, 2})
            preload(templ.levelText, localisedText(scene.runtime(), levelKey, {{"{n}", std::to_string(level)}}));
        std::set<std::pair<const eng::Ref<eng::Text>*, int>> named;  // each label's values once
        for (const cardInfo& c : cards)
            for (const auto& [label, value] : {std::pair{&templ.hpText, c.hp1}, {&templ.hpText, c.hp2},
                                               {&templ.respectText, c.respect1}, {&templ.respectText, c.respect2},
                                               {&templ.publicityText, c.publicity1}, {&templ.publicityText, c.publicity2}})
                if (named.insert({label, value}).second) preload(*label, std::to_string(value), true);
    });
    eachHand([&](const auto& preload, const card& templ, const std::vector<cardInfo>& cards) {
        for (const cardInfo& c : cards) preload(templ.name, text(c.name));
    });
    // An event card grows to its full size on its target.
    const eventCard* event = eventTemplate.GetComponent<eventCard>();
    const eng::Text* rule = event ? event->ruleText.get() : nullptr;
    if (const eng::GameObject* target = m.targetEvent.get(); rule && target)
        for (const eventInfo& e : content.match.events) texts->preload(*rule, text(e.text), rule->bold, eventTemplate, *target, 1.0f);
}

}  // namespace

void buildMatchScene(eng::Scene& scene, const GameContent& content) {
    const bool warden = scene.buildIndex() == kWardenSceneIndex;

    // The manager comes first, so its per-frame step runs before the cards'.
    auto& managerObject = scene.CreateObject("manager");
    managerObject.tag = "manager";
    auto& m = managerObject.AddComponent<gameManager>();
    m.botDifficulty = content.match.botDifficulty;
    m.personDeals = content.match.personDeals;
    auto& tutorialObject = scene.CreateObject("tutorial");
    auto& t = tutorialObject.AddComponent<StartTutorial>();
    auto& configObject = scene.CreateObject("configuration");
    auto& config = configObject.AddComponent<BaseGameConfiguration>();
    config.values = content.match.stages;

    auto& audioObject = scene.CreateObject("audio");
    auto& audio = audioObject.AddComponent<Audio>();
    audio.dealSound = addSound(audioObject, content, "deal");
    audio.botTurnSound = addSound(audioObject, content, "bot_turn");
    audio.playerTurnSound = addSound(audioObject, content, "player_turn");
    audio.eventSound = addSound(audioObject, content, "event");
    audio.chipSound = addSound(audioObject, content, "chip");
    audio.respectFull = addSound(audioObject, content, "respect_full");
    audio.missSound = addSound(audioObject, content, "miss");
    audio.gameplayTheme = addSound(audioObject, content, "match_theme", true);
    audio.gameplayTheme->bus = eng::AudioBus::Music;

    auto& cameraObject = scene.CreateObject("Main Camera");
    cameraObject.tag = "MainCamera";
    cameraObject.AddComponent<eng::Camera>();

    BuiltLayout built;
    for (const auto& c : content.matchLayout.canvases) {
        auto& root = buildLayoutNode(scene, c.root, {}, warden, built);
        root.AddComponent<eng::Canvas>().sortingOrder = c.sortingOrder;
        keepAnchored(root.AddComponent<ScreenFit>(), c.root, built);
    }
    for (const char* area : {"matchSafeArea", "hudSafeArea", "panelSafeArea"}) built[area]->AddComponent<SafeArea>();

    auto& cardTemplate = buildCardTemplate(scene, content, warden, false);
    auto& blankTemplate = buildCardTemplate(scene, content, warden, true);
    auto& personTemplate = buildPersonTemplate(scene, content, warden);
    auto& eventTemplate = buildEventTemplate(scene, content, warden);
    for (eng::GameObject* templ : {&cardTemplate, &personTemplate, &eventTemplate})
        addClip(eng::Ref<eng::GameObject>(templ), cardActivateClip());

    const FirstMatchScript& script = content.match.firstMatch;
    m.Tutorial = eng::Ref<StartTutorial>(t);
    m.educationCardPlayerSorting = script.educationCardPlayerSorting;
    m.educationCardBotSorting = script.educationCardBotSorting;
    m.educationEventCardSorting = script.educationEventCardSorting;
    m.hp = comp<eng::Slider>(built, "hpBar");
    m.publicity = comp<eng::Slider>(built, "publicityBar");
    m.respect = comp<eng::Slider>(built, "respectBar");
    m.respect2 = comp<eng::Slider>(built, "respect2Bar");
    m.respectHandle = built["respectHandle"];
    m.publicityText = comp<eng::Text>(built, "publicityText");
    m.hpText = comp<eng::Text>(built, "hpText");
    m.table = built["tableArea"];
    m.x2My = built["x2My"];
    m.x2Bot = built["x2Bot"];
    m.card = eng::Ref<eng::GameObject>(cardTemplate);
    m.eventPrefab = eng::Ref<eng::GameObject>(eventTemplate);
    m.personCard = eng::Ref<eng::GameObject>(personTemplate);
    m.TempPrefab = eng::Ref<eng::GameObject>(blankTemplate);
    m.cardInstPointMy = built["playerDeck"];
    m.cardInstPointBot = built["botDeck"];
    for (size_t i = 0; i < 6; ++i) {
        m.Mycards[i] = built["playerSlot" + std::to_string(i)];
        m.BotCards[i] = built["botSlot" + std::to_string(i)];
    }
    m.targetPointPlayer = built["pointPlayer"];
    m.targetPointBot = built["pointBot"];
    m.targetEvent = built["targetEvent"];
    m.targetPerson = built["PersonPiont"];
    m.targetBotPerson = built["targetBotPerson"];
    m.eventSpawn = built["eventSpawn"];
    m.resultImg = built["resultImg"];
    m.resWin = built["resWin"];
    m.resLose = built["resLose"];
    m.resultReason = comp<eng::Text>(built, "resultReason");
    m.resultProgress = comp<eng::Text>(built, "resultProgress");
    m.panelExit = built["panelExit"];
    m.panelHelp = built["panelHelp"];
    // Back must answer while a panel holds the match (it closes that panel), so it lives on the game clock.
    auto& backObject = scene.CreateObject("backKey");
    backObject.keepOnGameClock(true);
    auto& backKey = backObject.AddComponent<BackKey>();
    m.audioContainer = eng::Ref<eng::GameObject>(audioObject);
    m.baseGameConfiguration = eng::Ref<BaseGameConfiguration>(config);
    m.botText = comp<eng::Text>(built, "botText");
    m.playerText = comp<eng::Text>(built, "playerText");
    m.botTextG = built["botBubble"];
    m.playerTextG = built["playerBubble"];
    addCardZones(built, m, cardTemplate);

    auto& faces = managerObject.AddComponent<FaceSpriteChanger>();
    faces.chiefFaceImage = comp<eng::Image>(built, "chiefFace");
    faces.henchmanFaceImage = comp<eng::Image>(built, "henchmanFace");
    const ScenePictures& pictures = scenePictures();
    faces.chiefFaceSprites = pictures.chiefFaces;
    faces.henchmanFaceSprites = pictures.henchmanFaces;
    faces.gladFaceSprites = pictures.gladFaces;
    m.faceSpriteChanger = eng::Ref<FaceSpriteChanger>(faces);

    addBarDisplay(built, "hpBar", "hpBarHandle", "hpChange");
    addBarDisplay(built, "publicityBar", "publicityBarHandle", "publicityChange");
    addBarDisplay(built, "respectBar", "respectHandle", "respectChange");
    addBarDisplay(built, "respect2Bar", "respect2BarHandle", "respectChange");
    addBarReadout(built, "hpBar", "hpText", "hpStartMark");
    addBarReadout(built, "publicityBar", "publicityText", "publicityStartMark");
    addBarReadout(built, "respectBar", "respectText", nullptr, "respect2Bar", "respect2BarHandle");
    // The player's own side of the plate says "You", beside the end of respect that is theirs.
    if (auto left = built["playerSideLeft"]) left->SetActive(!warden);
    if (auto right = built["playerSideRight"]) right->SetActive(warden);
    auto& cue = managerObject.AddComponent<TurnCue>();
    cue.manager = eng::Ref<gameManager>(m);
    cue.label = comp<eng::Text>(built, "turnCue");
    cue.warden = warden;
    addChip(built, "x2My", audioObject);
    addChip(built, "x2Bot", audioObject);
    auto& bonus = managerObject.AddComponent<DoubleBoostView>();
    bonus._gameManager = eng::Ref<gameManager>(m);
    bonus.faceSpriteChanger = eng::Ref<FaceSpriteChanger>(faces);

    buildTutorial(scene, content, built, m, t);

    // Help and leave hold the match while they are open; the buttons that open and close them work meanwhile.
    for (const char* panel : {"panelExit", "panelHelp"}) built[panel]->AddComponent<eng::PauseWhileShown>();
    for (const char* button : {"exitButton", "helpButton", "panelExit", "panelHelp"}) built[button]->keepOnGameClock(true);
    // On the panel canvas, with help and leave: above the guided match's dark layer and its boxes.
    auto& settings = buildSettingsPanel(scene, *content.menu.panels.find("settingsPanel"), built["panelSafeArea"], true);
    // All three darken the match through one sheet, under them and above the guided match's boxes.
    if (auto sheet = built["panelBackdrop"]) {
        eng::Ref<PanelBackdrop> backdrop(sheet->AddComponent<PanelBackdrop>());
        for (eng::GameObject* panel : {built["panelExit"].get(), built["panelHelp"].get(), settings.panel.get()})
            panel->AddComponent<ShowsBackdrop>().backdrop = backdrop;
    }
    eng::Ref<Audio> audioRef(audio);
    settings.onMusicSwitched = [audioRef, &runtime = scene.runtime()](bool on) {
        runtime.settings().SetInt("music_state", on ? 1 : 0);
        if (!audioRef || !audioRef->gameplayTheme) return;
        if (on)
            audioRef->gameplayTheme->Play();
        else
            audioRef->gameplayTheme->Stop();
    };
    bindButtons(built, eng::Ref<gameManager>(m), eng::Ref<StartTutorial>(t), eng::Ref<SettingsPanel>(settings));
    backKey.onBack = [manager = eng::Ref<gameManager>(m), settingsRef = eng::Ref<SettingsPanel>(settings)] {
        // The settings panel lies above everything else of the match: back closes it first.
        if (closeShownPanel({{settingsRef ? settingsRef->panel : nullptr, [settingsRef] { settingsRef->Toggle(); }}})) return;
        if (manager) matchBack(*manager);
    };
    applyPlayerSettings(scene.runtime(), scene, true);
    preloadMatchPictures(scene, content, warden, {&cardTemplate, &blankTemplate, &personTemplate, &eventTemplate});
    // The player's hand shows the cards' hand face: its texts are named from a template that shows it.
    auto& handFaceTemplate = buildCardTemplate(scene, content, warden, false);
    if (auto* c = handFaceTemplate.GetComponent<card>()) c->showFace(true);
    preloadMatchTexts(scene, content, warden, cardTemplate, handFaceTemplate, eventTemplate, m);
}

}  // namespace game
