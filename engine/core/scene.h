#pragma once
#include "engine/core/clock.h"
#include "engine/core/game_object.h"
#include "engine/core/routine.h"

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace eng {

class Runtime;

// Owns every object of one loaded scene, its templates and its routines, and runs the scene's part of a
// frame. Objects are kept in hierarchy order: roots in creation order, children in sibling order.
class Scene {
public:
    Scene(Runtime& runtime, int buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    int buildIndex() const { return buildIndex_; }
    Runtime& runtime() const { return *runtime_; }
    Scheduler& scheduler() { return scheduler_; }
    // The scene's own clock (a match's clock): its components' Updates, routines and pointer events wait
    // while it is held, except on objects kept on the game clock.
    SceneClock& clock() { return clock_; }
    const SceneClock& clock() const { return clock_; }

    // A new active object (under `parent` when given). Outside scene building its components wake at
    // once as they are added.
    GameObject& CreateObject(const std::string& name, Ref<GameObject> parent = {});
    // A template: an inactive object outside the hierarchy, only ever copied.
    GameObject& CreateTemplate(const std::string& name);

    // Copies an object (a template or any live object) with its subtree and components. References that
    // point into the copied subtree follow the copy; references outside stay. Subscriptions and running
    // routines are not copied. A copy of a template is active.
    GameObject& Instantiate(const GameObject& original, glm::vec3 position, glm::quat rotation,
                            Ref<GameObject> parent = {});
    GameObject& Instantiate(const GameObject& original, Ref<GameObject> parent = {});

    // Destroys an object and its subtree: they compare equal to none at once and leave their parent at
    // once; memory goes at the end of the frame, so code that destroys its own object is safe.
    void Destroy(GameObject& object);
    void Destroy(Component& component);

    Ref<GameObject> FindWithTag(const std::string& tag) const;
    std::vector<Ref<GameObject>> FindGameObjectsWithTag(const std::string& tag) const;
    Ref<GameObject> Find(const std::string& name) const;
    const std::vector<Ref<GameObject>>& roots() const { return roots_; }
    // Every live object in hierarchy order, depth first (templates excluded).
    std::vector<GameObject*> objectsInOrder() const { return order(); }
    // The same list, kept until the structure next changes: for loops that run no component code.
    const std::vector<GameObject*>& order() const;
    template <class T>
    T* FindObjectOfType() const {
        const std::vector<T*>& all = componentsOfType<T>();
        return all.empty() ? nullptr : all.front();
    }
    // Every live component that is a T on a live object, objects in hierarchy order and each object's
    // components in order, shown or hidden, switched on or off. Kept until the structure next changes.
    template <class T>
    const std::vector<T*>& componentsOfType() const {
        const uint32_t type = detail::componentTypeId<T>();
        if (type >= typeLists_.size()) typeLists_.resize(size_t(type) + 1);
        TypeList& list = typeLists_[type];
        if (!list.items) list.items = std::make_shared<std::vector<T*>>();
        auto& items = *static_cast<std::vector<T*>*>(list.items.get());
        if (list.version != structureVersion_) {
            items.clear();
            for (const TypedComponent& e : allComponents())
                if (T* t = componentCast<T>(e.component, e.type)) items.push_back(t);
            list.version = structureVersion_;
        }
        return items;
    }
    // Every live component on a live object, in the order above, with its typeId(): kept until the
    // structure next changes, and shared by the look-ups by type.
    struct TypedComponent {
        uint32_t type;
        Component* component;
    };
    const std::vector<TypedComponent>& allComponents() const;

    // Changes whenever an object is created, destroyed, shown, hidden or moved in the hierarchy, or a
    // component is added or destroyed. Values are unique across scenes, so a remembered (scene, version)
    // pair never matches a later scene by chance.
    uint64_t structureVersion() const { return structureVersion_; }
    void structureChanged();

    // Scene building: Awake is held back until the builder has wired every reference.
    void beginBuild() { building_ = true; }
    void endBuild();
    bool building() const { return building_; }

    // Frame phases, called by the Runtime in this order.
    void runPendingStarts();
    void runUpdates();
    void resumeRoutines(double gameTime, uint64_t frame);
    void reclaimDestroyed();

    // Lifecycle plumbing used by GameObject and Component.
    void componentAdded(Component& c);
    void activationChanged(GameObject& root);
    void componentEnabledChanged(Component& c);

    size_t objectCount() const { return objects_.size(); }

private:
    void wake(Component& c);
    void refreshEnabledState(Component& c);
    void destroyRecursive(GameObject& o);
    void destroyComponentOnly(Component& c);
    void collect(GameObject& o, std::vector<GameObject*>& out) const;
    // Adds the subtree to order_ and its components to allComponents_, noting on the way whether each
    // object is active in the hierarchy.
    void collectInOrder(GameObject& o, bool parentActive) const;
    std::unique_ptr<GameObject> take(GameObject& o);
    void adopt(std::unique_ptr<GameObject> o);
    GameObject& copySubtree(const GameObject& src, CopyMap& map, std::vector<GameObject*>& created);

    friend class Transform;
    void rootAdded(GameObject& o);
    void rootRemoved(GameObject& o);

    Runtime* runtime_;
    int buildIndex_;
    bool building_ = false;
    bool unloading_ = false;
    Scheduler scheduler_;
    SceneClock clock_;
    std::vector<std::unique_ptr<GameObject>> objects_;  // owns everything, templates included
    std::vector<Ref<GameObject>> roots_;
    std::vector<Ref<Component>> pendingStart_;
    std::vector<std::unique_ptr<GameObject>> graveyard_;
    std::vector<std::unique_ptr<Component>> componentGraveyard_;

    uint64_t structureVersion_ = 0;
    mutable uint64_t orderVersion_ = 0;
    mutable std::vector<GameObject*> order_;
    uint64_t updatesVersion_ = 0;
    std::vector<Ref<Component>> updates_;  // components that may need an Update, in frame order
    std::vector<Component*> updateTargets_;  // the same, usable while the structure stays at updatesVersion_
    struct TypeList {
        uint64_t version = 0;
        std::shared_ptr<void> items;  // std::vector<T*>
    };
    mutable std::vector<TypeList> typeLists_;  // componentsOfType answers by type
    mutable std::vector<TypedComponent> allComponents_;  // made with order_
};

namespace detail {
void reportFailure(const char* what, const char* error);
}

// Calls a component callback; an exception is logged as an error and the frame goes on.
template <class F>
void guarded(const char* what, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        detail::reportFailure(what, e.what());
    } catch (...) {
        detail::reportFailure(what, nullptr);
    }
}

}  // namespace eng
