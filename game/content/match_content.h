#pragma once
// The match content read from content/catalogue/: both sides' catalogues, the events, the stage values
// and the first match's script. Loading checks everything the rules rely on and names the file and the
// field of the first problem.
#include "game/match/catalogue_records.h"
#include "game/match/person_deals.h"
#include "game/rules/bot_difficulty.h"
#include "game/rules/stage_values.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace game {

struct SideCatalogue {
    std::vector<cardInfo> cards;          // at least 15
    std::vector<cardPersonInfo> persons;  // at least 3
};

struct FirstMatchScript {
    int tutorialStartStep = 1;
    std::vector<int> educationCardPlayerSorting;
    std::vector<int> educationCardBotSorting;
    std::vector<int> educationEventCardSorting;
};

struct MatchContent {
    SideCatalogue prisoner;
    SideCatalogue warden;
    std::vector<eventInfo> events;  // indexed by event id, at least 13
    StageValues stages;
    FirstMatchScript firstMatch;
    BotDifficulty botDifficulty;
    PersonDeals personDeals;
};

struct MatchContentResult {
    std::optional<MatchContent> content;
    std::string error;  // "<file>: <field>: <what is wrong>" when loading failed
};

// Which catalogues loadMatchContent reads: all; or those the menu takes (the stages and the events), as the
// browser does before its first frame, and the rest with loadMatchOnlyCatalogues before a match.
enum class MatchCatalogues { All, MenuOnly };

// Reads and checks the catalogue files under `contentDir`.
MatchContentResult loadMatchContent(const std::filesystem::path& contentDir,
                                    MatchCatalogues catalogues = MatchCatalogues::All);
// Reads and checks what a MenuOnly load left out into `content`: both sides, the first match's script, the
// bot's difficulty and the person deals. The error as loadMatchContent names it (`content` is then left as
// it was), or empty.
std::string loadMatchOnlyCatalogues(const std::filesystem::path& contentDir, MatchContent& content);

}  // namespace game
