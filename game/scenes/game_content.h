#pragma once
// Everything the scenes are built from, loaded and checked once at start.
#include "engine/audio/pending_sound_bank.h"
#include "game/content/layout.h"
#include "game/content/match_content.h"
#include "game/shell/menu_content.h"

#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace game {

struct GameContent {
    MatchContent match;
    Layout matchLayout;
    MenuContent menu;
    eng::PendingSoundBank sounds;  // the scene builders take the clips, waiting for them if need be
};

struct GameContentResult {
    std::optional<GameContent> content;
    std::string error;  // one line naming the file and the field
    // What the game can go on without (a missing picture, a missing text): one line each, file and entry.
    std::vector<std::string> problems;
};

// Pictures the scenes name in code rather than in content files.
struct ScenePictures {
    std::array<std::string, 8> chiefFaces;     // by publicity, low to high: 0..3 the Prisoner's match, 4..7 the Warden's
    std::array<std::string, 8> henchmanFaces;  // by hp, the same order
    std::array<std::string, 4> gladFaces;
    std::vector<std::string> respectIcons;     // a card's respect: unused, changed by an event, moved to hp by a respectAsHp event
    std::string musicOn, musicOff, chefUnlocked, chefLocked;
};
const ScenePictures& scenePictures();

// The layout elements and templates the match scenes give a role to.
const std::vector<std::string>& matchLayoutNames();
const std::vector<std::string>& matchLayoutTemplates();

// What loadGameContent reads: everything, checked; or first what the menu needs, as the browser does (it has
// no thread to load on while its window opens). Then the caller reads what only a match takes
// (loadWhatMenuFirstLeft) and runs the cross-file checks (checkGameContent) after its first frame.
enum class ContentLoading { Whole, MenuFirst };

// Loads and checks everything; `error` stops the game, `problems` are logged and the game goes on.
// `sounds` says when the sound bank's clips are rendered.
GameContentResult loadGameContent(const std::filesystem::path& contentDir,
                                  eng::SoundBankLoading sounds = eng::SoundBankLoading::Now,
                                  ContentLoading loading = ContentLoading::Whole);
// The match scenes' layout (layout/match.json), with the elements and templates they give a role to.
LayoutResult loadMatchLayout(const std::filesystem::path& contentDir);
// Reads into `content` what a MenuFirst load left out: the catalogues only a match takes
// (loadMatchOnlyCatalogues) and the match scenes' layout. Empty, or the error that stops the game (one line
// naming the file and the field, as loadGameContent's).
std::string loadWhatMenuFirstLeft(const std::filesystem::path& contentDir, GameContent& content);
// The cross-file checks of loaded content: pictures, text keys in every locale, value ranges.
std::vector<std::string> checkGameContent(const GameContent& content, const std::filesystem::path& contentDir);

}  // namespace game
