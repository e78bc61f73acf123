/*
 * Checks how the menu picks and stores a language, and how two layout components fit a panel to
 * the safe area and a picture to its parent. The language tests share a fixture that fills the
 * localization service, provides it to the runtime and then loads a scene with a switcher, so
 * settings must be written before that load. The layout tests build a small scene per case and
 * compare the resulting anchors or sizes with worked values.
 */
#include "game/shell/cover_fit.h"
#include "game/shell/locale_switcher.h"
#include "game/shell/safe_area.h"

#include "engine/services/localization.h"
#include "engine/ui/rect_transform.h"
#include "shell_fixture.h"

#include <gtest/gtest.h>

namespace {

struct Locales : ::testing::Test {
    ShellFixture f;
    std::shared_ptr<eng::Localization> localization = std::make_shared<eng::Localization>();
    game::LocaleSwitcher* switcher = nullptr;

    // Locale codes are made up as l0, l1 and so on. The service gets its list and its own
    // selection before the scene loads, because the switcher starts from what it finds there. An
    // empty list has nothing to select, so that step is skipped.
    void start(int localeCount, int serviceChoice = 0) {
        std::vector<eng::Locale> locales;
        for (int i = 0; i < localeCount; ++i) locales.push_back({"l" + std::to_string(i), "L"});
        localization->setTables(locales, {});
        if (localeCount > 0) localization->select(serviceChoice);
        f.runtime.provide<eng::Localization>(localization);
        f.load([this](eng::Scene& s) { switcher = &s.CreateObject("language").AddComponent<game::LocaleSwitcher>(); });
    }
};

// The platform selected the device's language; the button starts there, so its first press moves on.
TEST_F(Locales, FirstLaunchKeepsTheDevicesLanguageAndTheFirstPressGoesToTheNext) {
    for (int chosen : {0, 1, 2}) {
        SCOPED_TRACE(chosen);
        // The fixture lives through the three passes, and the press in the previous pass stored a
        // choice that would otherwise override the device's language.
        f.settings().DeleteKey("Locale");
        start(3, chosen);
        EXPECT_EQ(localization->selectedIndex(), chosen);
        EXPECT_EQ(switcher->currentLocaleIndex, chosen);
        EXPECT_FALSE(f.settings().HasKey("Locale")) << "the device's language is not a choice of the player's";
        switcher->SwitchLocale(-1);
        EXPECT_EQ(localization->selectedIndex(), (chosen + 1) % 3);
        // The fallback of -1 tells a missing key from a stored 0, which is the right result when
        // the chosen index is 2: (2 + 1) % 3 = 0.
        EXPECT_EQ(f.settings().GetInt("Locale", -1), (chosen + 1) % 3);
    }
}

TEST_F(Locales, TheButtonWrapsAndTheChoiceIsRememberedAtTheNextStart) {
    f.settings().SetInt("Locale", 2);
    // The service starts on 0 here, so ending up on 2 shows that the stored choice wins over it.
    start(3);
    EXPECT_EQ(localization->selectedIndex(), 2);
    switcher->SwitchLocale(-1);
    EXPECT_EQ(switcher->currentLocaleIndex, 0);
    EXPECT_EQ(localization->selectedIndex(), 0);
    EXPECT_EQ(f.settings().GetInt("Locale"), 0);
}

TEST_F(Locales, AnIndexOutsideTheListIsRefusedAndChangesNothing) {
    f.settings().SetInt("Locale", 5);
    start(3, 1);
    // With three locales the valid indices are 0 to 2. The stored 5 is ignored but not
    // overwritten, and the service keeps its own 1. The switcher's index stays at 0, so the two
    // differ in this case.
    EXPECT_EQ(localization->selectedIndex(), 1);
    EXPECT_EQ(switcher->currentLocaleIndex, 0);
    EXPECT_EQ(f.settings().GetInt("Locale"), 5);
    // -1 asks for the next locale; another negative number is an index outside the list.
    switcher->SwitchLocale(-4);
    EXPECT_EQ(switcher->currentLocaleIndex, 0);
    EXPECT_EQ(localization->selectedIndex(), 1);
}

TEST_F(Locales, NoLocalesAtAllIsRefusedToo) {
    start(0);
    // Both the request for the next locale and a plain index must cope with a length of zero.
    switcher->SwitchLocale(-1);
    switcher->SwitchLocale(0);
    EXPECT_EQ(switcher->currentLocaleIndex, 0);
    EXPECT_FALSE(f.settings().HasKey("Locale"));
}

TEST_F(Locales, OneLocaleWrapsOntoItself) {
    start(1);
    switcher->SwitchLocale(-1);
    EXPECT_EQ(f.settings().GetInt("Locale", -1), 0);
}

TEST(SafeArea, AnchorsAreTheSafeAreaAsFractionsOfTheScreen) {
    // Worked from a 1080 by 1920 screen: 96 / 1920 = 0.05 and 1824 / 1920 = 0.95 for the bands at
    // top and bottom, 54 / 1080 = 0.05 and 1026 / 1080 = 0.95 for those at the sides.
    struct Case {
        eng::Rect safe;
        glm::vec2 anchorMin, anchorMax;
    } cases[] = {
        {{{0, 0}, {1080, 1920}}, {0, 0}, {1, 1}},
        {{{0, 96}, {1080, 1824}}, {0, 0.05f}, {1, 0.95f}},
        {{{54, 0}, {1026, 1920}}, {0.05f, 0}, {0.95f, 1}},
    };
    for (const auto& c : cases) {
        ShellFixture f;
        f.screen->size = {1080, 1920};
        f.screen->safeArea = c.safe;
        eng::RectTransform* rect = nullptr;
        f.load([&](eng::Scene& s) {
            auto& panel = s.CreateObject("panel");
            rect = &panel.AddComponent<eng::RectTransform>();
            // With no size of its own the panel is exactly as large as its anchors span, so the
            // component must leave this at zero.
            rect->sizeDelta = {0, 0};
            panel.AddComponent<game::SafeArea>();
        });
        EXPECT_NEAR(rect->anchorMin.x, c.anchorMin.x, 1e-5);
        EXPECT_NEAR(rect->anchorMin.y, c.anchorMin.y, 1e-5);
        EXPECT_NEAR(rect->anchorMax.x, c.anchorMax.x, 1e-5);
        EXPECT_NEAR(rect->anchorMax.y, c.anchorMax.y, 1e-5);
        EXPECT_EQ(rect->sizeDelta, glm::vec2(0, 0));
    }
}

TEST(CoverFit, APageKeepsItsProportionsAndCoversItsParentOnEveryShape) {
    // The larger of the two ratios sets the scale. For 1080 by 2400 that is max(1, 1.25), giving
    // 1350 by 2400; for 1080 by 1440 it is max(1, 0.75), so the picture keeps 1080 by 1920.
    struct Case {
        glm::vec2 parent, expected;
    } cases[] = {
        {{1080, 1920}, {1080, 1920}},  // the shape it was drawn for
        {{1080, 2400}, {1350, 2400}},  // a tall phone: the sides are cut off
        {{1080, 1440}, {1080, 1920}},  // a wide screen: top and bottom are cut off
        {{540, 960}, {540, 960}},
    };
    for (const auto& c : cases) {
        ShellFixture f;
        eng::RectTransform* parent = nullptr;
        eng::RectTransform* picture = nullptr;
        f.load([&](eng::Scene& s) {
            auto& page = s.CreateObject("page");
            parent = &page.AddComponent<eng::RectTransform>();
            parent->sizeDelta = c.parent;
            auto& o = s.CreateObject("picture", eng::Ref<eng::GameObject>(page));
            picture = &o.AddComponent<eng::RectTransform>();
            o.AddComponent<game::CoverFit>().pictureSize = {1080, 1920};
        });
        f.frames(1);
        EXPECT_NEAR(picture->rect().size().x, c.expected.x, 1e-3) << c.parent.y;
        EXPECT_NEAR(picture->rect().size().y, c.expected.y, 1e-3) << c.parent.y;
        parent->sizeDelta = {1080, 2400};  // the screen changes shape later: the picture follows
        f.frames(1);
        EXPECT_NEAR(picture->rect().size().x, 1350, 1e-3);
    }
}

}  // namespace
