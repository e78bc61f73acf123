/*
 * Loads locale lists and text tables from scratch folders or straight from memory, then checks
 * which text a key gives under the selected locale. A key with no usable text comes back as
 * itself, so a gap shows on screen instead of failing. The later tests cover choosing a locale
 * from the device's languages, plural categories by language, and filling placeholders. After
 * loading, the first locale of the list is the selected one until select() changes it.
 */
#include "temp_dir.h"

#include "engine/core/content_limits.h"
#include "engine/core/log.h"
#include "engine/services/localization.h"

#include <fstream>
#include <limits>

using namespace eng;

namespace {

void write(const std::filesystem::path& file, const std::string& text) { std::ofstream(file) << text; }

TEST(Localization, LoadsLocalesInOrderWithTheirTables) {
    TempDir dir;
    write(dir.path / "locales.json", R"([{"code": "ru", "name": "Русский"}, {"code": "en", "name": "English"}])");
    write(dir.path / "ru.json", R"({"level": "1 уровень", "odd": 3})");
    write(dir.path / "en.json", R"({"level": "Level 1"})");
    Localization loc;
    int changes = 0;
    loc.changed.subscribe([&] { ++changes; });
    EXPECT_TRUE(loc.load(dir.path));
    ASSERT_EQ(loc.availableLocales().size(), 2u);
    EXPECT_EQ(loc.availableLocales()[0].name, "Русский");
    EXPECT_EQ(loc.text("level"), "1 уровень");
    EXPECT_EQ(loc.text("odd"), "odd") << "a value that is not a text is skipped; the key shows instead";

    EXPECT_TRUE(loc.select(1));
    EXPECT_EQ(loc.text("level"), "Level 1");
    EXPECT_EQ(loc.text("missing"), "missing");
    EXPECT_TRUE(loc.has("level", "ru"));
    EXPECT_FALSE(loc.has("odd", "ru"));

    // The count so far is the baseline, so the test does not depend on how often loading or a
    // valid select() notifies; it asks only that a refused index changes nothing and notifies
    // nobody.
    int before = changes;
    EXPECT_FALSE(loc.select(2));
    EXPECT_FALSE(loc.select(-1));
    EXPECT_EQ(loc.selectedIndex(), 1);
    EXPECT_EQ(changes, before);
}

TEST(Localization, BrokenFilesAreLoggedAndLeaveWhatLoaded) {
    TempDir dir;
    // The list may also be an object with a "locales" array, not just a bare array. The entry
    // without a code is dropped, while "de" stays listed although its table cannot be read, which
    // makes two locales and a load() that returns false.
    write(dir.path / "locales.json", R"({"locales": [{"code": "en"}, {"name": "no code"}, {"code": "de"}]})");
    write(dir.path / "en.json", R"({"play": "Play"})");
    write(dir.path / "de.json", "{ not json");
    Localization loc;
    log::clearCapture();
    EXPECT_FALSE(loc.load(dir.path));
    ASSERT_EQ(loc.availableLocales().size(), 2u);
    EXPECT_EQ(loc.availableLocales()[0].name, "en") << "a locale without a name shows its code";
    EXPECT_EQ(loc.text("play"), "Play");
    EXPECT_TRUE(log::wasLogged(log::Level::Error, "Cannot read " + (dir.path / "de.json").string() + ": it is not valid JSON"));

    Localization none;
    EXPECT_FALSE(none.load(dir.path / "absent"));
    EXPECT_TRUE(none.availableLocales().empty());
    EXPECT_FALSE(none.select(0));
    EXPECT_EQ(none.text("play"), "play");
}

// A locale code names a file: only letters and one hyphen may come through it, so no code reads a file
// outside the content's locale folder. An overlong text is cut short, with an error.
TEST(Localization, HostileCodesAreSkippedAndLongTextsCut) {
    TempDir dir;
    std::filesystem::create_directories(dir.path / "locale");
    // Placed one level above the locale folder, exactly where the code "../secret" would lead if
    // it were joined to the path, so a leak would show as the text "outside".
    write(dir.path / "secret.json", R"({"play": "outside"})");
    const std::vector<std::string> refused = {"../secret", "../../etc/passwd", "en/../../secret", "en-US-x",
                                              "e n", "en_", "-en", "en-", "abcdefghi", "\u0440\u0443"};
    std::string list = R"([{"code": "en"}, {"code": "pt-BR"})";
    for (const auto& code : refused) list += R"(, {"code": ")" + code + "\"}";
    write(dir.path / "locale" / "locales.json", list + "]");
    // 1 << 20 is 1048576 characters, a text long enough to be cut down to kTextBytes.
    write(dir.path / "locale" / "en.json", R"({"play": "Play", "long": ")" + std::string(1 << 20, 'a') + "\"}");
    write(dir.path / "locale" / "pt-BR.json", R"({"play": "Jogar"})");
    Localization loc;
    log::clearCapture();
    loc.load(dir.path / "locale");
    ASSERT_EQ(loc.availableLocales().size(), 2u);
    EXPECT_EQ(loc.availableLocales()[1].code, "pt-BR");
    for (int i = 0; i < 2; ++i) {
        loc.select(i);
        EXPECT_NE(loc.text("play"), "outside");
    }
    // The loop above ends on pt-BR, which has no "long" text, so English has to be selected again.
    loc.select(0);
    EXPECT_EQ(loc.text("long").size(), limits::kTextBytes);
    int errors = 0;
    for (auto& l : log::captured()) errors += l.level == log::Level::Error;
    // Ten refused codes and one overlong text make eleven errors, so each problem is reported once
    // and the accepted codes add none.
    EXPECT_EQ(errors, int(refused.size()) + 1) << "each refused code and the long text named";
    for (const auto& code : refused) EXPECT_FALSE(isLocaleCode(code)) << code;
    // Each part may have up to eight letters: "abcdefgh" passes, and nine letters fail both alone
    // and after the hyphen.
    for (const char* code : {"en", "pt-BR", "abcdefgh", "zh-abcdefgh"}) EXPECT_TRUE(isLocaleCode(code)) << code;
    for (const char* code : {"zh-abcdefghi", "", "-", "en--US", "en.json"}) EXPECT_FALSE(isLocaleCode(code)) << code;
}

}  // namespace

