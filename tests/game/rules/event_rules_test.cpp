/*
 * Checks what an event does to a card's stats, to the bot's estimate and to the deal, first with
 * events built by hand and then with the shipped content. The effect field decides which rule
 * applies, and the numbers, sign and flag only shape a stat change. The hand-built tests fix the
 * rules themselves, while the last test ties event ids to them, so a change in the content can
 * fail it with the rules untouched.
 */
#include "game/content/match_content.h"
#include "game/rules/event_rules.h"

#include <gtest/gtest.h>

namespace game {
namespace {

// Fields not set here keep the defaults of eventInfo. Only hp is given a sign to act on, and the
// publicity checks rely on that.
eventInfo changeStats(int hp, int publicity, ValueSign hpActsOn = ValueSign::any, bool flag = false) {
    eventInfo e;
    e.effect = EventEffect::changeStats;
    e.hp = hp;
    e.publicity = publicity;
    e.hpActsOn = hpActsOn;
    e.flag = flag;
    return e;
}

eventInfo withEffect(EventEffect effect) {
    eventInfo e;
    e.effect = effect;
    return e;
}

TEST(EventTable, EveryEffectIsNamedAndFoundByItsName) {
    // The list is written by hand, so a new effect is covered only once it is added here.
    for (EventEffect e : {EventEffect::none, EventEffect::changeStats, EventEffect::noRespect, EventEffect::respectAsHp,
                          EventEffect::dismissPersons, EventEffect::dropOldestTwo}) {
        EXPECT_EQ(effectNamed(effectName(e)), e) << effectName(e);
        EXPECT_NE(knownEffectNames().find(effectName(e)), std::string::npos) << effectName(e);
    }
    // An unknown name comes back empty, not as EventEffect::none, so a misspelt effect can be told
    // from one that does nothing.
    EXPECT_FALSE(effectNamed("swapHands"));
    EXPECT_FALSE(effectNamed("ChangeStats"));
    for (ValueSign s : {ValueSign::any, ValueSign::negative, ValueSign::positive}) EXPECT_EQ(signNamed(signName(s)), s);
    EXPECT_FALSE(signNamed("zero"));
}

TEST(EventTable, AModifierActsOnlyOnValuesOfItsSign) {
    struct Case {
        ValueSign sign;
        int cardHp;
        int expectedHp;
    };
    // Zero has no sign: +1 hp for negative or for positive values leaves a card at 0 alone, while
    // ValueSign::any still gives it 1.
    const Case cases[] = {
        {ValueSign::any, -2, 1}, {ValueSign::any, 0, 1},       {ValueSign::any, 3, 1},
        {ValueSign::negative, -2, 1}, {ValueSign::negative, 0, 0}, {ValueSign::negative, 3, 0},
        {ValueSign::positive, -2, 0}, {ValueSign::positive, 0, 0}, {ValueSign::positive, 3, 1},
    };
    for (const Case& c : cases) {
        const CardEventChange change = eventChangeOnCard(changeStats(1, -1, c.sign), c.cardHp, 0);
        EXPECT_EQ(change.hp, c.expectedHp) << signName(c.sign) << " on " << c.cardHp;
        EXPECT_EQ(change.publicity, -1) << "publicity acts on any value here";
        EXPECT_FALSE(change.noRespect);
    }
}

TEST(EventTable, TheCardHonoursTheFlagAndTheBotDoesNot) {
    // The event offers 2 hp and 1 publicity to a card at 1 and 1. The flag turns that into 0 and 0
    // on the card, but the bot still counts the full 2 and 1, so the two functions cannot share
    // one result.
    const eventInfo flagged = changeStats(2, 1, ValueSign::any, true);
    const CardEventChange onCard = eventChangeOnCard(flagged, 1, 1);
    EXPECT_EQ(onCard.hp, 0);
    EXPECT_EQ(onCard.publicity, 0);
    const CardEventChange estimate = botEstimateOfEvent(flagged, 1, 1);
    EXPECT_EQ(estimate.hp, 2);
    EXPECT_EQ(estimate.publicity, 1);
    // "No respect" is not a stat change: the flag does not hold it back.
    eventInfo noRespect = withEffect(EventEffect::noRespect);
    noRespect.flag = true;
    EXPECT_TRUE(eventChangeOnCard(noRespect, 1, 1).noRespect);
    EXPECT_TRUE(botEstimateOfEvent(noRespect, 1, 1).noRespect);
}

TEST(EventTable, OnlyTheirOwnEffectsDoWhatTheyDo) {
    const eventInfo none = withEffect(EventEffect::none);
    eventInfo valuesWithoutTheEffect = none;
    valuesWithoutTheEffect.hp = 3;  // values no rule reads (the content check refuses them)
    EXPECT_EQ(eventChangeOnCard(valuesWithoutTheEffect, 1, 1).hp, 0);
    // A null pointer means no event and must answer like an event without effect; eventOnDeal is
    // held to the same below.
    EXPECT_FALSE(countsRespectAsHp(nullptr));
    EXPECT_FALSE(countsRespectAsHp(&none));
    const eventInfo asHp = withEffect(EventEffect::respectAsHp);
    EXPECT_TRUE(countsRespectAsHp(&asHp));

    const eventInfo drop = withEffect(EventEffect::dropOldestTwo);
    const eventInfo dismiss = withEffect(EventEffect::dismissPersons);
    EXPECT_TRUE(eventOnDeal(&drop).dropOldestTwo);
    EXPECT_TRUE(eventOnDeal(&drop).effectGivesLoopBack);
    EXPECT_FALSE(eventOnDeal(&drop).resetBotPersonPriority);
    EXPECT_TRUE(eventOnDeal(&dismiss).dismissPersons);
    EXPECT_TRUE(eventOnDeal(&dismiss).resetBotPersonPriority);
    EXPECT_TRUE(eventOnDeal(&dismiss).effectGivesLoopBack);
    for (const eventInfo* e : {&none, &asHp}) {
        EXPECT_FALSE(eventOnDeal(e).effectGivesLoopBack);
        EXPECT_FALSE(upsetsFirstRounds(*e));
    }
    EXPECT_FALSE(eventOnDeal(nullptr).effectGivesLoopBack);
    EXPECT_TRUE(upsetsFirstRounds(drop));
    EXPECT_TRUE(upsetsFirstRounds(dismiss));
}

// The shipped table does what the game's events did when each was a case in the code.
TEST(EventTable, TheShippedEventsKeepTheirRules) {
    const MatchContentResult loaded = loadMatchContent(THREEBARS_CONTENT_DIR);
    // Has to stop the test on failure, because the next line dereferences the content. The events
    // reference points into loaded, which must therefore live as long as it is used.
    ASSERT_TRUE(loaded.content) << loaded.error;
    const std::vector<eventInfo>& events = loaded.content->events;
    // The cases index up to 12 with no bounds check of their own, so a shorter table must end the
    // test here.
    ASSERT_GE(events.size(), 13u);
    struct Case {
        int id;
        int cardHp, cardPublicity;
        CardEventChange expected;
    };
    // A row is the id, the card's hp and publicity, then the expected hp, publicity and noRespect.
    // Event 7 takes 1 hp from a card at -1 and nothing from one at 1; event 9 takes 1 from a card
    // at 1 and nothing at 0.
    const Case cases[] = {
        {0, -2, 0, {1, 0, false}},  {0, 2, 0, {0, 0, false}},   {1, 3, 3, {0, 0, true}},
        {2, 2, 0, {1, 0, false}},   {2, -2, 0, {0, 0, false}},  {3, 0, 2, {0, -1, false}},
        {4, -2, 1, {0, 0, false}},  {6, 0, -2, {0, 1, false}},  {7, -1, 0, {-1, 0, false}},
        {7, 1, 0, {0, 0, false}},   {9, 1, 0, {-1, 0, false}},  {9, 0, 0, {0, 0, false}},
        {12, 1, 3, {0, 0, false}},
    };
    for (const Case& c : cases) {
        const CardEventChange got = eventChangeOnCard(events[static_cast<size_t>(c.id)], c.cardHp, c.cardPublicity);
        EXPECT_EQ(got.hp, c.expected.hp) << "event " << c.id;
        EXPECT_EQ(got.publicity, c.expected.publicity) << "event " << c.id;
        EXPECT_EQ(got.noRespect, c.expected.noRespect) << "event " << c.id;
    }
    // Runs over the whole table, not just the first thirteen, so a later event given one of these
    // effects fails until its id joins the condition.
    for (size_t id = 0; id < events.size(); ++id) {
        const eventInfo& e = events[id];
        EXPECT_EQ(countsRespectAsHp(&e), id == 12) << "event " << id;
        EXPECT_EQ(eventOnDeal(&e).dropOldestTwo, id == 5) << "event " << id;
        EXPECT_EQ(eventOnDeal(&e).dismissPersons, id == 8 || id == 10) << "event " << id;
    }
}

}  // namespace
}  // namespace game
