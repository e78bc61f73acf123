/*
 * Times a speech bubble by code points, so a letter of several bytes counts once.
 */
#include "game/match/speech_text.h"

namespace game {

int characterCount(const std::string& utf8) {
    int n = 0;
    for (unsigned char ch : utf8)
        if ((ch & 0xC0) != 0x80) ++n;
    return n;
}

float bubbleSeconds(const std::string& utf8) { return characterCount(utf8) > 90 ? 4.5f : 3.0f; }

}  // namespace game
