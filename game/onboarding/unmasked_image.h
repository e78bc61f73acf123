#pragma once
// The tutorial's dark layer: an image drawn everywhere except inside the mask's window.
#include "engine/ui/image.h"
#include "engine/ui/material.h"

namespace game {

class UnmaskedImage : public eng::Image {
public:
    // Takes its parent (the mask) as the window unless the scene gave it one.
    void Awake() override;
    // A fresh copy of the plain material with the stencil test inverted: drawn only where the mask is not.
    eng::MaterialRef materialForRendering() const;
};

}  // namespace game
