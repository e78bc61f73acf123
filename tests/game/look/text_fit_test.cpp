// Every text the match and the menu show fits its box in every language, measured with the game's font.
#include "engine/sdl/fonts.h"
#include "engine/services/localization.h"
#include "engine/ui/text_layout.h"
#include "game/scenes/game_content.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <functional>

namespace game {
namespace {

// A text and the box it is shown in.
struct Shown {
    std::string where;  // "layout/match.json panelExit/title"
    const LayoutNode* box;
    std::string text;
};

class TextFit : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(eng::findFontFile("DejaVu Sans", false)) << "install fonts-dejavu-core";
        auto loaded = loadGameContent(THREEBARS_CONTENT_DIR);
        ASSERT_TRUE(loaded.content) << loaded.error;
        content = std::move(*loaded.content);
        ASSERT_TRUE(texts.load(std::string(THREEBARS_CONTENT_DIR) + "/locale"));
    }
    // The layout text of `node` at its own size (shrinking to the smallest size when it may), in `box`.
    bool fits(const LayoutNode& box, const std::string& text, float scale) {
        eng::Text label;
        label.text = text;
        label.fontSize = label.fontSizeMax = box.text->size;
        label.autoSize = box.text->autoSize;
        label.bold = box.text->bold;
        eng::Rect rect{-box.size * 0.5f, box.size * 0.5f};
        return eng::layoutText(label, rect, metrics, scale).fits;
    }
    const LayoutNode& templatePart(const std::string& templ, const std::string& part) {
        const LayoutNode* t = content.matchLayout.templateNamed(templ);
        const LayoutNode* n = t ? t->find(part) : nullptr;
        EXPECT_TRUE(n && n->text) << templ << "/" << part;
        return *n;
    }
    // Every keyed text of a layout in its own box.
    void layoutTexts(const Layout& layout, const std::string& file, std::vector<Shown>& out, bool warden) {
        std::function<void(const LayoutNode&, const std::string&)> walk = [&](const LayoutNode& n, const std::string& path) {
            const std::string here = path.empty() ? n.name : path + "/" + n.name;
            if (n.text && !n.stretch) {
                const std::string& key = warden && !n.text->keyWarden.empty() ? n.text->keyWarden : n.text->key;
                if (!key.empty()) out.push_back({file + " " + here, &n, texts.text(key)});
                else if (!n.text->value.empty()) out.push_back({file + " " + here, &n, n.text->value});
            }
            for (const auto& c : n.children) walk(c, here);
        };
        for (const auto& c : layout.canvases) walk(c.root, "");
    }

    GameContent content;
    eng::Localization texts;
    eng::Fonts fonts;
    eng::SdlTextMetrics metrics{fonts};
};

// At both text sizes: larger text grows only as far as each box holds it.
TEST_F(TextFit, EveryTextFitsItsBoxInEveryLanguageAtBothTextSizes) {
    const LayoutNode* bubble = content.matchLayout.find("botText");
    const LayoutNode* playerBubble = content.matchLayout.find("playerText");
    ASSERT_TRUE(bubble && bubble->text && playerBubble && playerBubble->text);
    for (size_t locale = 0; locale < texts.availableLocales().size(); ++locale) {
        ASSERT_TRUE(texts.select(int(locale)));
        const std::string code = texts.availableLocales()[locale].code;
        std::vector<Shown> shown;
        for (bool warden : {false, true}) layoutTexts(content.matchLayout, "layout/match.json", shown, warden);
        layoutTexts(content.menu.layout, "layout/menu.json", shown, false);
        layoutTexts(content.menu.panels, "layout/panels.json", shown, false);
        for (const SideCatalogue* side : {&content.match.prisoner, &content.match.warden}) {
            for (const auto& c : side->cards) {
                shown.push_back({"a card's name on its card", &templatePart("card", "name"), texts.text(c.name)});
                for (const LayoutNode* b : {bubble, playerBubble})
                    shown.push_back({"a card's line in a bubble", b, texts.text(c.description)});
            }
            for (const auto& p : side->persons) {
                shown.push_back({"a person's name on its card", &templatePart("personCard", "name"), texts.text(p.name)});
                for (const LayoutNode* b : {bubble, playerBubble})
                    shown.push_back({"a person's line in a bubble", b, texts.text(p.description)});
            }
        }
        for (const auto& e : content.match.events)
            shown.push_back({"an event's rule on its card", &templatePart("eventCard", "text"), texts.text(e.text)});
        shown.push_back({"the level caption", &templatePart("card", "level"), "2" + texts.text("card.level")});
        for (float scale : {1.0f, 1.25f})
            for (const auto& s : shown)
                EXPECT_TRUE(fits(*s.box, s.text, scale)) << "text scale " << scale << ", " << code << ": " << s.where << " (" << s.box->size.x << "x" << s.box->size.y
                                              << ", size " << s.box->text->size << (s.box->text->autoSize ? " or less" : "")
                                              << ") cannot hold \"" << s.text << "\"";
    }
}

