#pragma once
#include "engine/core/clock.h"
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

namespace eng {

class GameObject;
class Transform;
class Scene;
class Runtime;

// A behaviour or a piece of data attached to a scene object.
// Life: Awake (when its object first becomes active in the hierarchy; for a scene, once the whole scene is
// built) → OnEnable → Start (at the beginning of its first frame while enabled) → Update each frame …
// → OnDisable → OnDestroy. A switched-off component runs no Start or Update and gets no pointer events,
// but its operations can still be called and its routines keep running.
class Component : public Object {
public:
    Component() = default;
    Component(const Component& other)
        : Object(other), enabled_(other.enabled_), cloner_(other.cloner_), typeId_(other.typeId_),
          hasUpdate_(other.hasUpdate_) {}
    Component& operator=(const Component&) = delete;
    ~Component() override = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDestroy() {}

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    // Enabled, on a live object that is active in the hierarchy.
    bool isActiveAndEnabled() const;

    GameObject& gameObject() const { return *object_; }
    Transform& transform() const;
    Scene& scene() const;
    Runtime& runtime() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Starts a routine owned by this component: it runs at once up to its first wait, and lives by the
    // component's clock (below) as the component is placed when it starts.
    RoutineHandle StartCoroutine(Routine routine);

    // The clock this component lives by: its scene's clock, or the game clock on an object kept on it.
    // Movements read its deltaTime, so they stop while the scene's clock is held and speed up with it.
    const Clock& clock() const;
    // True while the component lives by its scene's clock and that clock is held: it gets no Update and
    // no pointer events, and its routines wait.
    bool paused() const;
    // A component that keeps the screen laid out (fitting to the safe area, say) says so here: it runs
    // by the game clock wherever it sits.
    virtual bool livesByGameClock() const { return false; }

    // A small number naming the component's own class, given when it is added to an object; kUnknownType
    // for a component made outside an object.
    static constexpr uint32_t kUnknownType = UINT32_MAX;
    uint32_t typeId() const { return typeId_; }
    // False when the class keeps the empty Update: the frame loop need not call it.
    bool hasUpdate() const { return hasUpdate_; }

private:
    friend class GameObject;
    friend class Scene;
    bool onGameClock() const;
    using Cloner = std::unique_ptr<Component> (*)(const Component&);

    GameObject* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    Cloner cloner_ = nullptr;
    uint32_t typeId_ = kUnknownType;
    bool hasUpdate_ = true;
};

namespace detail {
uint32_t nextComponentTypeId();
template <class T>
uint32_t componentTypeId() {
    static const uint32_t id = nextComponentTypeId();
    return id;
}

// Per target class, indexed by a component's class: 0 not asked yet, 1 is a T, -1 is not. A plain
// variable rather than a function's static, so that a look-up needs no guard and inlines.
template <class T>
inline std::vector<int8_t> castKnown;

template <class T>
T* castAndNote(Component* c, uint32_t id) {
    T* t = dynamic_cast<T*>(c);
    if (id != Component::kUnknownType) {
        auto& known = castKnown<T>;
        if (id >= known.size()) known.resize(size_t(id) + 1, 0);
        known[id] = t ? 1 : -1;
    }
    return t;
}
}  // namespace detail

// The component as a T, or null: dynamic_cast, with the answer remembered per pair of classes, since the
// hierarchy is walked for every look-up by type and look-ups happen every frame. `id` is the component's
// typeId(), for a caller that has it at hand: once the answer is known, the component itself is not read.
template <class T>
T* componentCast(Component* c, uint32_t id) {
    const auto& known = detail::castKnown<T>;
    if (id >= known.size() || known[id] == 0) return detail::castAndNote<T>(c, id);
    if (known[id] < 0) return nullptr;
    if constexpr (std::is_base_of_v<Component, std::remove_cv_t<T>>)
        return static_cast<T*>(c);
    else
        return dynamic_cast<T*>(c);  // an interface beside Component: the cast moves the pointer
}
template <class T>
T* componentCast(Component* c) {
    return componentCast<T>(c, c->typeId());
}
template <class T>
const T* componentCast(const Component* c) {
    return componentCast<const T>(const_cast<Component*>(c));
}

}  // namespace eng
