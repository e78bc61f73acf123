/*
 * Walks a subtree for its images and hands each non-empty sprite path to the preloader; an image
 * without a sprite has no picture to prepare.
 */
#include "engine/services/picture_preload.h"

#include "engine/core/game_object.h"
#include "engine/ui/image.h"

namespace eng {

void preloadPicturesOf(PicturePreload& pictures, const GameObject& root) {
    for (const Image* image : root.GetComponentsInChildren<Image>(true))
        if (!image->sprite.empty()) pictures.preload(image->sprite);
}

}  // namespace eng
