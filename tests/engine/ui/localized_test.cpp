/*
 * Checks that a label and a picture bound to the locale are updated by the localization's change
 * event. One object carries both bindings, so switching one off or destroying the object shows
 * which of them still listens.
 */
#include "../headless/headless_fixture.h"

#include "engine/ui/localized.h"
#include "engine/ui/text.h"

#include <gtest/gtest.h>

using namespace eng;

namespace {

TEST(Localized, LabelsAndPicturesFollowTheSelectedLocaleWhileSwitchedOn) {
    HeadlessFixture f;
    ASSERT_TRUE(f.platform.loadContent(THREEBARS_CONTENT_DIR));
    auto& loc = *f.platform.localization;
    ASSERT_GE(loc.availableLocales().size(), 2u);
    // select() takes positions in this list: 0 is English, 1 is Russian.
    loc.setTables({{"en", "English"}, {"ru", "Русский"}}, {{"en", {{"play", "Play"}}}, {"ru", {{"play", "Играть"}}}});

    auto& o = f.element("button", {0, 0}, {200, 80});
    auto& label = o.AddComponent<Text>();
    auto& text = o.AddComponent<LocalizedText>();
    text.key = "play";
    text.refresh();
    auto& picture = o.AddComponent<LocalizedImage>();
    // English has no entry here, so the first refresh takes the fallback picture.
    picture.spriteByLocale = {{"ru", "art/ui/logo_ru.svg"}};
    picture.fallback = "art/ui/logo.svg";
    picture.refresh();
    EXPECT_EQ(label.text, "Play");
    EXPECT_EQ(o.GetComponent<Image>()->sprite, "art/ui/logo.svg");

    loc.select(1);
    EXPECT_EQ(label.text, "Играть");
    EXPECT_EQ(o.GetComponent<Image>()->sprite, "art/ui/logo_ru.svg");

    picture.setEnabled(false);
    // The label's binding is still on and follows back to English, which shows that the switch-off
    // concerns the picture alone.
    loc.select(0);
    EXPECT_EQ(label.text, "Play");
    EXPECT_EQ(o.GetComponent<Image>()->sprite, "art/ui/logo_ru.svg") << "a switched-off binding keeps its picture";

    f.scene().Destroy(o);
    f.frames(1);
    loc.select(1);  // a destroyed binding is not called (the sanitizer build would catch it)
    EXPECT_EQ(loc.changed.subscriberCount(), 0u);
}

}  // namespace
