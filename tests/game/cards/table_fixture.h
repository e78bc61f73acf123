/*
 * Builds a playable table without a window and lets tests act on it as a finger would. Loading the
 * scene runs buildTable, which creates the objects, wires the manager, drop zone and lift zone to
 * the same points and slots, and records them in Table; then the hand is dealt. A gesture turns a
 * world point into a screen point, hands it to the headless platform's touches and runs frames, in
 * which the cards respond through their own code. Nothing moves between calls, so a test can read
 * flags and positions after an exact number of frames.
 */
#pragma once
// A small match table for gesture tests: camera, one canvas with the background and table drop zones,
// the table and hand lines, six hand slots with cards, the lift zone and a person point. Positions are
// canvas units (1080 x 1920, origin in the middle, 192 units to a world unit).
#include "game/cards/card.h"
#include "game/cards/drop_scene.h"
#include "game/cards/drop_table.h"
#include "game/cards/person_card.h"
#include "game/cards/set_id.h"
#include "game/cards/translate_to.h"
#include "game/match/game_manager.h"
#include "tests/support/manager_access.h"

#include "engine/core/runtime.h"
#include "engine/headless/headless_platform.h"
#include "engine/ui/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

#include <algorithm>
#include <array>
#include <memory>

namespace cards_test {

// Heights from the bottom up, and the tests depend on this order. The lift zone, 200 high, spans
// -620 to -420; the slots, 224 high, end at -638, so a gap of 18 separates them. The table zone,
// 600 high, begins at -100, level with the table line.
inline constexpr float kHandY = -750, kLiftY = -520, kHandLineY = -380, kTableLineY = -100, kTableY = 200;

// Makes a sized child at a position relative to its parent. The transparent image is what the
// pointer can hit; pass false for a mere marker point, or where the caller adds an image or text
// of its own.
inline eng::GameObject& element(eng::Scene& s, const char* name, eng::Ref<eng::GameObject> parent, glm::vec2 at,
                                glm::vec2 size, bool catchesPointer = true) {
    auto& o = s.CreateObject(name, parent);
    auto& rect = o.AddComponent<eng::RectTransform>();
    rect.sizeDelta = size;
    o.transform().localPosition = glm::vec3(at, 0.0f);
    if (catchesPointer) {
        auto& image = o.AddComponent<eng::Image>();
        image.color = eng::Color(1, 1, 1, 0);
    }
    return o;
}

// Lives as long as the test program, as the content lives as long as the game.
inline const std::vector<game::cardInfo>& statCatalogue() {
    static const std::vector<game::cardInfo> list = [] {
        // Ids run from 0 to 14. Only the level 1 hp and publicity are set, so a test that needs
        // respect or level 2 values must fill them in first.
        std::vector<game::cardInfo> l(15);
        for (size_t i = 0; i < l.size(); ++i) {
            l[i].name = "card." + std::to_string(i);
            l[i].img = "big" + std::to_string(i) + ".svg";
            l[i].imgMin = "small" + std::to_string(i) + ".svg";
            l[i].hp1 = 1;
            l[i].publicity1 = 2;
        }
        return l;
    }();
    return list;
}

// Returned by value, unlike the stat list, because a person card holds its lists itself and not by
// pointer. Valid ids are 0 to 2, and the publicity of 2 is what the drop test expects on the
// placed card.
inline std::vector<game::cardPersonInfo> personCatalogue() {
    std::vector<game::cardPersonInfo> list(3);
    for (size_t i = 0; i < list.size(); ++i) {
        list[i].name = "person." + std::to_string(i);
        list[i].img = "person" + std::to_string(i) + ".svg";
        list[i].img2 = "person_small" + std::to_string(i) + ".svg";
        list[i].publicity = 2;
    }
    return list;
}

// References to what buildTable made. The index in slots is also the slot's id and its place in
// the manager's and the lift zone's lists.
struct Table {
    eng::Ref<eng::GameObject> canvas, background, tableZone, pointPlayer, personPoint, tableLine, handLine, liftZone;
    eng::Ref<eng::GameObject> botPersonPoint, botHand;
    std::array<eng::Ref<eng::GameObject>, 6> slots;
    eng::Ref<eng::GameObject> cardTemplate, personTemplate;
    eng::Ref<game::gameManager> manager;
};

// The card's size matters to the gestures: 400 x 560 at the hand scale of 0.4 is 160 x 224, just
// the size of a slot.
inline eng::GameObject& makeCardTemplate(eng::Scene& s) {
    auto& t = s.CreateTemplate("card");
    t.AddComponent<eng::RectTransform>().sizeDelta = {400, 560};
    t.AddComponent<eng::CanvasGroup>();
    t.AddComponent<eng::Image>();
    auto& c = t.AddComponent<game::card>();
    auto& face = element(s, "face", t, {0, 0}, {400, 560});
    auto& title = element(s, "name", t, {0, 200}, {380, 80}, false);
    auto& label = title.AddComponent<eng::Text>();
    auto& badge1 = element(s, "badge1", t, {150, 230}, {60, 60}, false);
    auto& badge2 = element(s, "badge2", t, {150, 230}, {60, 60}, false);
    c.playerCatalogue = &statCatalogue();
    c.botCatalogue = &statCatalogue();
    c.sprite = *face.GetComponent<eng::Image>();
    c.name = label;
    c.fadingParts = {face, title};
    // One badge for each level: the first shows at level 1, the second at level 2.
    c.lvlSprite = {badge1, badge2};
    c.baseColors = {eng::kWhite, eng::kWhite};
    return t;
}

inline eng::GameObject& makePersonTemplate(eng::Scene& s) {
    auto& t = s.CreateTemplate("person");
    t.AddComponent<eng::RectTransform>().sizeDelta = {400, 560};
    t.AddComponent<eng::CanvasGroup>();
    t.AddComponent<eng::Image>();
    auto& p = t.AddComponent<game::personCard>();
    auto& zoom = t.AddComponent<game::BotPersonCardZoom>();
    auto& face = element(s, "face", t, {0, 0}, {400, 560});
    auto& icon = element(s, "icon", t, {0, -200}, {80, 80}, false);
    auto& value = element(s, "val", t, {0, -120}, {200, 80}, false);
    auto& back = element(s, "back", t, {0, 0}, {400, 560}, false);
    p.cards = personCatalogue();
    p.cardsBot = personCatalogue();
    p.sprite = *face.GetComponent<eng::Image>();
    p.icon = icon.AddComponent<eng::Image>();
    p.val = value.AddComponent<eng::Text>();
    back.AddComponent<eng::Image>();
    // The order counts, since the parts are read by index. The face is listed twice, which puts
    // the back at index 4.
    p.fadingParts = {face, icon, value, face, back};
    p.botPersonCardZoom = zoom;
    return t;
}

// Fills the scene and Table together. The manager comes first because the points, slots, templates
// and zone are all wired to it as they are made.
inline void buildTable(eng::Scene& s, Table& t) {
    auto& cam = s.CreateObject("Main Camera");
    cam.tag = "MainCamera";
    cam.AddComponent<eng::Camera>();

    auto& managerObject = s.CreateObject("manager");
    managerObject.tag = "manager";
    auto& manager = managerObject.AddComponent<game::gameManager>();
    manager.setEnabled(false);  // no match loop: the tests drive the cards alone
    t.manager = manager;

    auto& canvas = s.CreateObject("canvas");
    canvas.AddComponent<eng::RectTransform>().sizeDelta = {1080, 1920};
    canvas.AddComponent<eng::Canvas>();
    t.canvas = canvas;

    // Covers the whole canvas, so a card let go below the table zone, at (400, -250) for example,
    // is dropped here.
    auto& background = element(s, "background", canvas, {0, 0}, {1080, 1920});
    background.AddComponent<game::dropScene>();
    t.background = background;

    auto& table = element(s, "table", canvas, {0, kTableY}, {1080, 600});
    table.tag = "table";
    auto& zone = table.AddComponent<game::DropTable>();
    t.tableZone = table;
    // Both points are children of the table, so their positions are relative to its centre: (150,
    // 0) is (150, 200) on the canvas.
    auto& point = element(s, "pointPlayer", table, {150, 0}, {10, 10}, false);
    auto& person = element(s, "PersonPiont", table, {-300, 0}, {10, 10}, false);
    t.pointPlayer = point;
    t.personPoint = person;
    // The manager and the drop zone must name the same points; the zone gets them at the end.
    manager.targetPointPlayer = point;
    manager.targetPerson = person;

    auto& botPerson = element(s, "botPersonPoint", canvas, {-300, 650}, {10, 10}, false);
    t.botPersonPoint = botPerson;
    manager.targetBotPerson = botPerson;
    t.botHand = element(s, "botHand", canvas, {300, 850}, {10, 10}, false);

    auto& tableLine = element(s, "tableTrigger", canvas, {0, kTableLineY}, {10, 10}, false);
    tableLine.tag = "tableTrigger";
    t.tableLine = tableLine;
    auto& handLine = element(s, "handTrigger", canvas, {0, kHandLineY}, {10, 10}, false);
    handLine.tag = "handTrigger";
    t.handLine = handLine;

    // As wide as the canvas, so a finger going straight up from any slot enters it.
    auto& lift = element(s, "liftZone", canvas, {0, kLiftY}, {1080, 200});
    auto& liftZone = lift.AddComponent<game::translateTo>();
    t.liftZone = lift;

    for (int i = 0; i < 6; ++i) {
        // Centres run from -450 to 450 in steps of 180, and with a width of 160 that leaves 20
        // units free between neighbours. The tests use this gap to leave one card without touching
        // the next.
        auto& slot = element(s, "slot", canvas, {-450.0f + 180.0f * float(i), kHandY}, {160, 224}, false);
        slot.AddComponent<game::SetId>().id = i;
        t.slots[size_t(i)] = slot;
        manager.Mycards[size_t(i)] = slot;
        liftZone.myCards[size_t(i)] = slot;
    }

    auto& cardTemplate = makeCardTemplate(s);
    t.cardTemplate = cardTemplate;
    manager.card = cardTemplate;
    auto& personTemplate = makePersonTemplate(s);
    t.personTemplate = personTemplate;
    manager.personCard = personTemplate;

    zone.playerPoint = point;
    zone.personPointMy = person;
    zone.gameManager = manager;
    zone.cardPrefab = cardTemplate;
}

// A runtime on the headless platform with the table loaded and a hand of six player cards dealt.
struct TableFixture {
    // The runtime is declared before the platform because the platform is built on it. The scene
    // builder keeps a pointer to this fixture and writes into its table, so the fixture must stay
    // where it was constructed.
    TableFixture() : runtime(std::make_unique<eng::MemorySettings>(), 11), platform(runtime) {
        runtime.registerScene(1, [this](eng::Scene& s) { buildTable(s, table); });
        runtime.loadScene(1);
        // Dealing needs the card template and the slots, which exist only once the scene is
        // loaded. The two frames after it let the new cards settle before a test touches them.
        for (size_t i = 0; i < 6; ++i) hand[i] = deal(i);
        frames(2);
    }

