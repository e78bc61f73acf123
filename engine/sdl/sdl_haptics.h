#pragma once
#include "engine/services/haptics.h"

struct _SDL_Haptic;

namespace eng {

// Vibrates through SDL's haptic subsystem when the machine has a rumble device (a phone, a game pad), and
// through the page's navigator.vibrate in a browser. Without either it does nothing.
class SdlHaptics : public Haptics {
public:
    SdlHaptics();
    ~SdlHaptics() override;
    SdlHaptics(const SdlHaptics&) = delete;
    SdlHaptics& operator=(const SdlHaptics&) = delete;

    void vibrate(int milliseconds) override;
    // A rumble device was found and opened (always false in a browser, which vibrates on its own).
    bool hasDevice() const { return device_ != nullptr; }

private:
    _SDL_Haptic* device_ = nullptr;
};

}  // namespace eng
