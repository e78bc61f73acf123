#pragma once
// The event table: what the round's event card does. The values are the event's record, read from
// content/catalogue/events.json; the behaviour of each effect is written once, in event_rules.cpp.
// The card's preview, the round's resolution, the deal and the deck all ask here.
#include "game/match/catalogue_records.h"

namespace game {

// An event's change to one stat card's values.
struct CardEventChange {
    int hp = 0;
    int publicity = 0;
    bool noRespect = false;  // the card's respect counts 0 this round
};

// The change the event makes to a stat card with these values, as the card previews it in the hand and
// counts it once played. An event with `flag` set changes no hp or publicity.
CardEventChange eventChangeOnCard(const eventInfo& event, int cardHp, int cardPublicity);

// The bot's estimate of the same change while it ranks its hand: the same table, but it does not look at
// `flag`.
CardEventChange botEstimateOfEvent(const eventInfo& event, int cardHp, int cardPublicity);

// The round adds stat cards' respect to hp instead of respect. No event (null) counts it as respect.
bool countsRespectAsHp(const eventInfo* event);

// What the deal of a new event card sets going.
struct EventOnDeal {
    bool dropOldestTwo = false;        // each hand throws away its two oldest cards
    bool dismissPersons = false;       // the person cards in play leave the table
    bool resetBotPersonPriority = false;  // the bot is again most inclined to play a person card
    bool effectGivesLoopBack = false;  // the effect's own routine gives the match loop back, not the deal
};
EventOnDeal eventOnDeal(const eventInfo* event);

// An event the first match's first rounds draw again: it would throw away or dismiss what the guide is
// about to show.
bool upsetsFirstRounds(const eventInfo& event);

}  // namespace game
