#pragma once
#include <vector>

namespace eng {

// The device's vibration motor, as a service of the runtime. A request on a device that cannot vibrate
// does nothing.
class Haptics {
public:
    virtual ~Haptics() = default;
    // A short vibration of `milliseconds`.
    virtual void vibrate(int milliseconds) = 0;
};

// Records the requests instead of vibrating (headless runs and tests).
class RecordingHaptics : public Haptics {
public:
    void vibrate(int milliseconds) override { requests_.push_back(milliseconds); }
    const std::vector<int>& requests() const { return requests_; }

private:
    std::vector<int> requests_;
};

}  // namespace eng
