// The tutorial's pulse, dark layer with its window, each panel's focus, and the person-card pointer.
#include "engine/core/runtime.h"
#include "engine/headless/headless_platform.h"
#include "engine/input/pointer_events.h"
#include "engine/ui/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "game/cards/person_card.h"
#include "game/match/game_manager.h"
#include "game/onboarding/find_person_card_for_mask.h"
#include "game/onboarding/mask_setter.h"
#include "game/onboarding/ripple_animation.h"
#include "game/onboarding/start_tutorial.h"
#include "game/onboarding/tutorial_focus.h"
#include "game/onboarding/unmasked_image.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// The four channels differ from one another and from white's 1, so a swapped or unblended channel
// shows in a comparison. The alpha of 0 means a glow left at this colour is invisible.
constexpr eng::Color kHide{0.2f, 0.4f, 0.6f, 0.0f};

// A headless engine for one test. The platform holds on to the runtime, so the runtime must be
// declared first: members are built in this order and destroyed in reverse.
struct Stage {
    eng::Runtime runtime{std::make_unique<eng::MemorySettings>(), 3};
    eng::HeadlessPlatform platform{runtime};

    // Registers the builder as scene 1 and loads it at once, so pointers the builder stores in a
    // fixture can be used when this returns. The objects belong to the scene; those pointers are
    // good while it stays loaded.
    eng::Scene& load(std::function<void(eng::Scene&)> build) {
        runtime.registerScene(1, std::move(build));
        runtime.loadScene(1);
        return *runtime.activeScene();
    }
    eng::Scene& scene() { return *runtime.activeScene(); }
};

// Compares blended colours within 1e-4, since they come out of float arithmetic on an accumulated
// clock. Tests that need the hide colour exactly use EXPECT_EQ instead.
void expectColor(eng::Color got, eng::Color want) {
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(got[i], want[i], 1e-4) << "channel " << i;
}

TEST(RipplePulse, WhiteAtEvenAndHideColourAtOddMultiplesOfTheRippleTime) {
    // The midpoint between white and the hide colour: (0.6, 0.7, 0.8, 0.5).
    const eng::Color half = (eng::kWhite + kHide) * 0.5f;
    struct Case {
        double seconds;
        float rippleTime;
        eng::Color expected;
    } cases[] = {
        {0.0, 1.0f, eng::kWhite}, {1.0, 1.0f, kHide},  {2.0, 1.0f, eng::kWhite}, {3.0, 1.0f, kHide},
        {0.5, 1.0f, half},        {1.5, 1.0f, half},   {4.0, 2.0f, eng::kWhite}, {6.0, 2.0f, kHide},
        {7.0, 2.0f, half},        {101.0, 1.0f, kHide}, {0.5, 0.0f, eng::kWhite},
    };
    // The phase is seconds divided by ripple time: 6 s at 2 s gives 3, odd, so the hide colour; 7
    // s at 2 s gives 3.5, so the midpoint. A ripple time of 0 has no phase and must give white
    // rather than a division by zero.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.seconds << " s, ripple " << c.rippleTime);
        expectColor(game::rippleColor(kHide, c.seconds, c.rippleTime), c.expected);
    }
}

// A pulse and two glows it may paint.
struct RipplePulseOnTwoGlows : ::testing::Test {
    Stage s;
    game::RippleAnimation* ripple = nullptr;
    eng::Image* glow = nullptr;
    eng::Image* other = nullptr;
    RipplePulseOnTwoGlows() {
        // The pulse sits on an object of its own, apart from both images, so one component can
        // paint either glow or both at the same time.
        s.load([&](eng::Scene& scene) {
            ripple = &scene.CreateObject("ripple").AddComponent<game::RippleAnimation>();
            ripple->hideColor = kHide;
            glow = &scene.CreateObject("glow").AddComponent<eng::Image>();
            other = &scene.CreateObject("glow2").AddComponent<eng::Image>();
        });
    }
};

