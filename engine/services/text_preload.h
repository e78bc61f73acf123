#pragma once
#include <string>

namespace eng {

class Text;
class GameObject;

// Texts a scene will show later, named ahead so that the frame that first shows one need not render it
// (nor open its font size). A window renders them a few a frame on the frames before; a headless run
// draws nothing and provides no preloader.
class TextPreload {
public:
    virtual ~TextPreload() = default;
    // `shown`, in bold or not, as `label` inside `root` (a template, say) will show it in a copy of `root`
    // placed under `parent` at the local scale `scale`. One gone by the time it is rendered is skipped.
    virtual void preload(const Text& label, const std::string& shown, bool bold, const GameObject& root,
                         const GameObject& parent, float scale) = 0;
};

}  // namespace eng
