#pragma once
// The pictures a scene shows on its first frame, known from its layout before the window is open.
#include "game/content/layout.h"
#include "game/scenes/game_content.h"

#include <glm/glm.hpp>

#include <string>
#include <utility>
#include <vector>

namespace game {

using PictureAtSize = std::pair<std::string, glm::ivec2>;  // a picture and about the pixels it is drawn at

// Every picture the layout's canvases show (not hidden, not fully transparent) with the pixels it is drawn
// at on a screen of `screen` pixels: the canvases are 1080 units wide. The scene's code may change some on
// its first frame and adds what is not in the layout (the cards).
std::vector<PictureAtSize> layoutPictures(const Layout& layout, bool warden, glm::vec2 screen);
// The same for the layout the scene of `sceneIndex` is built from; none for a scene not known.
std::vector<PictureAtSize> picturesAtStart(const GameContent& content, int sceneIndex, glm::vec2 screen);

}  // namespace game
