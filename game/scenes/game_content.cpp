#include "game/scenes/game_content.h"

#include "game/content/content_check.h"

namespace game {

const std::vector<std::string>& matchLayoutNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n = {
            "matchCanvas", "hudCanvas", "tutorialCanvas", "panelCanvas", "hpBar", "publicityBar", "respectBar", "respect2Bar",
            "respectHandle", "hpText", "publicityText", "respectText", "hpStartMark", "publicityStartMark",
            "playerSideLeft", "playerSideRight", "turnCue", "tableArea", "x2My", "x2Bot", "playerDeck", "botDeck",
            "pointPlayer", "pointBot", "targetEvent", "PersonPiont", "targetBotPerson", "eventSpawn", "resultImg",
            "resWin", "resLose", "panelExit", "panelHelp", "botText", "playerText", "botBubble",
            "playerBubble", "tableTrigger", "handTrigger", "playerHand", "botHand", "chiefFace", "henchmanFace",
            "cardOut", "tutorialPanel4_1", "panel7Hover", "glow0", "glow1", "glow2", "liftZone", "background",
            "tutorialMask", "tutorialDark", "personArrow", "matchSafeArea", "hudSafeArea", "panelSafeArea"};
        for (int i = 0; i < 6; ++i) {
            n.push_back("playerSlot" + std::to_string(i));
            n.push_back("botSlot" + std::to_string(i));
        }
        for (int i = 0; i < 10; ++i) n.push_back("tutorialPanel" + std::to_string(i));
        return n;
    }();
    return names;
}

const std::vector<std::string>& matchLayoutTemplates() {
    static const std::vector<std::string> names = {"card", "personCard", "eventCard"};
    return names;
}

const ScenePictures& scenePictures() {
    static const ScenePictures pictures = [] {
        ScenePictures p;
        for (size_t i = 0; i < p.chiefFaces.size(); ++i) {
            p.chiefFaces[i] = "art/faces/chief_" + std::to_string(i) + ".svg";
            p.henchmanFaces[i] = "art/faces/henchman_" + std::to_string(i) + ".svg";
        }
        for (size_t i = 0; i < p.gladFaces.size(); ++i) p.gladFaces[i] = "art/faces/glad_" + std::to_string(i) + ".svg";
        p.respectIcons = {"art/icons/shield.svg", "art/icons/shield_event.svg", "art/icons/shield_to_health.svg"};
        p.musicOn = "art/ui/music_on.svg";
        p.musicOff = "art/ui/music_off.svg";
        p.chefUnlocked = "art/ui/chef_unlocked.svg";
        p.chefLocked = "art/ui/chef_locked.svg";
        return p;
    }();
    return pictures;
}

std::vector<std::string> checkGameContent(const GameContent& content, const std::filesystem::path& contentDir) {
    ContentUses uses;
    addCatalogueUses(content.match, uses);
    addLayoutUses(content.matchLayout, "layout/match.json", uses);
    addLayoutUses(content.menu.layout, "layout/menu.json", uses);
    const ScenePictures& p = scenePictures();
    auto code = [&](const std::string& what, const std::string& picture) { uses.pictures.push_back({"code", what, picture}); };
    for (size_t i = 0; i < p.chiefFaces.size(); ++i) code("the chief's face " + std::to_string(i), p.chiefFaces[i]);
    for (size_t i = 0; i < p.henchmanFaces.size(); ++i) code("the henchman's face " + std::to_string(i), p.henchmanFaces[i]);
    for (size_t i = 0; i < p.gladFaces.size(); ++i) code("the glad face " + std::to_string(i), p.gladFaces[i]);
    for (size_t i = 0; i < p.respectIcons.size(); ++i) code("the respect icon " + std::to_string(i), p.respectIcons[i]);
    for (const auto& [what, picture] : {std::pair{"the music-on look", &p.musicOn}, {"the music-off look", &p.musicOff},
                                        {"the unlocked chef", &p.chefUnlocked}, {"the locked chef", &p.chefLocked}})
        code(what, *picture);
    uses.textKeys.push_back({"code", "the level caption", "card.level"});
    std::vector<std::string> problems = checkUses(uses, contentDir);
    for (auto& line : checkRanges(content.match)) problems.push_back(std::move(line));
    return problems;
}

LayoutResult loadMatchLayout(const std::filesystem::path& contentDir) {
    return loadLayout(contentDir, "layout/match.json", matchLayoutNames(), matchLayoutTemplates());
}

std::string loadWhatMenuFirstLeft(const std::filesystem::path& contentDir, GameContent& content) {
    if (std::string error = loadMatchOnlyCatalogues(contentDir, content.match); !error.empty()) return error;
    LayoutResult layout = loadMatchLayout(contentDir);
    if (!layout.layout) return layout.error;
    content.matchLayout = std::move(*layout.layout);
    return {};
}

GameContentResult loadGameContent(const std::filesystem::path& contentDir, eng::SoundBankLoading sounds,
                                  ContentLoading loading) {
    GameContentResult result;
    auto match = loadMatchContent(
        contentDir, loading == ContentLoading::Whole ? MatchCatalogues::All : MatchCatalogues::MenuOnly);
    if (!match.content) {
        result.error = match.error;
        return result;
    }
    LayoutResult layout;
    if (loading == ContentLoading::Whole) {
        layout = loadMatchLayout(contentDir);
        if (!layout.layout) {
            result.error = layout.error;
            return result;
        }
    }
    auto menu = loadMenuContent(contentDir);
    if (!menu.content) {
        result.error = menu.error;
        return result;
    }
    GameContent content;
    content.menu = std::move(*menu.content);
    content.match = std::move(*match.content);
    if (layout.layout) content.matchLayout = std::move(*layout.layout);
    // Sound is not worth stopping the game for: a bad recipe is logged and the match runs without it.
    content.sounds = eng::PendingSoundBank(contentDir / "sound" / "sounds.json", sounds);
    if (loading == ContentLoading::Whole) result.problems = checkGameContent(content, contentDir);
    result.content = std::move(content);
    return result;
}

}  // namespace game
