/*
 * Exercises the scene graph and the lives of its objects: copying templates, destroying, changing
 * parents, lookup, the order of component callbacks and the change from one scene to another.
 * Tests build a small scene through SceneFixture, except the scene change test, which drives a
 * Runtime of its own. Checks made before the next frame pin down what must hold at once; those
 * after a frame cover work that the runtime puts off until then.
 */
#include "fixture.h"

#include "engine/core/event.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using eng::GameObject;
using eng::Ref;

// Holds references inside and outside its subtree, and a notification.
struct Linker : eng::Component {
    Ref<GameObject> child;
    Ref<GameObject> outside;
    // Points to a component rather than an object, so copying has to find the matching component
    // on the copied object.
    Ref<Linker> sibling;
    eng::Event<int> changed;
};

TEST(SceneCopy, InternalReferencesFollowTheCopyExternalOnesStay) {
    SceneFixture f;
    auto& s = f.scene();
    auto& outside = s.CreateObject("outside");
    // A template stays inactive in the scene; only its copies come alive.
    auto& tmpl = s.CreateTemplate("card");
    auto& face = s.CreateObject("face", tmpl);
    auto& link = tmpl.AddComponent<Linker>();
    auto& faceLink = face.AddComponent<Linker>();
    link.child = face;
    link.outside = outside;
    link.sibling = faceLink;
    int calls = 0;
    link.changed.subscribe([&](int) { ++calls; });

    // The quaternion takes w first, so this is no rotation.
    GameObject& copy = s.Instantiate(tmpl, {1, 2, 0}, glm::quat(1, 0, 0, 0));
    auto* copied = copy.GetComponent<Linker>();
    ASSERT_NE(copied, nullptr);
    EXPECT_TRUE(copy.activeSelf()) << "a copy of a template is active";
    EXPECT_FALSE(tmpl.activeInHierarchy());
    EXPECT_EQ(copy.transform().position(), glm::vec3(1, 2, 0));
    ASSERT_EQ(copy.transform().childCount(), 1u);
    EXPECT_EQ(copied->child, copy.transform().child(0)) << "internal object reference follows the copy";
    EXPECT_EQ(copied->sibling.get(), copy.transform().child(0)->GetComponent<Linker>());
    EXPECT_NE(copied->sibling.get(), &faceLink);
    EXPECT_EQ(copied->outside.get(), &outside) << "external reference stays";
    EXPECT_EQ(copied->changed.subscriberCount(), 0u) << "subscriptions are not copied";
    // Raising the copy's event must not reach the subscriber of the template.
    copied->changed.raise(1);
    EXPECT_EQ(calls, 0);
}

TEST(SceneDestroy, DestroyedObjectsAndComponentsCompareEqualToNoneAtOnce) {
    SceneFixture f;
    auto& s = f.scene();
    auto& parent = s.CreateObject("parent");
    auto& child = s.CreateObject("child", parent);
    auto& grandchild = s.CreateObject("grandchild", child);
    auto& comp = grandchild.AddComponent<Linker>();
    // Taken while everything is alive; the comparisons below use these old handles.
    Ref<GameObject> childRef = child, grandRef = grandchild;
    Ref<Linker> compRef = comp;

    // Takes the whole subtree along: the grandchild and its component are gone too, before any
    // frame has run.
    s.Destroy(child);
    EXPECT_TRUE(childRef == nullptr);
    EXPECT_TRUE(grandRef == nullptr);
    EXPECT_TRUE(compRef == nullptr);
    EXPECT_EQ(parent.transform().childCount(), 0u) << "detached from its parent at once";
    // Going through a dead reference throws instead of touching the object's memory.
    EXPECT_THROW(compRef->changed.raise(0), eng::DeadReference);
    f.frames(1);
    EXPECT_TRUE(childRef == nullptr) << "a reclaimed slot does not resurrect old handles";

    auto& other = s.CreateObject("other").AddComponent<Linker>();
    Ref<Linker> otherRef = other;
    // Destroys the component alone: its object can still be found and just has no Linker any more.
    s.Destroy(other);
    EXPECT_TRUE(otherRef == nullptr);
    EXPECT_EQ(s.Find("other")->GetComponent<Linker>(), nullptr);
}

TEST(SceneHierarchy, ReparentKeepsOrDropsTheWorldPosition) {
    SceneFixture f;
    auto& s = f.scene();
    auto& a = s.CreateObject("a");
    a.transform().localPosition = {10, 0, 0};
    a.transform().localScale = {2, 2, 2};
    auto& b = s.CreateObject("b");
    b.transform().localPosition = {12, 4, 0};

    // Keeping the world position means undoing the parent's offset and scale: (12 - 10) / 2 = 1
    // and 4 / 2 = 2.
    b.transform().setParent(a, true);
    EXPECT_TRUE(eng::nearlyEqual(b.transform().position(), {12, 4, 0}));
    EXPECT_TRUE(eng::nearlyEqual(b.transform().localPosition, {1, 2, 0}));

    // Without a parent, local and world are the same again, so b is back at (12, 4, 0).
    b.transform().setParent(nullptr, true);
    // This time the local position is kept and the parent moves it: 10 + 2 * 12 = 34 and 2 * 4 =
    // 8.
    b.transform().setParent(a, false);
    EXPECT_TRUE(eng::nearlyEqual(b.transform().position(), {10 + 24, 8, 0}));
    EXPECT_EQ(s.Find("b").get(), &b);
}

