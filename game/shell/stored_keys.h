#pragma once
#include "engine/core/settings.h"

namespace game {

// Every key the game stores, with the values it may hold: the counters saturate, the switches are 0 or 1.
// A stored value outside its range is reset when the file is read (a counter's taken as its limit).
eng::KeyRanges storedKeyRanges();

}  // namespace game