// The match shows one speech line or one event rule at a time, so the walk through the scenes sees only a
// few: every one of them, in every language and at both text sizes, keeps 36 px at 1080 px wide in its box
// (a bubble, drawn at the table's size; an event's rule, read on the enlarged copy a touch shows, 1.5 times
// the card's size).
TEST_F(TextFit, EverySpeechLineAndEventRuleKeepsTheFloorInItsBox) {
    constexpr float kFloorPixels = 36.0f, kEnlargedEventCard = 1.5f;
    const LayoutNode* bubble = content.matchLayout.find("botText");
    const LayoutNode* playerBubble = content.matchLayout.find("playerText");
    ASSERT_TRUE(bubble && bubble->text && playerBubble && playerBubble->text);
    const LayoutNode& rule = templatePart("eventCard", "text");
    for (size_t locale = 0; locale < texts.availableLocales().size(); ++locale) {
        ASSERT_TRUE(texts.select(int(locale)));
        const std::string code = texts.availableLocales()[locale].code;
        std::vector<std::pair<const LayoutNode*, std::string>> lines;
        for (const SideCatalogue* side : {&content.match.prisoner, &content.match.warden}) {
            for (const auto& c : side->cards)
                for (const LayoutNode* b : {bubble, playerBubble}) lines.emplace_back(b, c.description);
            for (const auto& p : side->persons)
                for (const LayoutNode* b : {bubble, playerBubble}) lines.emplace_back(b, p.description);
        }
        for (const auto& e : content.match.events) lines.emplace_back(&rule, e.text);
        for (float scale : {1.0f, 1.25f})
            for (const auto& [box, key] : lines) {
                eng::Text label;
                label.text = texts.text(key);
                label.fontSize = label.fontSizeMax = box->text->size;
                label.autoSize = box->text->autoSize;
                label.bold = box->text->bold;
                const eng::Rect rect{-box->size * 0.5f, box->size * 0.5f};
                const float drawn = eng::layoutText(label, rect, metrics, scale).fontSize * (box == &rule ? kEnlargedEventCard : 1.0f);
                EXPECT_GE(drawn, kFloorPixels - 0.5f) << "text scale " << scale << ", " << code << ": " << key << " draws at "
                                                      << drawn << " px in " << box->name << " (" << box->size.x << "x"
                                                      << box->size.y << "): \"" << label.text << "\"";
            }
    }
}

// On the table the event card shows its table face (the card drawn at its own size): every event's rule of
// either side keeps 36 px at 1080 px wide in the face's rule box, in every language and at both text sizes.
TEST_F(TextFit, EveryEventRuleKeepsTheFloorOnTheTableFace) {
    constexpr float kFloorPixels = 36.0f;
    const LayoutNode& rule = templatePart("eventCard", "text");
    ASSERT_TRUE(rule.hand && rule.hand->size && rule.hand->textSize && rule.text) << "the event's rule has no table face";
    const glm::vec2 size = *rule.hand->size;
    for (size_t locale = 0; locale < texts.availableLocales().size(); ++locale) {
        ASSERT_TRUE(texts.select(int(locale)));
        const std::string code = texts.availableLocales()[locale].code;
        for (float scale : {1.0f, 1.25f})
            for (const auto& e : content.match.events) {
                eng::Text label;
                label.text = texts.text(e.text);
                label.fontSize = label.fontSizeMax = *rule.hand->textSize;
                label.autoSize = rule.text->autoSize;
                label.bold = rule.text->bold;
                const eng::TextLayoutResult drawn = eng::layoutText(label, {-size * 0.5f, size * 0.5f}, metrics, scale);
                EXPECT_TRUE(drawn.fits && drawn.fontSize >= kFloorPixels - 0.5f)
                    << "text scale " << scale << ", " << code << ": " << e.text << " draws at " << drawn.fontSize
                    << " px in the table face's rule box (" << size.x << "x" << size.y << "): \"" << label.text << "\"";
            }
    }
}

