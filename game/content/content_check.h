#pragma once
// The checks that need more than one file: every picture a catalogue, a layout or the code names exists
// and will draw, every text key exists in every locale, and the catalogues' numbers are in their ranges.
// Each problem is one line naming the file and the entry; the game logs them at start and goes on.
#include "game/content/layout.h"
#include "game/content/match_content.h"

#include <filesystem>
#include <string>
#include <vector>

namespace game {

// One name a content file (or the code) uses: where it stands and what it names.
struct ContentUse {
    std::string file;   // "catalogue/prisoner.json", "layout/match.json", "code"
    std::string entry;  // "cards[3].img", "matchCanvas/hudPlate.image"
    std::string name;   // the picture path or the text key
};

struct ContentUses {
    std::vector<ContentUse> pictures;
    std::vector<ContentUse> textKeys;
};

// The pictures and text keys of both sides' catalogues and the events.
void addCatalogueUses(const MatchContent& content, ContentUses& uses);
// The pictures and text keys of a layout's templates and canvases.
void addLayoutUses(const Layout& layout, const std::string& file, ContentUses& uses);

// Problems with the uses: a missing or undrawable picture, a text key some locale lacks (or a locale list
// that does not load).
std::vector<std::string> checkUses(const ContentUses& uses, const std::filesystem::path& contentDir);
// Values outside the ranges a match is built for: a stat card moves a bar by at most 5, a person card
// moves exactly one stat, an event sets only the values its effect reads, the stage thresholds grow from
// stage to stage.
std::vector<std::string> checkRanges(const MatchContent& content);

}  // namespace game
