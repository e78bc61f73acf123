#include "game/rules/event_rules.h"

#include <array>

namespace game {

namespace {

// Every effect once: what it does to stat cards, to the round and when it is dealt.
struct EffectRule {
    std::string_view name;
    bool changesStats = false;  // the event's hp and publicity act on stat cards
    bool noRespect = false;
    bool respectAsHp = false;
    EventOnDeal onDeal;
};

constexpr EventOnDeal kNothingOnDeal{};

constexpr std::array<EffectRule, 6> kEffects{{
    {.name = "none", .changesStats = false, .noRespect = false, .respectAsHp = false, .onDeal = kNothingOnDeal},
    {.name = "changeStats", .changesStats = true, .noRespect = false, .respectAsHp = false, .onDeal = kNothingOnDeal},
    {.name = "noRespect", .changesStats = false, .noRespect = true, .respectAsHp = false, .onDeal = kNothingOnDeal},
    {.name = "respectAsHp", .changesStats = false, .noRespect = false, .respectAsHp = true, .onDeal = kNothingOnDeal},
    {.name = "dismissPersons", .changesStats = false, .noRespect = false, .respectAsHp = false,
     .onDeal = {.dropOldestTwo = false, .dismissPersons = true, .resetBotPersonPriority = true, .effectGivesLoopBack = true}},
    {.name = "dropOldestTwo", .changesStats = false, .noRespect = false, .respectAsHp = false,
     .onDeal = {.dropOldestTwo = true, .dismissPersons = false, .resetBotPersonPriority = false, .effectGivesLoopBack = true}},
}};

const EffectRule& ruleOf(EventEffect effect) { return kEffects[static_cast<size_t>(effect)]; }

bool actsOn(ValueSign sign, int value) {
    switch (sign) {
        case ValueSign::negative: return value < 0;
        case ValueSign::positive: return value > 0;
        case ValueSign::any: break;
    }
    return true;
}

CardEventChange changeOnCard(const eventInfo& event, int cardHp, int cardPublicity, bool honourFlag) {
    const EffectRule& rule = ruleOf(event.effect);
    CardEventChange change;
    change.noRespect = rule.noRespect;
    if (rule.changesStats && !(honourFlag && event.flag)) {
        if (actsOn(event.hpActsOn, cardHp)) change.hp = event.hp;
        if (actsOn(event.publicityActsOn, cardPublicity)) change.publicity = event.publicity;
    }
    return change;
}

}  // namespace

std::string_view effectName(EventEffect effect) { return ruleOf(effect).name; }

std::optional<EventEffect> effectNamed(std::string_view name) {
    for (size_t i = 0; i < kEffects.size(); ++i)
        if (kEffects[i].name == name) return static_cast<EventEffect>(i);
    return std::nullopt;
}

std::string knownEffectNames() {
    std::string names;
    for (const EffectRule& rule : kEffects) names += (names.empty() ? "" : ", ") + std::string(rule.name);
    return names;
}

std::string_view signName(ValueSign sign) {
    switch (sign) {
        case ValueSign::negative: return "negative";
        case ValueSign::positive: return "positive";
        case ValueSign::any: break;
    }
    return "any";
}

std::optional<ValueSign> signNamed(std::string_view name) {
    for (ValueSign s : {ValueSign::any, ValueSign::negative, ValueSign::positive})
        if (signName(s) == name) return s;
    return std::nullopt;
}

CardEventChange eventChangeOnCard(const eventInfo& event, int cardHp, int cardPublicity) {
    return changeOnCard(event, cardHp, cardPublicity, true);
}

CardEventChange botEstimateOfEvent(const eventInfo& event, int cardHp, int cardPublicity) {
    return changeOnCard(event, cardHp, cardPublicity, false);
}

bool countsRespectAsHp(const eventInfo* event) { return event && ruleOf(event->effect).respectAsHp; }

EventOnDeal eventOnDeal(const eventInfo* event) { return event ? ruleOf(event->effect).onDeal : EventOnDeal{}; }

bool upsetsFirstRounds(const eventInfo& event) {
    const EventOnDeal deal = ruleOf(event.effect).onDeal;
    return deal.dropOldestTwo || deal.dismissPersons;
}

}  // namespace game