namespace {

TEST(Localization, TheDevicesFirstLanguageTheGameHasIsPreferredElseEnglish) {
    Localization loc;
    loc.setTables({{"de", "Deutsch"}, {"en", "English"}, {"ru", "Русский"}}, {});
    struct Case {
        std::vector<std::string> languages;
        // The device's order decides, not the game's: for fr-FR, de-AT, ru the first match is
        // German, index 0, though Russian is there too. Region and encoding are ignored, as is
        // letter case, and an empty entry is passed over. When nothing matches, English is taken,
        // index 1.
        int index;
    } cases[] = {
        {{"ru-RU", "en-US"}, 2}, {{"ru_RU"}, 2},       {{"RU"}, 2},         {{"fr-FR", "de-AT", "ru"}, 0},
        {{"fr", "ja"}, 1},       {{}, 1},              {{"C"}, 1},          {{"en-GB", "ru"}, 1},
        {{"", "ru"}, 2},         {{"ru.UTF-8"}, 2},
    };
    for (const Case& c : cases) {
        std::string written;
        for (const auto& l : c.languages) written += l + " ";
        EXPECT_EQ(loc.preferredIndex(c.languages), c.index) << written;
    }
    Localization noEnglish;
    noEnglish.setTables({{"de", "Deutsch"}, {"ru", "Русский"}}, {});
    EXPECT_EQ(noEnglish.preferredIndex({"fr"}), 0) << "without English the first locale";
}

}  // namespace

TEST(Plurals, EachLanguageCountsByItsOwnRule) {
    struct Case {
        const char* code;
        long long n;
        const char* category;
    };
    // Russian goes by the last digits: 21 and 101 count as one, 22 and 104 as few, but 11, 12, 14,
    // 111 and 112 are many. The sign is ignored. The smallest long long has no positive
    // counterpart in its type, so simply negating it would overflow; it ends in 08 and is many.
    // The unknown code "xx" gives one and other, like English.
    const Case cases[] = {
        {"ru", 1, "one"},    {"ru", 21, "one"},   {"ru", 101, "one"},  {"ru", -1, "one"},   {"ru", 2, "few"},
        {"ru", 4, "few"},    {"ru", 22, "few"},   {"ru", 104, "few"},  {"ru", 0, "many"},   {"ru", 5, "many"},
        {"ru", 11, "many"},  {"ru", 12, "many"},  {"ru", 14, "many"},  {"ru", 111, "many"}, {"ru", 112, "many"},
        {"ru", 25, "many"},  {"ru-RU", 3, "few"}, {"en", 1, "one"},    {"en", 0, "other"},  {"en", 2, "other"},
        {"en", 21, "other"}, {"en", -1, "one"},   {"xx", 1, "one"},    {"xx", 5, "other"},
        {"ru", std::numeric_limits<long long>::min(), "many"},
    };
    for (const auto& c : cases) EXPECT_EQ(pluralCategory(c.code, c.n), c.category) << c.code << " " << c.n;
    EXPECT_EQ(pluralCategories("ru"), (std::vector<std::string>{"one", "few", "many"}));
    EXPECT_EQ(pluralCategories("en"), (std::vector<std::string>{"one", "other"}));
}

TEST(Plurals, CountedAndFilledTextsComeFromTheSelectedTable) {
    Localization loc;
    loc.setTables({{"ru", "Русский"}, {"en", "English"}},
                  {{"ru",
                    {{"wins.one", "{n} победа"},
                     {"wins.few", "{n} победы"},
                     {"wins.many", "{n} побед"},
                     {"level", "{n} уровень"},
                     {"half.one", "{n} раз"},
                     {"half.other", "{n} раза"}}},
                   {"en", {{"wins.one", "{n} win"}, {"wins.other", "{n} wins"}, {"level", "Level {n}"}}}});
    EXPECT_EQ(loc.plural("wins", 1), "1 победа");
    EXPECT_EQ(loc.plural("wins", 3), "3 победы");
    EXPECT_EQ(loc.plural("wins", 11), "11 побед");
    // 5 is "many" in Russian, and this key has only one and other.
    EXPECT_EQ(loc.plural("half", 5), "5 раза") << "a missing category falls back to other";
    EXPECT_EQ(loc.plural("missing", 5), "missing");
    EXPECT_EQ(loc.text("level", {{"{n}", "2"}}), "2 уровень");
    ASSERT_TRUE(loc.select(1));
    EXPECT_EQ(loc.plural("wins", 1), "1 win");
    EXPECT_EQ(loc.plural("wins", 0), "0 wins");
    // The Russian table does have "half.one", so this also shows that a text is not borrowed from
    // another locale.
    EXPECT_EQ(loc.plural("half", 1), "half") << "no category of this table: the key shows";
    EXPECT_EQ(loc.text("level", {{"{n}", "2"}}), "Level 2");
    // Filling is a single pass over the template: both {n} are replaced, the {n} inside the
    // inserted value stays, and {m}, which has no value, is left as written.
    EXPECT_EQ(fillTemplate("{n} of {n}, {m}", {{"{n}", "{n}{n}"}}), "{n}{n} of {n}{n}, {m}")
        << "a value holding its own stand-in is not filled again";
}
