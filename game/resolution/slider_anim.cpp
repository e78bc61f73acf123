/*
 * Plays the bar's handle and fill clips and colours its change label; a missing object or
 * Animation is skipped.
 */
#include "game/resolution/slider_anim.h"

namespace game {

namespace {
void play(const eng::Ref<eng::GameObject>& object, const char* clip) {
    if (!object) return;
    if (auto* animation = object->GetComponent<eng::Animation>()) animation->Play(clip);
}
}  // namespace

void sliderAnim::Awake() {
    // The colours are static, so this assignment sets them for all bars.
    colorGreen = {0.0f, 0.6509f, 0.0f, 1.0f};
    colorRed = {0.6132f, 0.0f, 0.0f, 1.0f};
    if (anim) anim->setEnabled(false);
}

void sliderAnim::showChange(const std::string& label, int modifier) {
    play(handle, "AnimateHandle");
    // The handle has already pulsed, so a bar without a label still shows the change.
    if (!sliderText) return;
    sliderText->text = label;
    sliderText->color = modifier < 0 ? colorRed : modifier > 0 ? colorGreen : colorNeutral;
}

void sliderAnim::flashFill() { play(fill, "slider_color"); }

}  // namespace game
