/*
 * Plays a finger over a headless canvas and checks which objects hear which pointer events, and in
 * what order. Recording components append strings to a shared log; the bench takes one finger step
 * per frame, so a test clears the log, takes a step and compares the whole list. The hit cases are
 * one table run by two suites: one asks PointerDispatcher::hitTest directly, the other changes the
 * scene under a held finger and reads the hovered element from the exit event that follows the
 * lift.
 */
#include "../headless/headless_fixture.h"

#include "engine/input/pointer_events.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace eng;

namespace {

// Writes "<object>:<event>" for every pointer event it receives.
struct Recorder : Component,
                  IPointerEnterHandler,
                  IPointerExitHandler,
                  IPointerDownHandler,
                  IPointerUpHandler,
                  IPointerClickHandler,
                  IDropHandler {
    // Must be set before a pointer event arrives, as note writes through it without a check.
    std::vector<std::string>* log = nullptr;
    void note(const char* what) { log->push_back(gameObject().name + ":" + what); }
    void OnPointerEnter(PointerEventData&) override { note("enter"); }
    void OnPointerExit(PointerEventData&) override { note("exit"); }
    void OnPointerDown(PointerEventData&) override { note("down"); }
    void OnPointerUp(PointerEventData&) override { note("up"); }
    void OnPointerClick(PointerEventData&) override { note("click"); }
    void OnDrop(PointerEventData&) override { note("drop"); }
};

// Logs without the object's name, so it suits tests with a single dragged element.
struct Dragged : Component, IBeginDragHandler, IDragHandler, IEndDragHandler {
    std::vector<std::string>* log = nullptr;
    void OnBeginDrag(PointerEventData&) override { log->push_back("begin"); }
    void OnDrag(PointerEventData&) override { log->push_back("drag"); }
    void OnEndDrag(PointerEventData&) override { log->push_back("end"); }
};

// Names its object in every drag event it receives.
struct NamedDrag : Component, IBeginDragHandler, IDragHandler, IEndDragHandler {
    std::vector<std::string>* log = nullptr;
    void note(const char* what) { log->push_back(gameObject().name + ":" + what); }
    void OnBeginDrag(PointerEventData&) override { note("begin"); }
    void OnDrag(PointerEventData&) override { note("drag"); }
    void OnEndDrag(PointerEventData&) override { note("end"); }
};

// Hands the finger's gesture to `taker` when the finger enters it.
struct HandsOver : Component, IPointerEnterHandler {
    Ref<GameObject> taker;
    // Replacing pointerDrag in the event data is what moves the gesture: the drag events that
    // follow go to the taker.
    void OnPointerEnter(PointerEventData& e) override { e.pointerDrag = taker; }
};

// A headless scene, the events it heard, and a finger.
struct PointerBench {
    HeadlessFixture f;
    std::vector<std::string> log;

