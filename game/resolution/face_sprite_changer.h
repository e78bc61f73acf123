#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/image.h"

#include <array>
#include <optional>
#include <string>

namespace game {

// Entry of the mood pictures for the bars: the chief's by publicity when hp is negative, else the
// henchman's by hp. Entries 0..3 belong to scene 1, 4..7 to scene 2; none outside the bars' range.
std::optional<int> actualFaceEntry(int hp, int publicity, int sceneIndex);

// Entry of the glad picture shown while a side's double boost starts.
int gladFaceEntry(bool chief, int sceneIndex);

// The two portraits that mirror the bars: the henchman follows hp, the chief follows publicity.
class FaceSpriteChanger : public eng::Component {
public:
    eng::Ref<eng::Image> chiefFaceImage;
    eng::Ref<eng::Image> henchmanFaceImage;
    std::array<std::string, 8> chiefFaceSprites;
    std::array<std::string, 8> henchmanFaceSprites;
    std::array<std::string, 4> gladFaceSprites;

    // Pass -1 as hp for the chief's picture by publicity; none when the value is outside the bars.
    std::optional<std::string> GetActualSprite(int hp, int publicity, int sceneIndex) const;
    std::string GetGladSprite(bool chief, int sceneIndex) const;
    void SetFaceImage(bool chief, const std::optional<std::string>& currentFaceSprite);
};

}  // namespace game
