/*
 * Picks the portrait pictures that match the state of the bars. A value selects an entry number,
 * the entry indexes a sprite list, and SetFaceImage puts the result on one of two portraits.
 * UpdateFaces does this once for each portrait, passing -1 for the value that portrait does not
 * use.
 */
#include "game/resolution/face_sprite_changer.h"

#include "game/match/game_manager.h"

namespace game {

std::optional<int> actualFaceEntry(int hp, int publicity, int sceneIndex) {
    const int o = sceneIndex == 1 ? 0 : 4;
    // A negative hp means that publicity decides. The bands differ by one: publicity 5 is already
    // in the second, hp 5 still in the first. In scene 2, hp 12 gives 4 + 2 = 6.
    if (hp < 0) {
        if (publicity < 0 || publicity > 20) return std::nullopt;
        if (publicity <= 4) return o;
        if (publicity <= 9) return o + 1;
        if (publicity <= 14) return o + 2;
        return o + 3;
    }
    if (hp > 20) return std::nullopt;
    if (hp <= 5) return o;
    if (hp <= 10) return o + 1;
    if (hp <= 15) return o + 2;
    return o + 3;
}

int gladFaceEntry(bool chief, int sceneIndex) {
    if (sceneIndex == 1) return chief ? 2 : 0;
    return chief ? 1 : 3;
}

std::optional<std::string> FaceSpriteChanger::GetActualSprite(int hp, int publicity, int sceneIndex) const {
    const std::optional<int> entry = actualFaceEntry(hp, publicity, sceneIndex);
    if (!entry) return std::nullopt;
    // The sign of hp picks the list just as it picked the value above, so the two tests must stay
    // alike.
    const auto& sprites = hp < 0 ? chiefFaceSprites : henchmanFaceSprites;
    return sprites[static_cast<size_t>(*entry)];
}

std::string FaceSpriteChanger::GetGladSprite(bool chief, int sceneIndex) const {
    return gladFaceSprites[static_cast<size_t>(gladFaceEntry(chief, sceneIndex))];
}

void FaceSpriteChanger::SetFaceImage(bool chief, const std::optional<std::string>& currentFaceSprite) {
    // A value outside the bars has no picture: the portrait keeps the one it shows.
    if (!currentFaceSprite) return;
    const eng::Ref<eng::Image>& face = chief ? chiefFaceImage : henchmanFaceImage;
    if (face) face->sprite = *currentFaceSprite;
}

void gameManager::UpdateFaces() {
    if (!faceSpriteChanger) return;
    FaceSpriteChanger& faces = *faceSpriteChanger;
    // The cast drops the fraction, so 5.9 is read as 5 and stays in the first band.
    faces.SetFaceImage(false, faces.GetActualSprite(static_cast<int>(hpV), -1, sceneIndex()));
    faces.SetFaceImage(true, faces.GetActualSprite(-1, static_cast<int>(publicityV), sceneIndex()));
}

}  // namespace game