    GameObject& recorded(const std::string& name, glm::vec2 at, glm::vec2 size, GameObject* parent = nullptr) {
        auto& o = f.element(name, at, size, parent);
        o.AddComponent<Recorder>().log = &log;
        return o;
    }
    // Presses and holds: the finger stays down until lift. The frame run here delivers the events
    // of the press.
    void tap(glm::vec2 at) {
        f.platform.touches.down(HeadlessFixture::px(at));
        f.frames(1);
    }
    void slide(glm::vec2 to) {
        f.platform.touches.move(HeadlessFixture::px(to));
        f.frames(1);
    }
    // The one frame after the release sends everything that ends a gesture: up, click, drop, drag
    // end and exit.
    void lift() {
        f.platform.touches.up();
        f.frames(1);
    }
};

// Inherits the bench so that tests use its members directly; gtest builds a new one for each test.
struct PointerTest : ::testing::Test, PointerBench {};

TEST_F(PointerTest, EnterAndExitFollowTheFingerUpToTheSharedAncestor) {
    auto& panel = recorded("panel", {0, 0}, {600, 600});
    // left covers x from -250 to -50 and right from 50 to 250, both inside the panel. other starts
    // at y = 500, well above the panel's edge at 300.
    recorded("left", {-150, 0}, {200, 200}, &panel);
    recorded("right", {150, 0}, {200, 200}, &panel);
    recorded("other", {0, 600}, {200, 200});

    tap({-150, 0});
    // Enter runs from the touched element out to its ancestor, but down goes to left alone, though
    // panel could receive it too.
    EXPECT_EQ(log, (std::vector<std::string>{"left:enter", "panel:enter", "left:down"}));
    log.clear();
    slide({150, 0});
    // The panel contains both ends of the move, so it hears neither exit nor enter.
    EXPECT_EQ(log, (std::vector<std::string>{"left:exit", "right:enter"}));
    log.clear();
    slide({0, 600});
    EXPECT_EQ(log, (std::vector<std::string>{"right:exit", "panel:exit", "other:enter"}));
    log.clear();
    // Brings the finger back to the element that took the press, so that the lift counts as a
    // click.
    slide({-150, 0});
    log.clear();
    lift();
    EXPECT_EQ(log, (std::vector<std::string>{"left:up", "left:click", "left:exit", "panel:exit"}));
}

TEST_F(PointerTest, NoHoverWithoutAFingerAndClickNeedsReleaseOnTheSameElement) {
    recorded("a", {0, 0}, {200, 200});
    recorded("b", {0, 400}, {200, 200});
    f.frames(3);
    EXPECT_TRUE(log.empty());

    tap({0, 0});
    lift();
    EXPECT_EQ(log, (std::vector<std::string>{"a:enter", "a:down", "a:up", "a:click", "a:exit"}));
    log.clear();
    tap({0, 0});
    slide({0, 400});
    lift();
    // The up goes to a, which took the press, although the finger is over b by then; neither gets
    // a click.
    EXPECT_EQ(log, (std::vector<std::string>{"a:enter", "a:down", "a:exit", "b:enter", "a:up", "b:exit"}));
}

TEST_F(PointerTest, DragBeginsPastTheThresholdAndTheDropComesBeforeTheDragEnds) {
    auto& item = f.element("item", {0, 0}, {200, 200});
    // Dragged only logs and leaves the item where it is, so the item does not cover the zone when
    // the finger gets there.
    item.AddComponent<Dragged>().log = &log;
    recorded("zone", {0, 500}, {400, 200});

    tap({0, 0});
    slide({0, 6});
    EXPECT_TRUE(log.empty()) << "a 6 px move is still a tap";
    // Each step is 6 px, so it is the 12 px from the press that start the drag, not the length of
    // the last move. Begin and the first drag come in the same frame.
    slide({0, 12});
    EXPECT_EQ(log, (std::vector<std::string>{"begin", "drag"}));
    slide({0, 500});
    f.frames(1);  // a still finger sends no drag
    log.clear();
    lift();
    // The zone gets a drop but no up or click, as the press was on the item.
    EXPECT_EQ(log, (std::vector<std::string>{"zone:drop", "end", "zone:exit"}));
}

TEST(PointerHandOver, AnEnterHandlerHandsTheGestureOverAndTheDragIsTheTakersFromThereOn) {
    struct Case {
        const char* name;
        glm::vec2 zoneAt;  // the zone lies within the tap threshold of the press, or past it
        std::vector<std::string> atEnter;
    };
    // In the first case first is already being dragged when the zone is entered. In the second the
    // zone is entered on the first move, 15 px from the press, and the handover takes effect
    // before a drag of first begins, so first hears nothing at all.
    for (const Case& c : {Case{"past the threshold", {0, 300}, {"first:begin", "first:drag", "taker:begin", "taker:drag"}},
                          Case{"before the drag began", {0, 105}, {"taker:begin", "taker:drag"}}}) {
        SCOPED_TRACE(c.name);
        // A new bench for each case gives it its own scene, finger and empty log.
        PointerBench b;
        auto& f = b.f;
        auto& log = b.log;
        auto& first = f.element("first", {0, 0}, {200, 200});
        first.AddComponent<NamedDrag>().log = &log;
        // The taker lies off the finger's path along x = 0, so it can get the drag only through
        // the handover.
        auto& taker = f.element("taker", {400, 0}, {100, 100});
        taker.AddComponent<NamedDrag>().log = &log;
        f.element("zone", c.zoneAt, {200, 20}).AddComponent<HandsOver>().taker = taker;

        // y = 90 is inside first, which reaches up to 100, and just below the nearer zone, which
        // spans 95 to 115.
        b.tap({0, 90});
        // Only the far zone needs this step: 60 px from the press, it starts the drag of first
        // before the zone is reached.
        if (c.zoneAt.y > 200) b.slide({0, 150});
        b.slide(c.zoneAt);
        EXPECT_EQ(log, c.atEnter) << "the taker's drag begins at once, and the first one hears no more";
        log.clear();
        b.slide({0, 400});
        b.lift();
        // Leaving the zone does not give the gesture back: the move and the lift both go to the
        // taker.
        EXPECT_EQ(log, (std::vector<std::string>{"taker:drag", "taker:end"})) << "its end is certain";
    }
}

TEST_F(PointerTest, ButtonClickRaisesOnClickOnlyWhenInteractable) {
    auto& o = f.element("button", {0, 0}, {200, 100});
    auto& button = o.AddComponent<Button>();
    int clicks = 0;
    button.onClick.subscribe([&] { ++clicks; });
    tap({0, 0});
    lift();
    button.interactable = false;
    tap({0, 0});
    lift();
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerTest, SwitchedOffReceiversAndHiddenElementsGetNothing) {
    auto& a = recorded("a", {0, 0}, {200, 200});
    // Only the recorder is off; the image still catches the finger, so the empty log shows that a
    // disabled receiver is passed over.
    a.GetComponent<Recorder>()->setEnabled(false);
    tap({0, 0});
    lift();
    EXPECT_TRUE(log.empty());

    a.GetComponent<Recorder>()->setEnabled(true);
    auto& cover = recorded("cover", {0, 0}, {200, 200});
    // As the later sibling, cover would take the finger if it were active.
    cover.SetActive(false);
    tap({0, 0});
    EXPECT_EQ(log.front(), "a:enter");
}

// What the pointer sees at the canvas centre, with "below" under "above" (a later sibling).
struct HitCase {
    const char* name;
    // HitTest calls this before a frame has run with the two elements, HeldFinger after one with
    // the finger down, so a case must work either way.
    std::function<void(HeadlessFixture&, GameObject& below, GameObject& above)> arrange;
    const char* expected;  // name of the hit object, "" for none
};

// gtest finds this by argument-dependent lookup and prints the case's name instead of the bytes of
// the struct.
void PrintTo(const HitCase& c, std::ostream* os) { *os << c.name; }

// The element's input group, added when it has none.
CanvasGroup& groupOf(GameObject& o) {
    // Both branches are used: in HeldFinger the elements already have a group when a case runs, in
    // HitTest they do not.
    auto* group = o.GetComponent<CanvasGroup>();
    return group ? *group : o.AddComponent<CanvasGroup>();
}

class HitTest : public ::testing::TestWithParam<HitCase> {};

TEST_P(HitTest, PicksTheTopmostElementThatCatchesThePointer) {
    HeadlessFixture f;
    auto& below = f.element("below", {0, 0}, {400, 400});
    auto& above = f.element("above", {0, 0}, {200, 200});
    GetParam().arrange(f, below, above);
    f.frames(1);
    auto hit = PointerDispatcher::hitTest(f.scene(), HeadlessFixture::px({0, 0}), *f.camera);
    // No hit becomes an empty name, which is what CanvasWithPointerInputOff expects.
    EXPECT_EQ(hit ? hit->name : std::string(), GetParam().expected);
}

// The same cases with the finger held on "above" while the change is made: the next frame sees it,
// whether or not the scene's structure changed with it.
class HeldFinger : public ::testing::TestWithParam<HitCase> {};

TEST_P(HeldFinger, SeesTheChangeUnderItOnTheNextFrame) {
    HeadlessFixture f;
    std::vector<std::string> log;
    auto& below = f.element("below", {0, 0}, {400, 400});
    auto& above = f.element("above", {0, 0}, {200, 200});
    // Either element may be the hovered one at the end, so both record. With the groups added up
    // front, the case that turns blocksRaycasts off on the element only changes a field and adds
    // no component.
    for (GameObject* o : {&below, &above}) {
        o->AddComponent<Recorder>().log = &log;
        groupOf(*o);
    }
    f.platform.touches.down(HeadlessFixture::px({0, 0}));
    f.frames(1);
    GetParam().arrange(f, below, above);
    // The finger does not move in this frame, so a new hover can come only from the change beneath
    // it.
    f.frames(1);
    // Drops the enter and exit events caused by the change, so that the exits left are those of
    // the lift.
    log.clear();
    f.platform.touches.up();
    f.frames(1);
    // Lifting the finger sends exit to what it was over.
    std::string hovered;
    // "above:exit" gives "above". With no exit in the log the name stays empty, which matches a
    // case that expects no hit.
    for (const auto& e : log)
        if (e.ends_with(":exit")) hovered = e.substr(0, e.find(':'));
    EXPECT_EQ(hovered, GetParam().expected);
}

// A case added here runs in both suites. above reaches 100 units to each side of the point and
// below 200, so when a case takes above out of the way, below is hit.
const auto kHitCases = ::testing::Values(
        HitCase{"LaterSiblingOnTop", [](HeadlessFixture&, GameObject&, GameObject&) {}, "above"},
        HitCase{"NoRaycastTarget",
                [](HeadlessFixture&, GameObject&, GameObject& a) { a.GetComponent<Image>()->raycastTarget = false; },
                "below"},
        HitCase{"SwitchedOffImage",
                [](HeadlessFixture&, GameObject&, GameObject& a) { a.GetComponent<Image>()->setEnabled(false); },
                "below"},
        HitCase{"MovedAway",
                [](HeadlessFixture&, GameObject&, GameObject& a) {
                    // 200 wide and centred on x = 150, above spans 50 to 250 and misses the point.
                    a.GetComponent<RectTransform>()->setAnchoredPosition({150, 0});
                },
                "below"},
        HitCase{"ScaledUpOverThePoint",
                [](HeadlessFixture&, GameObject&, GameObject& a) {
                    a.GetComponent<RectTransform>()->setAnchoredPosition({150, 0});
                    // At double size it spans x from -50 to 350 and covers the point again.
                    a.transform().localScale = glm::vec3(2);
                },
                "above"},
        HitCase{"RotatedAwayFromThePoint",
                [](HeadlessFixture&, GameObject&, GameObject& a) {
                    // A thin bar beside the point, turned by 90° about its far end, no longer covers it.
                    auto* rt = a.GetComponent<RectTransform>();
                    rt->sizeDelta = {300, 20};
                    // With its left end at x = -150 the bar spans -150 to 150 and would cover the
                    // point; turned, it stands over x from -160 to -140.
                    rt->pivot = {0, 0.5f};
                    rt->setAnchoredPosition({-150, 0});
                    a.transform().localRotation = glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1));
                },
                "below"},
        HitCase{"PassThroughGroupOnAnAncestor",
                [](HeadlessFixture& f, GameObject&, GameObject& a) {
                    auto& group = f.scene().CreateObject("group", Ref<GameObject>(&f.canvas->gameObject()));
                    group.AddComponent<RectTransform>().stretch();
                    // The switch sits on the ancestor and has to reach down to above, whose own
                    // image still takes the pointer.
                    group.AddComponent<CanvasGroup>().blocksRaycasts = false;
                    a.transform().setParent(Ref<GameObject>(&group));
                },
                "below"},
        HitCase{"HigherSortingCanvasWins",
                [](HeadlessFixture& f, GameObject& b, GameObject&) {
                    auto& top = f.scene().CreateObject("top canvas");
                    top.AddComponent<RectTransform>();
                    top.AddComponent<Canvas>().sortingOrder = 5;
                    // The canvas order decides before the sibling order: below is hit although
                    // above comes later on its own canvas.
                    b.transform().setParent(Ref<GameObject>(&top), false);
                },
                "below"},
        // An element stretched over its parent is as large as the parent, wherever the parent lies.
        HitCase{"StretchedOverAParentAcrossThePoint",
                [](HeadlessFixture& f, GameObject&, GameObject& a) {
                    // holder spans x from -50 to 350 and so does above once stretched. holder has
                    // an image as well, but its child lies on top.
                    auto& holder = f.element("holder", {150, 0}, {400, 100});
                    a.transform().setParent(Ref<GameObject>(&holder));
                    a.GetComponent<RectTransform>()->stretch();
                },
                "above"},
        HitCase{"StretchedOverAParentBesideThePoint",
                [](HeadlessFixture& f, GameObject&, GameObject& a) {
                    // Here the holder spans x from 200 to 400, so neither it nor the stretched
                    // child reaches the point.
                    auto& holder = f.element("holder", {300, 0}, {200, 100});
                    a.transform().setParent(Ref<GameObject>(&holder));
                    a.GetComponent<RectTransform>()->stretch();
                },
                "below"},
        HitCase{"CanvasWithPointerInputOff",
                [](HeadlessFixture& f, GameObject&, GameObject&) { f.canvas->pointerInput = false; }, ""},
        HitCase{"ThroughTheWindowOfADarkLayer",
                [](HeadlessFixture&, GameObject&, GameObject& a) {
                    a.GetComponent<RectTransform>()->sizeDelta = {1080, 1920};
                    auto& window = a.scene().CreateObject("window", a.transform().parent());
                    // The window is a sibling of the layer with a rect but no image. As the cutout
                    // it opens 50 units to each side of the point, and the pointer falls through
                    // to below.
                    window.AddComponent<RectTransform>().sizeDelta = {100, 100};
                    a.GetComponent<Image>()->cutout = Ref<RectTransform>(window.GetComponent<RectTransform>());
                },
                "below"},
        HitCase{"PassThroughGroupOnTheElement",
                [](HeadlessFixture&, GameObject&, GameObject& a) { groupOf(a).blocksRaycasts = false; }, "below"},
        HitCase{"Hidden", [](HeadlessFixture&, GameObject&, GameObject& a) { a.SetActive(false); }, "below"},
        HitCase{"Destroyed", [](HeadlessFixture& f, GameObject&, GameObject& a) { f.scene().Destroy(a); }, "below"},
        HitCase{"ImageDestroyed",
                [](HeadlessFixture& f, GameObject&, GameObject& a) { f.scene().Destroy(*a.GetComponent<Image>()); },
                "below"},
        HitCase{"CoveredByANewElementWithoutPointerInput",
                [](HeadlessFixture& f, GameObject&, GameObject&) {
                    // Created last, glass lies over both elements, yet the pointer must pass
                    // through it to above.
                    f.element("glass", {0, 0}, {600, 600}).GetComponent<Image>()->raycastTarget = false;
                },
                "above"});
