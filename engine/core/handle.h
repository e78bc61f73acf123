#pragma once
#include <cstdint>
#include <functional>

namespace eng {

// Identifies one scene object or component: a slot in the registry plus the slot's generation.
// A slot's generation changes when its occupant is destroyed, so old handles stop resolving.
struct Handle {
    uint32_t index = 0;  // 0 is never used: the null handle
    uint32_t generation = 0;

    bool isNull() const { return index == 0; }
    uint64_t key() const { return (uint64_t(index) << 32) | generation; }
    friend bool operator==(Handle, Handle) = default;
};

}  // namespace eng
