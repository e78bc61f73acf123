#pragma once
#include <string>

namespace eng {

class GameObject;

// Pictures a scene will show later, named ahead so that the frame that first shows one need not
// rasterise it. A window prepares them away from the frame; a headless run draws nothing and provides
// no preloader.
class PicturePreload {
public:
    virtual ~PicturePreload() = default;
    // A content path of a picture, as an Image's sprite names it.
    virtual void preload(const std::string& sprite) = 0;
};

// Preloads every picture the Images of `root` and its subtree show, templates included.
void preloadPicturesOf(PicturePreload& pictures, const GameObject& root);

}  // namespace eng
