#include "engine/core/object.h"

namespace eng {

Object::~Object() { Registry::instance().release(this); }

// Made before any code runs: constant-initialised where the standard library's vector allows it; the
// browser build's library makes it at static initialisation instead, and no object is made before main.
#if defined(__cpp_lib_constexpr_vector)
constinit
#endif
    Registry Registry::instance_;

Handle Registry::reserve() {
    if (slots_.empty()) slots_.push_back(Slot{});  // the null handle's
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = uint32_t(slots_.size());
        slots_.push_back(Slot{});
    }
    return Handle{index, slots_[index].generation};
}

Handle Registry::add(Object* object) {
    Handle h = reserve();
    bind(h, object);
    return h;
}

void Registry::bind(Handle handle, Object* object) {
    slots_[handle.index].object = object;
    object->handle_ = handle;
    ++live_;
}

void Registry::markDestroyed(Object* object) {
    if (object->destroyed_) return;
    object->destroyed_ = true;
    Handle h = object->handle_;
    if (h.isNull() || slots_[h.index].object != object) return;
    slots_[h.index].object = nullptr;
    ++slots_[h.index].generation;
    free_.push_back(h.index);
    --live_;
}

void Registry::release(Object* object) {
    // A destroyed object already gave its slot back; a live one gives it back now.
    markDestroyed(object);
}

CopyMap::Scope::Scope(const CopyMap& map) : previous_(active_) { active_ = &map; }
CopyMap::Scope::~Scope() { active_ = previous_; }

}  // namespace eng
