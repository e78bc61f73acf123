#pragma once
#include "engine/core/handle.h"

#include <unordered_map>
#include <vector>

namespace eng {

// Base of everything a Ref can point to: scene objects and components.
// Registration gives the object a handle; destroy() makes every handle to it resolve to none at once;
// reclaim (end of frame) frees the slot.
class Object {
public:
    Object() = default;
    // Copies are new objects: they get their own handle when registered.
    Object(const Object&) {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object();

    Handle handle() const { return handle_; }
    bool isDestroyed() const { return destroyed_; }

protected:
    friend class Registry;
    Handle handle_{};
    bool destroyed_ = false;
};

// The process-wide table from handles to live objects. Single-threaded, like the rest of the engine.
class Registry {
public:
    // Every Ref look-up goes through here: a plain object made before any code runs, so the call is no
    // more than an address.
    static Registry& instance() { return instance_; }

    Handle add(Object* object);
    // Binds an object to a handle reserved earlier (copying reserves handles before cloning).
    void bind(Handle handle, Object* object);
    Handle reserve();
    // Marks the object dead: its handles resolve to none from now on.
    void markDestroyed(Object* object);
    // Frees the slot; called when the object's memory goes away.
    void release(Object* object);
    Object* resolve(Handle handle) const {
        if (handle.isNull() || handle.index >= slots_.size()) return nullptr;
        const Slot& s = slots_[handle.index];
        return s.generation == handle.generation ? s.object : nullptr;
    }
    size_t liveCount() const { return live_; }

private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
    };
    static Registry instance_;
    std::vector<Slot> slots_;  // slot 0 stays empty once there is any: the null handle
    std::vector<uint32_t> free_;
    size_t live_ = 0;
};

// While objects are being copied, references into the copied subtree are redirected to the copies.
class CopyMap {
public:
    void add(Handle from, Handle to) { map_[from.key()] = to; }
    Handle remap(Handle h) const {
        auto it = map_.find(h.key());
        return it == map_.end() ? h : it->second;
    }
    // The map that Ref copies consult right now, or null outside a copy. Every Ref copy asks, so it is
    // answered inline.
    static const CopyMap* active() { return active_; }

    // Makes a map active for the lifetime of the scope.
    class Scope {
    public:
        explicit Scope(const CopyMap& map);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        const CopyMap* previous_;
    };

private:
    static inline const CopyMap* active_ = nullptr;
    std::unordered_map<uint64_t, Handle> map_;
};

}  // namespace eng
