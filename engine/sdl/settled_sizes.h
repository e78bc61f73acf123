#pragma once
#include <cstdint>
#include <map>

namespace eng {

// Tells a size something keeps from the sizes it passes through while it scales: a key (a picture or a
// text at one size) asked for in two frames running has settled. The caches draw a passing size from a
// size they have, and make a texture only for a settled one.
template <class Key>
class SettledSizes {
public:
    // Notes that `key` is asked for in `frame`; true when it was asked for in the frame before too.
    template <class Lookup>
    bool settled(const Lookup& key, uint64_t frame) {
        auto it = asked_.find(key);
        if (it == asked_.end()) {
            asked_.emplace(Key(key), frame);
            return false;
        }
        const bool kept = it->second + 1 == frame;
        it->second = frame;
        return kept;
    }
    // Forgets the keys not asked for in `frame`, at its end.
    void endFrame(uint64_t frame) {
        std::erase_if(asked_, [frame](const auto& asked) { return asked.second < frame; });
    }

private:
    std::map<Key, uint64_t, std::less<>> asked_;
};

}  // namespace eng