TEST_F(RipplePulseOnTwoGlows, FollowsTheGameClockAndStopsAtExactlyTheHideColour) {
    s.platform.frames(30, 0.05f);  // 1.5 s: the phase does not restart with the pulse
    // StartCoroutine runs the routine up to its first wait, so the glow is already painted before
    // another frame passes. At 1.5 s on the game clock that is the midpoint; a phase counted from
    // the pulse's own start would give white.
    ripple->StartCoroutine(ripple->AnimateImage(glow, 1.0f));
    expectColor(glow->color, (eng::kWhite + kHide) * 0.5f);
    ripple->StartCoroutine(ripple->AnimateImage(other, 1.0f));
    s.platform.frames(10, 0.05f);  // 2.0 s
    expectColor(glow->color, eng::kWhite);
    expectColor(ripple->lerpedColor, eng::kWhite);

    // One stop has to end both running pulses. The frame after it gives the routines their turn to
    // leave the hide colour behind, and equality is exact because a nearly transparent glow would
    // still be a leftover.
    ripple->StopAinamation();
    s.platform.frames(1, 0.05f);
    EXPECT_EQ(glow->color, kHide);
    EXPECT_EQ(other->color, kHide);
    EXPECT_EQ(ripple->lerpedColor, kHide);
    // Painting the glow by hand tells a finished routine from one that keeps writing the hide
    // colour: the latter would overwrite the white within the next five frames.
    glow->color = eng::kWhite;
    s.platform.frames(5, 0.05f);
    EXPECT_EQ(glow->color, eng::kWhite) << "a stopped pulse no longer paints";
}

// A panel closing stops its pulse as the next panel's starts in the same frame: the first glow ends at the
// hide colour instead of pulsing on under the dark layer.
TEST_F(RipplePulseOnTwoGlows, AStopFollowedAtOnceByANewPulseStillEndsTheOldOne) {
    ripple->StartCoroutine(ripple->AnimateImage(glow, 1.0f));
    s.platform.frames(10, 0.05f);
    ripple->StopAinamation();
    // No frame runs between the stop and this start. A stop kept as a simple flag that a new pulse
    // clears would be lost here, and the first routine would carry on.
    ripple->StartCoroutine(ripple->AnimateImage(other, 1.0f));
    // Thirty frames of 0.05 s carry the clock from 0.5 s to 2.0 s, through a whole range of
    // colours, so an old pulse still running could not pass by sitting at the hide colour.
    for (int i = 0; i < 30; ++i) {
        s.platform.frames(1, 0.05f);
        EXPECT_EQ(glow->color, kHide) << "frame " << i << ": the stopped glow pulses on";
    }
    // The clock stands at 2.0 s, an even multiple of the ripple time, where a live pulse is white.
    // At 1.0 s or 3.0 s a working pulse would equal the hide colour and this check would fail.
    EXPECT_NE(other->color, kHide) << "the new glow pulses";
}

// A canvas with a card, and over it the mask whose first child is the dark layer.
struct MaskedScreen : ::testing::Test {
    Stage s;
    game::MaskSetter* mask = nullptr;
    game::UnmaskedImage* layer = nullptr;
    eng::GameObject* canvasObject = nullptr;
    eng::GameObject* cardObject = nullptr;
    int cardDowns = 0;
    int layerDowns = 0;

    // Counts presses into an int of the fixture. The pointer must be set before the first press,
    // as the handler dereferences it unchecked.
    struct Counter : eng::Component, eng::IPointerDownHandler {
        int* count = nullptr;
        void OnPointerDown(eng::PointerEventData&) override { ++*count; }
    };

    void SetUp() override {
        s.load([&](eng::Scene& scene) {
            scene.CreateObject("Main Camera").AddComponent<eng::Camera>();
            canvasObject = &scene.CreateObject("canvas");
            canvasObject->AddComponent<eng::RectTransform>();
            canvasObject->AddComponent<eng::Canvas>();
            // The card is created before the mask under the same canvas, so the mask's dark layer
            // is drawn later and is asked for the finger first.
            cardObject = &scene.CreateObject("card", *canvasObject);
            cardObject->AddComponent<eng::RectTransform>().setSize({200, 300});
            cardObject->AddComponent<eng::Image>();
            cardObject->AddComponent<Counter>().count = &cardDowns;
            auto& maskObject = scene.CreateObject("mask", *canvasObject);
            // The window is 40 units wider and taller than the 200 by 300 card, so centred on the
            // card it leaves 20 units free on each side.
            maskObject.AddComponent<eng::RectTransform>().setSize({240, 340});
            mask = &maskObject.AddComponent<game::MaskSetter>();
            auto& layerObject = scene.CreateObject("dark", maskObject);
            // Far too small on purpose of the test: full coverage of the screen can then come from
            // the components alone, not from this set-up.
            layerObject.AddComponent<eng::RectTransform>().setSize({10, 10});
            layer = &layerObject.AddComponent<game::UnmaskedImage>();
            layer->color = {0, 0, 0, 0.7f};
            layerObject.AddComponent<Counter>().count = &layerDowns;
        });
        s.platform.frames(1);
    }

