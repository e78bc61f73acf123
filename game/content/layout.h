#pragma once
// Screen layouts as data: a tree of user-interface elements per canvas, plus the card templates.
#include "engine/ui/color.h"
#include "engine/ui/text.h"

#include <glm/glm.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace game {

struct LayoutText {
    std::string key;        // locale key; the text follows the selected language
    std::string keyWarden;  // the locale key in the Warden's scene, when it differs
    std::string value;  // fixed text when there is no key
    float size = 40;
    bool bold = false;
    bool autoSize = false;
    std::optional<eng::Color> color;
    eng::TextAlign align = eng::TextAlign::Center;
};

struct LayoutSlider {
    float min = 0;
    float max = 1;
    bool whole = false;
};

// How a part of a card template looks on the card's hand face (the card small in the player's hand):
// what is not given stays as on the full face.
struct LayoutHandFace {
    std::optional<glm::vec2> pos;
    std::optional<glm::vec2> size;
    std::string image;
    std::optional<float> textSize;
    std::string textKey;  // the locale key of the part's text on the hand face
    std::optional<bool> hidden;
};

// One element: canvas units, anchored to a point of its parent (or stretched over it).
struct LayoutNode {
    std::string name;
    std::string tag;
    glm::vec2 anchor{0.5f};
    glm::vec2 pos{0.0f};
    // Where the element sits instead on a tall screen (isTallSafeArea): the height a tall phone has over
    // the reference goes to the bands between the parts. Canvas elements only; a stretched one has none.
    std::optional<glm::vec2> tallPos;
    std::optional<glm::vec2> tallSize;  // its size there (a table that reaches its spread points)
    glm::vec2 size{100.0f};
    float rotation = 0;  // degrees about the view axis
    float scale = 1;     // of the element and everything on it (cards laid on a point take its scale)
    bool stretch = false;
    bool cover = false;  // keeps `size`'s proportions and grows to cover the parent (full-page pictures)
    bool hidden = false;
    bool raycast = true;
    bool canvasGroup = false;
    std::string image;
    std::string imageWarden;  // the picture in the Warden's scene, when it differs
    std::optional<eng::Color> color;
    std::optional<LayoutText> text;
    std::optional<LayoutSlider> slider;
    std::optional<LayoutHandFace> hand;  // card templates only
    std::string button;  // the operation the button stands for; the scene builder binds it
    // The least size over which the button takes the finger (its layout's buttonHitSize); it may reach
    // past the picture.
    glm::vec2 hitSize{0.0f};
    // Elements a tutorial panel talks about: while it shows, the dark layer leaves a window over them.
    std::vector<std::string> focus;
    std::vector<LayoutNode> children;

    // Depth first, this node included; none when no node has that name.
    const LayoutNode* find(const std::string& nodeName) const;
};

struct LayoutCanvas {
    LayoutNode root;
    int sortingOrder = 0;
};

struct Layout {
    // The least size over which every button of the layout takes the finger, in canvas units (pixels of
    // the 1080-wide reference).
    glm::vec2 buttonHitSize{0.0f};
    std::vector<LayoutNode> templates;
    std::vector<LayoutCanvas> canvases;
    const LayoutNode* templateNamed(const std::string& name) const;
    const LayoutNode* find(const std::string& name) const;
};

struct LayoutResult {
    std::optional<Layout> layout;
    std::string error;  // "<file>: <field>: <what is wrong>"
};

// Reads `relative` under `contentDir` and checks that every element in `requiredNames` and every
// template in `requiredTemplates` is there.
LayoutResult loadLayout(const std::filesystem::path& contentDir, const std::string& relative,
                        const std::vector<std::string>& requiredNames,
                        const std::vector<std::string>& requiredTemplates);

}  // namespace game
