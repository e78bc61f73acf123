#pragma once
#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"

#include <memory>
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
    Component(const Component& other) : Object(other), enabled_(other.enabled_), cloner_(other.cloner_) {}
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

    // Starts a routine owned by this component: it runs at once up to its first wait.
    RoutineHandle StartCoroutine(Routine routine);

private:
    friend class GameObject;
    friend class Scene;
    using Cloner = std::unique_ptr<Component> (*)(const Component&);

    GameObject* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
    Cloner cloner_ = nullptr;
};

}  // namespace eng