    // Taps the screen at a world point; true when the card got the press.
    bool tapReachesCard(glm::vec3 world) {
        // Compares with the count before the tap, so one test can tap several times. The count is
        // read after two frames, once the press and release have been processed.
        const int before = cardDowns;
        s.platform.touches.down(s.platform.screenOf(world));
        s.platform.touches.up();
        s.platform.frames(2);
        return cardDowns > before;
    }
};

TEST_F(MaskedScreen, TheLayerCoversTheScreenAndStaysPutWhileTheWindowMoves) {
    const glm::vec2 screen = s.platform.screen.size;
    const glm::vec2 canvas = canvasObject->GetComponent<eng::Canvas>()->size();
    const glm::vec2 covered = layer->rectTransform()->rect().size();
    // Both sizes are checked because canvas units and screen pixels need not agree; the layer has
    // to reach past the larger of the two on each axis.
    EXPECT_GE(covered.x, std::max(screen.x, canvas.x));
    EXPECT_GE(covered.y, std::max(screen.y, canvas.y));

    const glm::vec3 canvasAt = canvasObject->transform().position();
    // The layer is the mask's child and would be carried along by the move. setpos has to put it
    // back over the canvas, or one side of the screen would lose its darkness.
    mask->setpos(canvasAt + glm::vec3(1.5f, -2.0f, 0.0f));
    EXPECT_TRUE(eng::nearlyEqual(mask->transform().position(), canvasAt + glm::vec3(1.5f, -2.0f, 0.0f)));
    EXPECT_TRUE(eng::nearlyEqual(layer->transform().position(), canvasAt));
    EXPECT_EQ(mask->maskImage->rect().size(), glm::vec2(240, 340)) << "no size given: the window keeps its size";

    // A size passed along resizes the window as well, and the new size must not shift or shrink
    // the layer's place either.
    mask->setpos(canvasAt, glm::vec2(500, 120));
    EXPECT_EQ(mask->maskImage->rect().size(), glm::vec2(500, 120));
    EXPECT_TRUE(eng::nearlyEqual(layer->transform().position(), canvasAt));
}

TEST_F(MaskedScreen, TheWindowIsLeftUndrawnAndLetsTheFingerThrough) {
    EXPECT_EQ(layer->cutout.get(), mask->maskImage.get()) << "the layer is cut where the mask lies";
    // The material handed to the renderer draws where the stencil differs from the reference,
    // which leaves the window blank. The test asks twice to see that each request gets its own
    // object.
    auto first = layer->materialForRendering();
    auto second = layer->materialForRendering();
    EXPECT_EQ(first->GetInt("_StencilComp"), eng::kStencilNotEqual);
    EXPECT_NE(first.get(), second.get()) << "a new copy for every request";
    layer->material = std::make_shared<eng::Material>();
    // Sets the opposite comparison on the source material, plus a stencil value to be kept. The
    // copy must override the first, carry over the second, and write nothing back, since other
    // images may share the source.
    layer->material->SetInt("_StencilComp", eng::kStencilAlways);
    layer->material->SetInt("_Stencil", 1);
    auto copy = layer->materialForRendering();
    EXPECT_EQ(copy->GetInt("_StencilComp"), eng::kStencilNotEqual);
    EXPECT_EQ(copy->GetInt("_Stencil"), 1);
    EXPECT_EQ(layer->material->GetInt("_StencilComp"), eng::kStencilAlways) << "the shared material is untouched";

    const glm::vec3 card = cardObject->transform().position();
    // Drawing and touch are separate matters: the stencil hides pixels, while this checks that the
    // layer also declines presses inside the window.
    mask->setpos(card);
    EXPECT_TRUE(tapReachesCard(card)) << "inside the window the card takes the finger";
    mask->setpos(card + glm::vec3(3.0f, 3.0f, 0.0f));
    EXPECT_FALSE(tapReachesCard(card)) << "outside the window the dark layer takes it";
    // Shows that the press outside the window landed on the layer, and was not simply lost.
    EXPECT_GT(layerDowns, 0);
}

// A panel about two elements of the match canvas, over which the tutorial canvas lays its dark layer.
struct PanelFocus : ::testing::Test {
    Stage s;
    eng::GameObject* mask = nullptr;
    eng::GameObject* panel = nullptr;
    eng::RectTransform* glow = nullptr;
    game::TutorialFocus* focus = nullptr;
    eng::RectTransform* left = nullptr;
    eng::RectTransform* right = nullptr;

