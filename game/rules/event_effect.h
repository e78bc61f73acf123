#pragma once
// The effects an event card can have. Each event in content/catalogue/events.json names one by its
// "effect" field; what the effect does is written once, in game/rules/event_rules.cpp.
#include <optional>
#include <string>
#include <string_view>

namespace game {

enum class EventEffect {
    none,            // the card changes nothing (the first match's opening event, say)
    changeStats,     // stat cards' hp and publicity change by the event's "hp" and "publicity"
    noRespect,       // stat cards count no respect this round
    respectAsHp,     // stat cards' respect is added to hp instead of respect
    dismissPersons,  // both person cards in play leave the table
    dropOldestTwo,   // each side throws away the two oldest cards of its hand
};

// Which stat-card values a modifier acts on: all, only negative ones, or only positive ones.
enum class ValueSign { any, negative, positive };

// The name of an effect as content writes it, and back; no value for a name the rules do not know.
std::string_view effectName(EventEffect effect);
std::optional<EventEffect> effectNamed(std::string_view name);
// Every effect name, comma-separated, for messages.
std::string knownEffectNames();

std::string_view signName(ValueSign sign);
std::optional<ValueSign> signNamed(std::string_view name);

}  // namespace game