    eng::Scene& scene() { return *runtime.activeScene(); }
    game::gameManager& manager() { return *table.manager; }

    // Card `slot` gets the record of the same number and level 1 directly, so nothing is drawn at
    // random and each run deals the same hand.
    eng::Ref<game::card> deal(size_t slot) {
        auto& o = scene().Instantiate(*table.cardTemplate, table.slots[slot]);
        o.transform().localPosition = glm::vec3(0.0f);
        o.transform().localScale = glm::vec3(0.4f);
        auto* c = o.GetComponent<game::card>();
        c->setRecord(int(slot));
        c->level = 1;
        c->gameManager = table.manager;
        // Grows the manager's list just far enough, for slot 3 to a size of 4, and never shortens
        // it.
        if (manager().cardsPlayer.size() <= slot) manager().cardsPlayer.resize(slot + 1);
        manager().cardsPlayer[slot] = o;
        return eng::Ref<game::card>(c);
    }

    // Only places the card: the caller enters it in cardsPlayer or cardPersonBot if the test needs
    // the manager to know it. `id` must be 0 to 2, the range of personCatalogue.
    game::personCard* dealPerson(eng::Ref<eng::GameObject> slot, bool bot, int id = 0) {
        auto& o = scene().Instantiate(*table.personTemplate, slot);
        o.transform().localPosition = glm::vec3(0.0f);
        o.transform().localScale = glm::vec3(bot ? 0.3f : 0.4f);
        auto* p = o.GetComponent<game::personCard>();
        p->isBot = bot;
        p->cardId = id;
        return p;
    }

