#include "game/scenes/game_content.h"

#include "engine/audio/synth.h"

namespace game {

const std::vector<std::string>& matchLayoutNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n = {
            "matchCanvas", "hudCanvas", "tutorialCanvas", "hpBar", "publicityBar", "respectBar", "respect2Bar",
            "respectHandle", "hpText", "publicityText", "tableArea", "x2My", "x2Bot", "playerDeck", "botDeck",
            "pointPlayer", "pointBot", "targetEvent", "PersonPiont", "targetBotPerson", "eventSpawn", "resultImg",
            "resWin", "resLose", "logText", "panelExit", "panelHelp", "botText", "playerText", "botBubble",
            "playerBubble", "tableTrigger", "handTrigger", "playerHand", "botHand", "chiefFace", "henchmanFace",
            "cardOut", "tutorialPanel4_1", "panel7Hover", "glow0", "glow1", "glow2", "liftZone", "background",
            "tutorialMask", "tutorialDark", "personArrow", "matchSafeArea", "hudSafeArea"};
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

GameContentResult loadGameContent(const std::filesystem::path& contentDir) {
    GameContentResult result;
    auto match = loadMatchContent(contentDir);
    if (!match.content) {
        result.error = match.error;
        return result;
    }
    auto layout = loadLayout(contentDir, "layout/match.json", matchLayoutNames(), matchLayoutTemplates());
    if (!layout.layout) {
        result.error = layout.error;
        return result;
    }
    auto menu = loadMenuContent(contentDir);
    if (!menu.content) {
        result.error = menu.error;
        return result;
    }
    GameContent content;
    content.menu = std::move(*menu.content);
    content.match = std::move(*match.content);
    content.matchLayout = std::move(*layout.layout);
    // Sound is not worth stopping the game for: a bad recipe is logged and the match runs without it.
    content.sounds = eng::loadSoundBank(contentDir / "sound" / "sounds.json");
    result.content = std::move(content);
    return result;
}

}  // namespace game