    void SetUp() override {
        s.load([&](eng::Scene& scene) {
            scene.CreateObject("Main Camera").AddComponent<eng::Camera>();
            auto& match = scene.CreateObject("match");
            match.AddComponent<eng::RectTransform>();
            match.AddComponent<eng::Canvas>();
            // Makes a child of the match canvas from its centre position and size, both in canvas
            // units.
            auto element = [&](const char* name, glm::vec2 at, glm::vec2 size) {
                auto& rect = scene.CreateObject(name, match).AddComponent<eng::RectTransform>();
                rect.setSize(size);
                rect.setAnchoredPosition(at);
                return &rect;
            };
            left = element("left", {-200, 100}, {100, 50});
            right = element("right", {300, -100}, {60, 40});
            auto& tutorial = scene.CreateObject("tutorial");
            tutorial.AddComponent<eng::RectTransform>();
            // Places this canvas above the match canvas, as the dark layer must cover the elements
            // it frames.
            tutorial.AddComponent<eng::Canvas>().sortingOrder = 10;
            mask = &scene.CreateObject("mask", tutorial);
            mask->AddComponent<eng::RectTransform>().setSize({10, 10});
            auto& dark = scene.CreateObject("dark", *mask);
            dark.AddComponent<eng::RectTransform>();
            dark.AddComponent<game::UnmaskedImage>();
            auto& setter = mask->AddComponent<game::MaskSetter>();
            // The mask starts hidden, so a test that finds it active knows the panel switched it
            // on.
            mask->SetActive(false);
            glow = &scene.CreateObject("glow", tutorial).AddComponent<eng::RectTransform>();
            panel = &scene.CreateObject("panel", tutorial);
            // Switched off before the focus is added, so nothing reacts to the panel being shown
            // until a test shows it. By then the mask, framed elements, glow and margin below are
            // all set.
            panel->SetActive(false);
            focus = &panel->AddComponent<game::TutorialFocus>();
            focus->mask = setter;
            focus->framed = {*left, *right};
            focus->glow = *glow;
            focus->margin = 20;
        });
        s.platform.frames(1);
    }
    game::MaskSetter& setter() { return *mask->GetComponent<game::MaskSetter>(); }
};

TEST_F(PanelFocus, ThePanelBringsTheDarkLayerWithItsWindowAndGlowOverWhatItTalksAbout) {
    panel->SetActive(true);
    ASSERT_TRUE(mask->activeSelf());
    // The elements span canvas units -250..330 across and -120..125 up; the window adds the margin.
    const auto window = setter().maskImage;
    // The elements' bounds are 580 by 245, from 330 + 250 and 125 + 120. The margin of 20 goes on
    // both sides, giving 620 by 285.
    EXPECT_EQ(window->rect().size(), glm::vec2(620, 285));
    // The size alone would also fit a misplaced window, so each corner of both elements is tested
    // against it.
    for (auto* framed : {left, right})
        for (const glm::vec3& corner : framed->worldCorners()) EXPECT_TRUE(window->containsWorldPoint(corner));
    EXPECT_TRUE(eng::nearlyEqual(glow->transform().position(), mask->transform().position()));
    EXPECT_EQ(glow->rect().size(), window->rect().size());
    const auto* layer = mask->transform().child(0)->GetComponent<game::UnmaskedImage>();
    EXPECT_EQ(layer->cutout.get(), window.get());
    // The window's centre lies at (40, 2.5) in canvas units, off the canvas's own centre, so a
    // layer that merely followed its parent would fail here.
    EXPECT_TRUE(eng::nearlyEqual(layer->transform().position(), mask->transform().parent()->transform().position()))
        << "the layer stays where the canvas is";

    panel->SetActive(false);
    EXPECT_FALSE(mask->activeSelf());
}

TEST_F(PanelFocus, WithNothingShownToFrameTheWholeScreenIsDark) {
    // Elements that are inactive do not count towards the bounds, although they are still in the
    // framed list.
    left->gameObject().SetActive(false);
    right->gameObject().SetActive(false);
    panel->SetActive(true);
    EXPECT_TRUE(mask->activeSelf());
    // The size is exactly zero: with nothing to frame the margin is left out too, or a 40 by 40
    // hole would remain.
    EXPECT_EQ(setter().maskImage->rect().size(), glm::vec2(0.0f));
}

// The player's hand of six slots under a hand parent, a lift parent, and the arrow.
struct PersonPointer : ::testing::Test {
    Stage s;
    game::gameManager* m = nullptr;
    game::StartTutorial* t = nullptr;
    game::FindPersonCardForMask* finder = nullptr;
    eng::GameObject* panel = nullptr;
    eng::GameObject* arrow = nullptr;