    void frames(int n) { platform.frames(n); }
    glm::vec2 screenOf(glm::vec3 world) const { return platform.screenOf(world); }
    glm::vec3 worldOf(const eng::Ref<eng::GameObject>& o) const { return o->transform().position(); }
    // The lowest and highest world y of the element's rectangle.
    static glm::vec2 spanY(const eng::GameObject& o) {
        // Starts upside down, so that the first corner replaces both ends. The object must have a
        // RectTransform.
        glm::vec2 span(1e9f, -1e9f);
        for (const glm::vec3& corner : o.GetComponent<eng::RectTransform>()->worldCorners())
            span = {std::min(span.x, corner.y), std::max(span.y, corner.y)};
        return span;
    }
    // A point of the canvas, in world units.
    glm::vec3 canvasPoint(float x, float y) const { return table.canvas->transform().transformPoint({x, y, 0}); }

    // The frame run here is what delivers the touch to the cards, so its effect can be checked as
    // soon as the call returns.
    void down(glm::vec3 world) {
        finger_ = screenOf(world);
        platform.touches.down(finger_);
        frames(1);
    }
    // The finger jumps: points between the old and the new place are never touched. Frames after
    // the first hold it still, which lets a test wait out a grace period.
    void moveTo(glm::vec3 world, int frameCount = 1) {
        finger_ = screenOf(world);
        platform.touches.move(finger_);
        frames(frameCount);
    }
    glm::vec2 finger() const { return finger_; }
    void up(int frameCount = 2) {
        platform.touches.up();
        frames(frameCount);
    }
    // Touches the card in `slot` and slides into the lift zone straight away.
    void lift(size_t slot) {
        down(worldOf(table.slots[slot]));
        // One jump with no frame spent between card and zone, so the lift falls within the grace
        // period. The slots are direct children of the canvas, so their local x is a canvas x.
        moveTo(canvasPoint(table.slots[slot]->transform().localPosition.x, kLiftY));
    }
    // Measured from the card's current parent, so a card lying on the table point passes as well;
    // check the parent too where that matters.
    bool atHome(const game::card& c) const { return eng::nearlyEqual(c.transform().localPosition, glm::vec3(0.0f)); }

    eng::Runtime runtime;
    eng::HeadlessPlatform platform;
    Table table;
    std::array<eng::Ref<game::card>, 6> hand{};

private:
    glm::vec2 finger_{0};
};

}  // namespace cards_test