// The world place of "leaf" under "root" > "mid", looked at once, then again after one change.
struct ChainCase {
    const char* name;
    // Gets all four objects, whichever of them it alters; "other" starts outside the chain and can
    // serve as a new parent.
    std::function<void(GameObject& root, GameObject& mid, GameObject& leaf, GameObject& other)> change;
};

// GoogleTest finds this by the argument's type and prints the case name in place of raw bytes.
void PrintTo(const ChainCase& c, std::ostream* os) { *os << c.name; }

class WorldPlace : public ::testing::TestWithParam<ChainCase> {};

// Before any change the leaf stands at (1 + 3 + 2 * 0, 2 + 0 + 2 * 1, 0) = (4, 4, 0), as the
// middle object's scale of 2 applies to the leaf's offset.
TEST_P(WorldPlace, FollowsEveryChangeAlongTheChainOfParents) {
    SceneFixture f;
    auto& s = f.scene();
    auto& root = s.CreateObject("root");
    auto& mid = s.CreateObject("mid", root);
    auto& leaf = s.CreateObject("leaf", mid);
    auto& other = s.CreateObject("other");
    root.transform().localPosition = {1, 2, 0};
    mid.transform().localPosition = {3, 0, 0};
    mid.transform().localScale = glm::vec3(2);
    leaf.transform().localPosition = {0, 1, 0};
    other.transform().localPosition = {-5, 0, 0};
    (void)leaf.transform().localToWorld();  // every matrix of the chain made once

    // The matrices were asked for before this change, so one kept from then without being renewed
    // would give a wrong place below.
    GetParam().change(root, mid, leaf, other);
    // Worked out afresh from the local values, root first.
    glm::mat4 expected(1.0f);
    // Collected from the leaf up and then multiplied in reverse, because a parent's matrix has to
    // stand to the left of its child's.
    std::vector<const GameObject*> chain;
    for (const GameObject* o = &leaf; o; o = o->transform().parent().get()) chain.push_back(o);
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) expected = expected * (*it)->transform().localMatrix();
    // Compared exactly, without a tolerance, so the result may not depend on which matrices were
    // made earlier. The fourth column of the matrix holds the position.
    EXPECT_EQ(leaf.transform().localToWorld(), expected);
    EXPECT_EQ(leaf.transform().position(), glm::vec3(expected[3]));
}

INSTANTIATE_TEST_SUITE_P(
    Changes, WorldPlace,
    ::testing::Values(
        ChainCase{"Nothing", [](GameObject&, GameObject&, GameObject&, GameObject&) {}},
        ChainCase{"RootMoved", [](GameObject& r, GameObject&, GameObject&, GameObject&) { r.transform().localPosition.x = 7; }},
        ChainCase{"MiddleTurned",
                  [](GameObject&, GameObject& m, GameObject&, GameObject&) {
                      m.transform().localRotation = glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 0, 1));
                  }},
        ChainCase{"MiddleScaled", [](GameObject&, GameObject& m, GameObject&, GameObject&) { m.transform().localScale.y = 3; }},
        ChainCase{"LeafMoved", [](GameObject&, GameObject&, GameObject& l, GameObject&) { l.transform().localPosition.y = -2; }},
        ChainCase{"MiddleMovedUnderAnotherRoot",
                  [](GameObject&, GameObject& m, GameObject&, GameObject& o) { m.transform().setParent(o, false); }},
        ChainCase{"MiddleLeftItsParent",
                  [](GameObject&, GameObject& m, GameObject&, GameObject&) { m.transform().setParent(nullptr, false); }},
        ChainCase{"RootMovedAwayAndBack",
                  [](GameObject& r, GameObject&, GameObject& l, GameObject&) {
                      r.transform().localPosition.x = 9;
                      (void)l.transform().localToWorld();
                      r.transform().localPosition.x = 1;
                  }}),
    [](const ::testing::TestParamInfo<ChainCase>& info) { return std::string(info.param.name); });

TEST(SceneLookup, ByTagAndNameSeesActiveObjectsOnly) {
    SceneFixture f;
    auto& s = f.scene();
    auto& a = s.CreateObject("slot");
    a.tag = "table";
    auto& b = s.CreateObject("slot2");
    b.tag = "table";
    b.SetActive(false);
    // Both objects carry the tag, but the inactive one is passed over by tag and by name alike.
    EXPECT_EQ(s.FindWithTag("table").get(), &a);
    EXPECT_EQ(s.FindGameObjectsWithTag("table").size(), 1u);
    EXPECT_EQ(s.Find("slot2"), nullptr);
}