    void SetUp() override {
        s.load([&](eng::Scene& scene) {
            auto& managerObject = scene.CreateObject("manager");
            m = &managerObject.AddComponent<game::gameManager>();
            // The manager serves here as a holder of the slots and cards; disabled, it does not
            // run a match on this bare scene.
            m->setEnabled(false);
            t = &scene.CreateObject("tutorial").AddComponent<game::StartTutorial>();
            auto& hand = scene.CreateObject("hand");
            t->cardBaseParentTransform = hand;
            t->cardOutParentTransform = scene.CreateObject("out");
            for (size_t i = 0; i < 6; ++i) {
                auto& slot = scene.CreateObject("slot" + std::to_string(i), hand);
                // The slots lie one unit apart from x = -2.5 to 2.5, so slot 3 is at 0.5. Distinct
                // places let the arrow's aim tell them apart.
                slot.transform().localPosition = {float(i) - 2.5f, -3.0f, 0.0f};
                m->Mycards[i] = slot;
                // Each slot starts with an empty reference, so the finder has to pass over slots
                // without a card.
                m->cardsPlayer.emplace_back();
            }
            arrow = &scene.CreateObject("arrow");
            arrow->transform().localPosition = {0.0f, 1.0f, 0.0f};
            panel = &scene.CreateObject("panel5");
            // Inactive before the finder is added, so its search waits until a test has dealt
            // cards and shows the panel.
            panel->SetActive(false);
            finder = &panel->AddComponent<game::FindPersonCardForMask>();
            finder->GameManager = m;
            finder->startTutorial = t;
            finder->animatedArrow = *arrow;
        });
    }

    // Hangs the card under its slot, so it rises with the slot, and enters it at the same index in
    // the hand. The component is disabled, yet the finder must still recognise the card by it.
    void holdPerson(size_t slot) {
        auto& o = s.scene().CreateObject("person", m->Mycards[slot]);
        o.AddComponent<game::personCard>().setEnabled(false);
        m->cardsPlayer[slot] = o;
    }
    // A card without the personCard component, which the finder must leave where it is.
    void holdStat(size_t slot) {
        auto& o = s.scene().CreateObject("stat", m->Mycards[slot]);
        m->cardsPlayer[slot] = o;
    }
    // A slot counts as lifted when it hangs under the parent above the dark layer.
    bool lifted(size_t slot) const { return m->Mycards[slot]->transform().parent() == t->cardOutParentTransform; }
};

TEST_F(PersonPointer, LiftsThePersonCardsSlotAimsTheArrowAndPutsItBack) {
    holdStat(1);
    holdPerson(3);
    const glm::vec3 slotAt = m->Mycards[3]->transform().position();
    panel->SetActive(true);
    EXPECT_TRUE(lifted(3));
    EXPECT_FALSE(lifted(1));
    EXPECT_EQ(finder->personIndex, 3);
    // Just the arrow's x follows the slot, here 0.5; its height of 1 stays as the scene set it.
    EXPECT_TRUE(eng::nearlyEqual(arrow->transform().position(), {slotAt.x, 1.0f, 0.0f}));
    EXPECT_TRUE(eng::nearlyEqual(m->Mycards[3]->transform().position(), slotAt)) << "lifted in place";

    panel->SetActive(false);
    EXPECT_FALSE(lifted(3));
    EXPECT_TRUE(eng::nearlyEqual(m->Mycards[3]->transform().position(), slotAt));
}

TEST_F(PersonPointer, WithoutAPersonCardNothingMovesAndWithTwoBothGoHome) {
    holdStat(0);
    panel->SetActive(true);
    // The arrow keeps its starting place when there is nothing to point at, and closing the panel
    // afterwards must cope with no slot having been lifted.
    EXPECT_TRUE(eng::nearlyEqual(arrow->transform().position(), {0.0f, 1.0f, 0.0f}));
    for (size_t i = 0; i < 6; ++i) EXPECT_FALSE(lifted(i));
    panel->SetActive(false);
    for (size_t i = 0; i < 6; ++i) EXPECT_FALSE(lifted(i));

    holdPerson(2);
    holdPerson(4);
    // Showing the panel again repeats the search, so cards dealt since the last time are found.
    panel->SetActive(true);
    EXPECT_TRUE(lifted(2) && lifted(4));
    // The index keeps the last match, 4. Closing therefore cannot rely on it alone, or slot 2
    // would stay above the dark layer.
    EXPECT_EQ(finder->personIndex, 4);
    panel->SetActive(false);
    EXPECT_FALSE(lifted(2) || lifted(4));
}

}  // namespace