// On the hand face the values and the level keep their full size with the real font (autoSize would
// otherwise shrink them below what reads on a phone): the widest value a card can show (a doubled, changed
// one with its arrow) and the level in every language.
TEST_F(TextFit, TheHandFacesTextsFitAtTheirOwnSize) {
    const LayoutNode* templ = content.matchLayout.templateNamed("card");
    ASSERT_TRUE(templ);
    auto fitsAtSize = [&](const std::string& part, const std::string& text) {
        const LayoutNode* n = templ->find(part);
        if (!n || !n->hand || !n->hand->textSize || !n->text) return ::testing::AssertionFailure() << part << " has no hand face text";
        eng::Text label;
        label.text = text;
        label.fontSize = *n->hand->textSize;
        label.bold = n->text->bold;
        const glm::vec2 size = n->hand->size.value_or(n->size);
        if (eng::layoutText(label, {-size * 0.5f, size * 0.5f}, metrics).fits) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << part << " (" << size.x << "x" << size.y << ") cannot hold \"" << text
                                             << "\" at size " << label.fontSize;
    };
    for (const char* part : {"hpValue", "respectValue", "publicityValue"})
        for (const char* value : {"-10\u25BC", "10\u25B2", "-5"}) EXPECT_TRUE(fitsAtSize(part, value));
    // A person card's hand face: the widest value a person card of either side has.
    const LayoutNode* person = content.matchLayout.templateNamed("personCard");
    ASSERT_TRUE(person);
    const LayoutNode* value = person->find("value");
    ASSERT_TRUE(value && value->hand && value->hand->textSize && value->text);
    for (const SideCatalogue* side : {&content.match.prisoner, &content.match.warden})
        for (const auto& p : side->persons)
            for (int v : {p.hp, p.respect, p.publicity}) {
                eng::Text label;
                label.text = std::to_string(v);
                label.fontSize = *value->hand->textSize;
                label.bold = value->text->bold;
                const glm::vec2 size = value->hand->size.value_or(value->size);
                EXPECT_TRUE(eng::layoutText(label, {-size * 0.5f, size * 0.5f}, metrics).fits)
                    << "a person card's hand face cannot hold " << v << " at size " << label.fontSize;
            }
    const LayoutNode* level = templ->find("level");
    ASSERT_TRUE(level && level->hand && !level->hand->textKey.empty());
    for (size_t locale = 0; locale < texts.availableLocales().size(); ++locale) {
        ASSERT_TRUE(texts.select(int(locale)));
        EXPECT_TRUE(fitsAtSize("level", eng::fillTemplate(texts.text(level->hand->textKey), {{"{n}", "2"}})));
    }
}