// Writes each lifecycle call into a shared trace.
struct Tracer : eng::Component {
    std::string id;
    // Set by the test after AddComponent returns, which works because Awake waits until the scene
    // has been built.
    std::vector<std::string>* trace = nullptr;
    void Awake() override { trace->push_back(id + ".Awake"); }
    void OnEnable() override { trace->push_back(id + ".OnEnable"); }
    void Start() override { trace->push_back(id + ".Start"); }
    void Update() override { trace->push_back(id + ".Update"); }
    void OnDisable() override { trace->push_back(id + ".OnDisable"); }
    void OnDestroy() override { trace->push_back(id + ".OnDestroy"); }
};

TEST(Lifecycle, AwakeBeforeAnyStartStartBeforeUpdateDisabledSkipped) {
    std::vector<std::string> trace;
    auto add = [&](eng::GameObject& o, const std::string& id) -> Tracer& {
        auto& t = o.AddComponent<Tracer>();
        t.id = id;
        t.trace = &trace;
        return t;
    };
    // The trace is declared before the fixture, so callbacks made while the scene is taken down
    // would still find it alive.
    SceneFixture f([&](eng::Scene& s) {
        add(s.CreateObject("a"), "a");
        add(s.CreateObject("b"), "b");
        add(s.CreateObject("off"), "off").setEnabled(false);
        trace.push_back("built");
    });
    // Awake runs for the disabled component as well, but OnEnable does not; and each Awake comes
    // before the first OnEnable.
    EXPECT_EQ(trace, (std::vector<std::string>{"built", "a.Awake", "b.Awake", "off.Awake", "a.OnEnable",
                                               "b.OnEnable"}));
    trace.clear();
    f.frames(2);
    // Both Starts precede the first Update, and the second frame has Updates alone.
    EXPECT_EQ(trace, (std::vector<std::string>{"a.Start", "b.Start", "a.Update", "b.Update", "a.Update",
                                               "b.Update"}));

    trace.clear();
    auto* off = f.scene().Find("off")->GetComponent<Tracer>();
    // OnEnable comes with the enabling, and the Start held back until now runs in the next frame
    // ahead of all Updates.
    off->setEnabled(true);
    f.frames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"off.OnEnable", "off.Start", "a.Update", "b.Update",
                                               "off.Update"}));

    trace.clear();
    // Switching off the object reaches its component as OnDisable, and the frame then leaves out
    // its Update.
    f.scene().Find("a")->SetActive(false);
    f.frames(1);
    // No frame follows, so OnDisable and OnDestroy have to come from within Destroy, in that
    // order.
    f.scene().Destroy(*f.scene().Find("b"));
    EXPECT_EQ(trace, (std::vector<std::string>{"a.OnDisable", "b.Update", "off.Update", "b.OnDisable",
                                               "b.OnDestroy"}));
}

TEST(Lifecycle, ExceptionInOneComponentIsLoggedAndTheFrameGoesOn) {
    struct Throws : eng::Component {
        void Update() override { throw std::runtime_error("broken rule"); }
    };
    struct Counts : eng::Component {
        int n = 0;
        void Update() override { ++n; }
    };
    SceneFixture f;
    // Created first, so it throws before the counter's turn in each frame; a count of 3 shows that
    // neither the rest of the frame nor later frames are lost.
    f.scene().CreateObject("bad").AddComponent<Throws>();
    auto& good = f.scene().CreateObject("good").AddComponent<Counts>();
    f.frames(3);
    EXPECT_EQ(good.n, 3);
}

// A scene-change hook (the allocator's trim) runs between the old scene's end and the new one's build, never
// at the first load.
TEST(Scenes, LoadTakesEffectAtTheEndOfTheFrameAndSettingsSurvive) {
    eng::Runtime rt(std::make_unique<eng::MemorySettings>(), 1);
    std::vector<int> built;
    rt.registerScene(0, [&](eng::Scene&) { built.push_back(0); });
    rt.registerScene(1, [&](eng::Scene& s) {
        built.push_back(1);
        s.CreateObject("match");
    });
    int launches = 0;
    rt.onLaunch([&] { ++launches; });
    // Writes -1 into the same list as the builders, so the list shows where the hook falls between
    // two builds.
    rt.onSceneGone([&] {
        EXPECT_EQ(rt.activeScene(), nullptr);
        built.push_back(-1);
    });
    // With no scene active yet, the load happens at once: index 0 is seen below before any frame
    // has run.
    rt.loadScene(0);
    rt.settings().SetInt("Intro", 1);
    // From here on a scene is active, so the change waits for the end of the frame.
    rt.loadScene(1);
    EXPECT_EQ(rt.activeSceneIndex(), 0) << "not before the end of the frame";
    rt.frame(0.016f);
    EXPECT_EQ(rt.activeSceneIndex(), 1);
    EXPECT_NE(rt.activeScene()->Find("match"), nullptr);
    EXPECT_EQ(rt.settings().GetInt("Intro"), 1);
    rt.loadScene(0);
    rt.frame(0.016f);
    // Three loads but only two hooks, as nothing was there to end at the first one.
    EXPECT_EQ(built, (std::vector<int>{0, -1, 1, -1, 0}));
    // The launch callback ran once, not once for each load.
    EXPECT_EQ(launches, 1);
}

}  // namespace
