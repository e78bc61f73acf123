#pragma once
#include "engine/core/component.h"
#include "engine/core/transform.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {

// A scene object: name, tag, active flag, a Transform, children and an ordered list of components.
// Owned by its Scene; everything else holds it through Ref<GameObject>.
class GameObject : public Object {
    // What activeInHierarchy() reads, ahead of everything else: it is asked for every updated component
    // every frame.
    Scene* scene_;
    bool active_ = true;
    bool template_ = false;
    mutable bool activeInHierarchy_ = false;
    mutable uint64_t activeKnownAt_ = 0;  // the scene's structure version activeInHierarchy was worked out at
    bool keepOnGameClock_ = false;
    mutable bool onGameClockInHierarchy_ = false;
    mutable uint64_t clockKnownAt_ = 0;  // the structure version onGameClock was worked out at

public:
    explicit GameObject(Scene& scene, std::string name = {});
    GameObject(const GameObject&) = delete;
    ~GameObject() override;

    std::string name;
    std::string tag;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }

    bool activeSelf() const { return active_; }
    // Active itself and under active parents; remembered until the scene's structure next changes.
    bool activeInHierarchy() const;
    // Shows or hides the object and its subtree; components get OnEnable / OnDisable accordingly.
    void SetActive(bool active);
    bool isTemplate() const;

    // Keeps the object and its subtree on the game clock rather than the scene's: a panel that holds the
    // scene's clock keeps its own controls and animations running.
    void keepOnGameClock(bool keep);
    bool keptOnGameClock() const { return keepOnGameClock_; }
    // True when this object or a parent is kept on the game clock; remembered like activeInHierarchy.
    bool onGameClock() const;

    template <class T, class... A>
    T& AddComponent(A&&... args) {
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        c->cloner_ = [](const Component& from) -> std::unique_ptr<Component> {
            return std::make_unique<T>(static_cast<const T&>(from));
        };
        c->typeId_ = detail::componentTypeId<T>();
        c->hasUpdate_ = !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (!c->isDestroyed())
                if (auto* t = componentCast<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!c->isDestroyed())
                if (auto* t = componentCast<T>(c.get())) out.push_back(t);
        return out;
    }
    // Depth first, this object included.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy() && !isTemplate()) return nullptr;
        if (auto* t = GetComponent<T>()) return t;
        for (auto& child : transform_.children())
            if (auto* c = child.get())
                if (includeInactive || c->activeSelf())
                    if (auto* t = c->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->transform_.parent().get())
            if (auto* t = o->GetComponent<T>()) return t;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Finds a descendant by name (depth first), or none.
    Ref<GameObject> findChild(const std::string& childName) const;

private:
    friend class Scene;
    friend class Transform;
    void attach(std::unique_ptr<Component> c);
    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !active_) return;
        for (auto* t : GetComponents<T>()) out.push_back(t);
        for (auto& child : transform_.children())
            if (auto* c = child.get()) c->collectInChildren<T>(out, includeInactive);
    }

    Transform transform_;
    size_t slot_ = 0;  // position in the scene's ownership list
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::GetComponent() const {
    return object_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return object_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return object_->GetComponentInParent<T>();
}

}  // namespace eng