// On the large face (a card on the table, the enlarged copy of a held card: both at 0.8 of the card's size)
// every card's name, every person's name and the level in words keep 36 px at 1080 px wide with the real
// font, in every language and at both text sizes: the longest names take two lines, a hyphenated one breaks
// after its hyphen, and autoSize shrinks none of them below the floor.
TEST_F(TextFit, TheLargeFacesNamesAndLevelsKeepTheFloor) {
    constexpr float kFloorPixels = 36.0f, kLargeFaceScale = 0.8f;
    const LayoutNode& name = templatePart("card", "name");
    const LayoutNode& level = templatePart("card", "level");
    const LayoutNode& personName = templatePart("personCard", "name");
    for (size_t locale = 0; locale < texts.availableLocales().size(); ++locale) {
        ASSERT_TRUE(texts.select(int(locale)));
        const std::string code = texts.availableLocales()[locale].code;
        std::vector<std::pair<const LayoutNode*, std::string>> shown;
        for (const SideCatalogue* side : {&content.match.prisoner, &content.match.warden})
            for (const auto& c : side->cards) shown.emplace_back(&name, texts.text(c.name));
        for (const SideCatalogue* side : {&content.match.prisoner, &content.match.warden})
            for (const auto& p : side->persons) shown.emplace_back(&personName, texts.text(p.name));
        for (const char* n : {"1", "2"}) shown.emplace_back(&level, eng::fillTemplate(texts.text("card.level"), {{"{n}", n}}));
        for (float scale : {1.0f, 1.25f})
            for (const auto& [box, text] : shown) {
                eng::Text label;
                label.text = text;
                label.fontSize = label.fontSizeMax = box->text->size;
                label.autoSize = box->text->autoSize;
                label.bold = box->text->bold;
                const auto laid = eng::layoutText(label, {-box->size * 0.5f, box->size * 0.5f}, metrics, scale);
                EXPECT_TRUE(laid.fits) << code << ": " << box->name << " cannot hold \"" << text << "\"";
                EXPECT_GE(laid.fontSize * kLargeFaceScale, kFloorPixels - 0.5f)
                    << "text scale " << scale << ", " << code << ": \"" << text << "\" draws at "
                    << laid.fontSize * kLargeFaceScale << " px in " << box->name << " (" << box->size.x << "x" << box->size.y << ")";
            }
    }
}

// A panel's title keeps the size it is set at in every language (autoSize would shrink a long one to fit
// beside the close button, smaller than the other titles), and the saved-progress notice holds each of its
// texts, with the longest file name it can name, at the text's own size: at larger text it shrinks no
// further than that.
TEST_F(TextFit, PanelTitlesAndTheSavedProgressNoticeKeepTheirSize) {
    auto laid = [&](const LayoutNode& box, const std::string& text, float scale) {
        eng::Text label;
        label.text = text;
        label.fontSize = label.fontSizeMax = box.text->size;
        label.autoSize = box.text->autoSize;
        label.bold = box.text->bold;
        return eng::layoutText(label, {-box.size * 0.5f, box.size * 0.5f}, metrics, scale);
    };
    std::vector<const LayoutNode*> titles;
    for (const char* name : {"aboutTitle", "policyTitle", "storageNoticeTitle"}) titles.push_back(content.menu.layout.find(name));
    for (const char* name : {"settingsPanelTitle", "statisticsPanelTitle"}) titles.push_back(content.menu.panels.find(name));
    const LayoutNode* noticeText = content.menu.layout.find("storageNoticeText");
    ASSERT_TRUE(noticeText && noticeText->text);
    for (size_t locale = 0; locale < texts.availableLocales().size(); ++locale) {
        ASSERT_TRUE(texts.select(int(locale)));
        const std::string code = texts.availableLocales()[locale].code;
        for (const LayoutNode* title : titles) {
            ASSERT_TRUE(title && title->text);
            const auto drawn = laid(*title, texts.text(title->text->key), 1.0f);
            EXPECT_TRUE(drawn.fits && drawn.fontSize >= title->text->size - 0.5f)
                << code << ": " << title->name << " (" << title->size.x << "x" << title->size.y << ") draws \""
                << texts.text(title->text->key) << "\" at " << drawn.fontSize << " px, not " << title->text->size;
        }
        for (const char* key : {"storage.set_aside", "storage.values_reset", "storage.newer", "storage.unreadable",
                                "storage.not_saving"})
            for (float scale : {1.0f, 1.25f}) {
                const std::string text = eng::fillTemplate(texts.text(key), {{"{file}", "settings.json.broken-1798271669"}});
                const auto drawn = laid(*noticeText, text, scale);
                EXPECT_TRUE(drawn.fits && drawn.fontSize >= noticeText->text->size - 0.5f)
                    << "text scale " << scale << ", " << code << ": " << key << " draws at " << drawn.fontSize
                    << " px in the notice's " << noticeText->size.x << "x" << noticeText->size.y << " box";
            }
    }
}

}  // namespace
}  // namespace game
