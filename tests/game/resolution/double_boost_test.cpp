/*
 * Exercises what a doubling boost shows: marks on cards, glad faces, and the chip that flies home.
 * Raising the player's or the bot's X2 event reaches DoubleBoostView, which marks that hand at
 * once and later swaps a face for a while through FaceSpriteChanger; otherwise the faces follow
 * the bars through UpdateFaces. The chip's flight is tested apart from these and starts when its
 * object is switched on.
 */
#include "match_table.h"

#include "game/resolution/double_boost_view.h"
#include "game/resolution/face_sprite_changer.h"
#include "game/resolution/x2_chip.h"

#include <gtest/gtest.h>

namespace {

// Builds a FaceSpriteChanger whose sprite names carry their index, so a test can read off which
// picture was chosen, and hands it to the match so that UpdateFaces works on it.
struct Faces {
    explicit Faces(MatchTable& t) {
        eng::Scene& s = t.scene();
        faces = &s.CreateObject("faces").AddComponent<game::FaceSpriteChanger>();
        faces->chiefFaceImage = &s.CreateObject("chief").AddComponent<eng::Image>();
        faces->henchmanFaceImage = &s.CreateObject("henchman").AddComponent<eng::Image>();
        for (int i = 0; i < 8; ++i) {
            faces->chiefFaceSprites[static_cast<size_t>(i)] = "chief" + std::to_string(i);
            faces->henchmanFaceSprites[static_cast<size_t>(i)] = "henchman" + std::to_string(i);
        }
        for (int i = 0; i < 4; ++i) faces->gladFaceSprites[static_cast<size_t>(i)] = "glad" + std::to_string(i);
        t.m->faceSpriteChanger = faces;
    }
    std::string chief() const { return faces->chiefFaceImage->sprite; }
    std::string henchman() const { return faces->henchmanFaceImage->sprite; }
    eng::Ref<game::FaceSpriteChanger> faces;
};

TEST(Faces, UpdateFacesFollowsTheBars) {
    MatchTable t(2);
    Faces f(t);
    testState(*t.m).hpV = 16;
    testState(*t.m).publicityV = 4;
    t.m->UpdateFaces();
    EXPECT_EQ(f.henchman(), "henchman7");
    EXPECT_EQ(f.chief(), "chief4");
}

// The face is the one that cheers: the player's boost gladdens the henchman in scene 1 and the
// chief in scene 2, the bot's boost the other one.
struct BoostCase {
    int scene;
    bool bot;
    const char* face;  // "chief" or "henchman"
    const char* glad;
};

TEST(BonusDisplay, MarksTheBoostedHandAndShowsAGladFaceForAWhile) {
    const BoostCase cases[] = {
        {1, false, "henchman", "glad0"}, {2, false, "chief", "glad3"}, {1, true, "chief", "glad2"}, {2, true, "henchman", "glad1"},
    };
    for (const BoostCase& c : cases) {
        MatchTable t(c.scene);
        auto& m = *t.m;
        Faces f(t);
        testState(m).hpV = 10;
        testState(m).publicityV = 10;
        m.UpdateFaces();
        const std::string before = std::string(c.face) == "chief" ? f.chief() : f.henchman();
        eng::GameObject& o = t.scene().CreateObject("bonus");
        // The view listens only while its object is active, so its links are set before it is
        // switched on.
        o.SetActive(false);
        auto& bonus = o.AddComponent<game::DoubleBoostView>();
        bonus._gameManager = &m;
        bonus.faceSpriteChanger = f.faces;
        o.SetActive(true);
        auto& hand = c.bot ? m.cardsBot : m.cardsPlayer;
        hand.push_back(&t.statCard(m.Mycards[0], 1, 1, 1, c.bot).gameObject());
        hand.push_back(&t.person(m.Mycards[1], 0, 1, 0, 0, c.bot).gameObject());
        // The empty slot is there because marking the hand must pass over a card that is gone.
        hand.push_back(eng::Ref<eng::GameObject>{});

        (c.bot ? m.Event_BotCardX2Parameters : m.Event_PlayerCardX2Parameters).raise(true);
        EXPECT_TRUE(hand[0]->GetComponent<game::card>()->IsCardHasBoost());
        auto face = [&] { return std::string(c.face) == "chief" ? f.chief() : f.henchman(); };
        // The glad face must appear between 1.1 and 1.3 s after the event and be gone by 6.3 s.
        t.runFor(1.1);
        EXPECT_EQ(face(), before);
        t.runFor(0.2);
        EXPECT_EQ(face(), c.glad) << "scene " << c.scene << (c.bot ? " bot" : " player");
        t.runFor(5);
        EXPECT_EQ(face(), before);

        (c.bot ? m.Event_BotCardX2Parameters : m.Event_PlayerCardX2Parameters).raise(false);
        EXPECT_FALSE(hand[0]->GetComponent<game::card>()->IsCardHasBoost());
        t.runFor(1.5);
        EXPECT_EQ(face(), before) << "an ending boost changes no face";

        o.SetActive(false);
        (c.bot ? m.Event_BotCardX2Parameters : m.Event_PlayerCardX2Parameters).raise(true);
        EXPECT_FALSE(hand[0]->GetComponent<game::card>()->IsCardHasBoost()) << "switched off, it listens no more";
    }
}

TEST(X2Chip, FliesFromTheRespectBarHomeFasterAsItGoes) {
    MatchTable t;
    eng::GameObject& bar = t.scene().CreateObject("respect bar");
    // Bar and home form a 3-4-5 triangle, which gives the distances 5 and 3 checked below.
    bar.transform().localPosition = {0, 4, 0};
    eng::GameObject& home = t.scene().CreateObject("chip home");
    home.transform().localPosition = {3, 0, 0};
    eng::GameObject& chipObject = t.scene().CreateObject("chip", &home);
    chipObject.SetActive(false);
    auto& chip = chipObject.AddComponent<game::X2Chip>();
    chip.respectBar = &bar;

    // The second pass checks that switching the chip on again restarts the flight from the bar,
    // wait included.
    for (int flight = 0; flight < 2; ++flight) {
        chipObject.SetActive(true);
        EXPECT_EQ(chipObject.transform().position(), bar.transform().position());
        EXPECT_FLOAT_EQ(chip.distance, 5.0f);
        EXPECT_FLOAT_EQ(chip.distanceX, 3.0f);
        t.runFor(0.75);
        EXPECT_EQ(chipObject.transform().position(), bar.transform().position()) << "it waits 0.8 s";
        t.runFor(0.1);
        const float firstStep = glm::length(chipObject.transform().position() - bar.transform().position());
        EXPECT_GT(firstStep, 0.0f);
        t.runFor(3);
        EXPECT_TRUE(eng::nearlyEqual(chipObject.transform().position(), home.transform().position()));
        chipObject.SetActive(false);
    }
    // The speed factor grows from 0.7 to 1.7 across the flight.
    const glm::vec3 start{0, 4, 0}, goal{3, 0, 0};
    const float early = glm::length(game::chipFlightStep(start, goal, 5, 3, 2, 0.01f) - start);
    const glm::vec3 nearHome{2.9f, 0.1333f, 0};
    // Only about 0.17 is left to go here, so the time step is cut to 0.001 to keep a full-speed
    // step short of home.
    const float late = glm::length(game::chipFlightStep(nearHome, goal, 5, 3, 2, 0.001f) - nearHome);
    // The factor enters squared: 0.7 gives 0.49, for a step of 0.049.
    EXPECT_NEAR(early, 0.01f * 5 * 0.49f * 2, 1e-4f);
    // Squared, 1.7 gives 2.89, about 5.9 times the starting speed, so a bound of 4 leaves margin.
    EXPECT_GT(late / 0.001f, early / 0.01f * 4);
}

}  // namespace