// The case name becomes the end of the test name, so it must be unique and hold only letters,
// digits or underscores.
const auto kHitCaseName = [](const ::testing::TestParamInfo<HitCase>& info) { return std::string(info.param.name); };
INSTANTIATE_TEST_SUITE_P(Cases, HitTest, kHitCases, kHitCaseName);
INSTANTIATE_TEST_SUITE_P(Cases, HeldFinger, kHitCases, kHitCaseName);

TEST_F(PointerTest, DropsSkipAPassThroughZone) {
    auto& item = f.element("item", {0, 0}, {100, 100});
    item.AddComponent<Dragged>().log = &log;
    recorded("table", {0, 500}, {400, 400});
    // glass comes after table in the same place, so it would take the drop if its group did not
    // let the pointer through.
    auto& glass = recorded("glass", {0, 500}, {400, 400});
    glass.AddComponent<CanvasGroup>().blocksRaycasts = false;

    tap({0, 0});
    slide({0, 500});
    log.clear();
    lift();
    EXPECT_EQ(log, (std::vector<std::string>{"table:drop", "end", "table:exit"}));
}

}  // namespace

namespace {
// A held scene clock keeps the finger from what lives by it (a card under an open panel), while what is
// kept on the game clock (the panel's own button) still takes its click.
TEST_F(PointerTest, WhileTheSceneClockIsHeldOnlyWhatIsKeptOnTheGameClockTakesTheFinger) {
    recorded("card", {-200, 0}, {200, 200});
    auto& close = recorded("close", {200, 0}, {200, 200});
    close.keepOnGameClock(true);
    // The hold stays on for the rest of the test, so both presses fall under it. The card leaves
    // no entry in the log, not even an enter or exit.
    f.scene().clock().hold("panel");
    f.frames(1);
    tap({-200, 0});
    lift();
    tap({200, 0});
    lift();
    EXPECT_EQ(log, (std::vector<std::string>{"close:enter", "close:down", "close:up", "close:click", "close:exit"}));
}
}  // namespace
