#pragma once
#include <algorithm>
#include <cstdint>
#include <limits>

namespace eng {

// When a cache that drops what was left idle for some frames must walk its entries at a frame's end. Each
// entry falls due on a frame that only ever moves later (a use moves it on), so the earliest due frame the
// last walk found, lowered for each entry added since, is never later than the first entry that really
// falls due: on the frames before it, a walk would drop nothing.
class IdleSweep {
public:
    // Whether the end of `frame` must walk the entries, with this idle limit.
    bool needed(uint64_t frame, int maxIdleFrames) const { return maxIdleFrames != maxIdle_ || frame >= earliest_; }
    // A walk begins; it names the due frame of each entry it keeps.
    void begin(int maxIdleFrames) {
        maxIdle_ = maxIdleFrames;
        earliest_ = kNever;
    }
    void kept(uint64_t dueFrame) { earliest_ = std::min(earliest_, dueFrame); }
    // The first frame at whose end an entry last used on `frame` may be dropped, at the last walk's limit.
    uint64_t dueAfterUse(uint64_t frame) const { return frame + uint64_t(std::max(maxIdle_, 0)) + 1; }
    void added(uint64_t frame) { kept(dueAfterUse(frame)); }
    void clear() { earliest_ = kNever; }

private:
    static constexpr uint64_t kNever = std::numeric_limits<uint64_t>::max();
    int maxIdle_ = -1;  // no walk yet: the first frame's end walks
    uint64_t earliest_ = kNever;
};

}  // namespace eng
