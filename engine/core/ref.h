#pragma once
#include "engine/core/object.h"

#include <concepts>
#include <cstddef>
#include <stdexcept>
#include <string>

namespace eng {

// Thrown when code goes through a reference whose object is gone. The frame loop catches it around
// every component callback and routine step, logs it and goes on, so one bad rule never stops the game.
class DeadReference : public std::logic_error {
public:
    explicit DeadReference(const std::string& what) : std::logic_error(what) {}
};

// A weak handle to a scene object or component. It never owns; a destroyed target compares equal to
// none at once. Copying a Ref while a CopyMap is active redirects it to the copy of its target.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : handle_(object ? object->handle() : Handle{}) {}
    Ref(T& object) : handle_(object.handle()) {}
    Ref(const Ref& other) : handle_(remapped(other.handle_)) {}
    Ref& operator=(const Ref& other) {
        handle_ = remapped(other.handle_);
        return *this;
    }
    template <class U>
        requires std::derived_from<U, T>
    Ref(const Ref<U>& other) : handle_(remapped(other.handle())) {}

    // The target, or null when there is none or it was destroyed.
    T* get() const { return static_cast<T*>(Registry::instance().resolve(handle_)); }
    T* operator->() const { return &deref(); }
    T& operator*() const { return deref(); }
    explicit operator bool() const { return get() != nullptr; }

    Handle handle() const { return handle_; }
    void reset() { handle_ = {}; }

    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

    // Builds a Ref from a handle whose target is known to be a T (or none).
    static Ref fromHandle(Handle h) {
        Ref r;
        r.handle_ = h;
        return r;
    }

private:
    static Handle remapped(Handle h) {
        const CopyMap* map = CopyMap::active();
        return map ? map->remap(h) : h;
    }
    T& deref() const {
        T* p = get();
        if (!p) throw DeadReference("the referenced object is missing or was destroyed");
        return *p;
    }

    Handle handle_{};
};

// Narrows a reference to a derived type; none when the target is of another type.
template <class T, class U>
Ref<T> ref_cast(const Ref<U>& r) {
    return Ref<T>(dynamic_cast<T*>(r.get()));
}

}  // namespace eng
