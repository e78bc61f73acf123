#pragma once
// A person (character) card: stays in play once played and adds its value in every later round.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/input/pointer_events.h"
#include "engine/ui/camera.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/color.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/match/catalogue_records.h"

#include <glm/glm.hpp>

#include <vector>

namespace game {

class gameManager;

// Shows the bot's person card enlarged while it is touched.
class BotPersonCardZoom : public eng::Component {
public:
    bool isBot = false;
    eng::Ref<game::gameManager> gameManager;
};

class personCard : public eng::Component {
public:
    int hp = 0;
    int publicity = 0;
    int respect = 0;
    int cardId = 0;
    bool isBot = false;
    eng::Ref<eng::Image> sprite;
    eng::Ref<eng::Image> sprite2;
    eng::Ref<eng::Text> name;
    eng::Ref<eng::Text> val;
    eng::Ref<eng::Image> icon;
    std::vector<сardPersonInfo> сards;
    std::vector<сardPersonInfo> сardsBot;
    eng::Ref<eng::CanvasGroup> cg;
    eng::Ref<eng::Camera> MainCamera;
    glm::vec3 offset{0.0f};
    eng::Ref<game::gameManager> gameManager;
    bool isDragable = true;
    bool poinerFlag = false;
    eng::Ref<eng::GameObject> tmp;
    std::vector<eng::Ref<eng::GameObject>> hidenObj;  // element 4 of a bot card is its back cover
    std::vector<eng::Color> colors;
    bool isInstace = false;
    eng::Ref<eng::GameObject> initialParent;
    eng::Ref<BotPersonCardZoom> botPersonCardZoom;  // Output Data
    float _speed2 = 0.5f;
    float _speed = 0.5f;

    void Start() override;
    void updateCard();
    void ActivatePersonCardBack(bool active);
    // The record the card shows, from its own side's list; null when the id is outside it.
    const сardPersonInfo* record() const;
};

}  // namespace game
