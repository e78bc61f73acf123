/*
 * Starts the match scene in a test fixture and checks what the player meets first: stage values,
 * the deal, the pictures named ahead and the translated texts. Each test builds its own
 * MatchFixture, sets up whatever the scene must find at its start, loads a scene index and then
 * steps frames until the state it needs is reached. Expected values come mostly from the shipped
 * content and the localization service, so edits to the catalogues seldom need edits here.
 */
#include "../match_fixture.h"

#include "engine/services/localization.h"
#include "engine/services/picture_preload.h"
#include "engine/ui/image.h"
#include "game/resolution/face_sprite_changer.h"
#include "engine/ui/slider.h"

namespace game {
namespace {

// The parameter is the scene index handed to load(); the picture test also uses it to choose which
// face to expect.
class MatchSceneStart : public ::testing::TestWithParam<int> {};

TEST_P(MatchSceneStart, ShowsStageBarsDealsSixPairsAndBringsTheFirstEvent) {
    MatchFixture f({{"Education", 1}, {"played_times", 6}});  // stage 3
    f.load(GetParam());
    f.frames(1);
    auto& m = f.manager();
    EXPECT_EQ(m.sceneIndex(), GetParam());
    const auto& stages = shippedContent()->match.stages;
    // Stages count from one and the arrays from zero, so stage 3 reads index 2.
    EXPECT_FLOAT_EQ(m.hp->value(), stages.hpValues[2]);
    EXPECT_FLOAT_EQ(m.publicity->value(), stages.publicityValues[2]);
    EXPECT_EQ(m.hpText->text, fmt::format("{}", stages.hpValues[2]));

    // An event card alone is not enough: play must also be open. The wait is bounded, and the size
    // assertions below stop the test before the loop can index a short hand.
    f.until([&] { return m.eventCard != nullptr && testState(m).flagPlaying; }, 5.0);
    ASSERT_EQ(m.cardsPlayer.size(), 6u);
    ASSERT_EQ(m.cardsBot.size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        auto* p = m.cardsPlayer[i]->GetComponent<card>();
        auto* b = m.cardsBot[i]->GetComponent<card>();
        ASSERT_TRUE(p && b);
        EXPECT_FALSE(p->type);
        EXPECT_TRUE(b->type);
        EXPECT_TRUE(p->record());
        EXPECT_TRUE(b->record());
    }
    int deals = 0;
    // Each comparison adds 0 or 1. Twelve cards give six "deal" clips, so the sound belongs to a
    // pair, not to a card.
    for (const auto& played : f.platform.audio->played()) deals += played.clip == "deal";
    EXPECT_EQ(deals, 6);

    // Once the flights are over, hand cards rest in their slots at hand scale and show the small picture.
    f.frames(60);
    auto* c = m.cardsPlayer[2]->GetComponent<card>();
    EXPECT_TRUE(eng::nearlyEqual(c->transform().position(), m.Mycards[2]->transform().position()));
    EXPECT_FLOAT_EQ(c->transform().localScale.x, 0.4f);
    EXPECT_FLOAT_EQ(m.cardsBot[2]->transform().localScale.x, 0.3f);
    ASSERT_TRUE(c->record());
    EXPECT_EQ(c->sprite->sprite, c->record()->imgMin);
    EXPECT_FALSE(c->name->gameObject().activeSelf());
}

struct RecordingPreload : eng::PicturePreload {
    // A set drops repeats, so a picture may be named more than once; only whether it was named
    // matters.
    void preload(const std::string& sprite) override { named.insert(sprite); }
    std::set<std::string> named;
};

// A window rasterises ahead what a match shows only later: the cards of both catalogues, the persons, the
// events, the templates' own pictures and the faces the bars bring.
TEST_P(MatchSceneStart, NamesEveryPictureItShowsLaterToTheWindowAhead) {
    MatchFixture f;
    auto pictures = std::make_shared<RecordingPreload>();
    // The recorder must be provided before load(), because the checks read its names straight
    // after loading, with no frames stepped by the test.
    f.runtime.provide<eng::PicturePreload>(pictures);
    f.load(GetParam());
    const std::set<std::string>& named = pictures->named;
    const MatchContent& match = shippedContent()->match;
    for (const SideCatalogue* side : {&match.prisoner, &match.warden}) {
        for (const cardInfo& c : side->cards) {
            EXPECT_TRUE(named.count(c.img)) << c.img;
            EXPECT_TRUE(named.count(c.imgMin)) << c.imgMin;
        }
        for (const cardPersonInfo& p : side->persons)
            for (const std::string& sprite : {p.img, p.img2, p.icon}) EXPECT_TRUE(named.count(sprite)) << sprite;
    }
    for (const eventInfo& e : match.events) EXPECT_TRUE(named.count(e.img)) << e.img;
    auto& m = f.manager();
    for (const auto& templ : {m.card, m.TempPrefab, m.personCard, m.eventPrefab})
        for (const eng::Image* image : templ->GetComponentsInChildren<eng::Image>(true))
            EXPECT_TRUE(image->sprite.empty() || named.count(image->sprite)) << image->sprite;
    const auto& faces = m.faceSpriteChanger->chiefFaceSprites;
    EXPECT_TRUE(named.count(faces[GetParam() == 2 ? 4 : 0]));
    // Template images may have no sprite, as the loop above allows, but an empty name must not be
    // passed on to the preloader.
    EXPECT_FALSE(named.count(""));
}

// Both parameterised tests run once for each index, giving four cases.
INSTANTIATE_TEST_SUITE_P(BothSides, MatchSceneStart, ::testing::Values(1, 2));

// Catalogue names are text keys: the cards show what they stand for in the player's language.
TEST(MatchSceneTexts, CardsShowTheirNamesAndLevelInThePlayersLanguage) {
    for (const char* code : {"en", "ru"}) {
        MatchFixture f;
        // The language is chosen before the scene loads, so the cards are dealt with it already in
        // force.
        auto& loc = f.speak(code);
        f.load(1);
        auto& m = f.manager();
        f.until([&] { return m.eventCard != nullptr && testState(m).flagPlaying; }, 5.0);
        f.frames(60);  // the cards' flights end

        const card& c = *m.cardsPlayer[0]->GetComponent<card>();
        ASSERT_TRUE(c.record());
        const std::string& key = c.record()->name;
        // The inequality matters: a lookup that merely returned the key would satisfy the equality
        // check below.
        EXPECT_NE(c.name->text, key) << code;
        EXPECT_EQ(c.name->text, loc.text(key)) << code;
        const bool ru = std::string(code) == "ru";
        // In the hand the level reads short; the enlarged copy of the held card says it in full.
        EXPECT_EQ(c.levelText->text, ru ? "Ур. 1" : "Lv 1") << "from the locale's template";
        // The finger stays down while the enlarged copy is inspected and is lifted only
        // afterwards.
        f.platform.touches.down(f.platform.screenOf(c.transform().position()));
        f.frames(1);
        ASSERT_TRUE(c.tmp) << "no enlarged copy";
        EXPECT_EQ(c.tmp->GetComponent<card>()->levelText->text, ru ? "1 уровень" : "Level 1") << code;
        f.platform.touches.up();
        f.frames(2);

        auto& object = f.runtime.activeScene()->Instantiate(*m.personCard, m.Mycards[0]);
        auto& person = *object.GetComponent<personCard>();
        // The id is set before the next frame runs, and the name is read only after it.
        person.cardId = 1;
        f.frames(1);
        EXPECT_EQ(person.name->text, loc.text(person.cards[1].name)) << code;
        EXPECT_NE(person.name->text, person.cards[1].name) << code;
    }
}

}  // namespace
}  // namespace game
