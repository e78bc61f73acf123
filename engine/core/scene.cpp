/*
 * Holds a scene's objects, copies and destroys object trees, and calls the component callbacks.
 * objects_ owns the memory, while roots_ and the child lists give the order in which objects are
 * walked. Changes to the tree raise structureVersion_, and the cached walk, the update list and
 * the stored activity hold only for the version they were made at. Destroyed things stop resolving
 * through Ref at once, but their memory waits in the graveyards until reclaimDestroyed.
 * refreshEnabledState decides when Awake, OnEnable and OnDisable run and queues Start.
 */
#include "engine/core/scene.h"

#include "engine/core/log.h"

#include <algorithm>

namespace eng {

namespace detail {
void reportFailure(const char* what, const char* error) {
    if (error)
        log::error("{} failed: {}", what, error);
    else
        log::error("{} failed with an unknown error", what);
}
}  // namespace detail

namespace {
uint64_t g_lastStructureVersion = 0;  // shared by every scene: versions never repeat
}

void Scene::structureChanged() { structureVersion_ = ++g_lastStructureVersion; }

Scene::Scene(Runtime& runtime, int buildIndex) : runtime_(&runtime), buildIndex_(buildIndex) { structureChanged(); }

Scene::~Scene() {
    // Makes destroyRecursive leave objects in objects_, since taking them out would change the
    // list while the loop below walks it.
    unloading_ = true;
    // Every object gets its OnDisable / OnDestroy, then routines die, then memory goes.
    for (auto& o : objects_)
        if (!o->isDestroyed() && !o->transform().parent()) destroyRecursive(*o);
    // Destroying a suspended coroutine runs the destructors of its locals, which may still touch
    // objects, so this comes before their memory is freed.
    scheduler_.killAll();
    graveyard_.clear();
    componentGraveyard_.clear();
    objects_.clear();
}

GameObject& Scene::CreateObject(const std::string& name, Ref<GameObject> parent) {
    auto owned = std::make_unique<GameObject>(*this, name);
    GameObject& o = *owned;
    adopt(std::move(owned));
    // A parent that was already destroyed tests as none, so the new object then becomes a root.
    if (parent) {
        o.transform_.parent_ = parent;
        parent->transform_.children_.push_back(Ref<GameObject>(&o));
    } else {
        rootAdded(o);
    }
    structureChanged();
    return o;
}

// A template is owned like other objects but never joins roots_, so the walk behind Find,
// FindWithTag and the updates does not reach it.
GameObject& Scene::CreateTemplate(const std::string& name) {
    auto owned = std::make_unique<GameObject>(*this, name);
    GameObject& o = *owned;
    o.template_ = true;
    adopt(std::move(owned));
    return o;
}

void Scene::adopt(std::unique_ptr<GameObject> o) {
    o->slot_ = objects_.size();
    objects_.push_back(std::move(o));
    structureChanged();
}

// Removes an object in constant time by moving the last one into its slot: taking slot 1 of 4 puts
// the object from slot 3 there and sets its slot_ to 1. The order of objects_ therefore means
// nothing. When o is itself the last, the move is skipped, as its entry is already null.
std::unique_ptr<GameObject> Scene::take(GameObject& o) {
    size_t slot = o.slot_;
    std::unique_ptr<GameObject> owned = std::move(objects_[slot]);
    if (slot + 1 != objects_.size()) {
        objects_[slot] = std::move(objects_.back());
        objects_[slot]->slot_ = slot;
    }
    objects_.pop_back();
    return owned;
}

void Scene::rootAdded(GameObject& o) {
    roots_.push_back(Ref<GameObject>(&o));
    structureChanged();
}

void Scene::rootRemoved(GameObject& o) {
    // Refs compare by what they resolve to, so this finds o only while it is still registered.
    std::erase(roots_, Ref<GameObject>(&o));
    structureChanged();
}

// Adds copies to created parent first, then child by child, skipping dead children. Instantiate
// gathers its sources in the same order and pairs the two lists by index, so both walks must
// change together.
GameObject& Scene::copySubtree(const GameObject& src, CopyMap& map, std::vector<GameObject*>& created) {
    auto owned = std::make_unique<GameObject>(*this, src.name);
    GameObject& copy = *owned;
    adopt(std::move(owned));
    created.push_back(&copy);
    map.add(src.handle(), copy.handle());
    for (auto& c : src.components_)
        if (!c->isDestroyed()) map.add(c->handle(), Registry::instance().reserve());
    for (auto& child : src.transform_.children()) {
        if (auto* c = child.get()) {
            GameObject& childCopy = copySubtree(*c, map, created);
            childCopy.transform_.parent_ = Ref<GameObject>(&copy);
            copy.transform_.children_.push_back(Ref<GameObject>(&childCopy));
        }
    }
    return copy;
}

GameObject& Scene::Instantiate(const GameObject& original, Ref<GameObject> parent) {
    return Instantiate(original, original.transform().position(), original.transform().rotation(), parent);
}

GameObject& Scene::Instantiate(const GameObject& original, glm::vec3 position, glm::quat rotation,
                               Ref<GameObject> parent) {
    // First pass: every object of the copy exists and every component has its handle reserved,
    // so that references copied in the second pass can be redirected.
    CopyMap map;
    std::vector<GameObject*> created;
    GameObject& root = copySubtree(original, map, created);

    std::vector<const GameObject*> sources;
    std::function<void(const GameObject&)> gather = [&](const GameObject& o) {
        sources.push_back(&o);
        for (auto& child : o.transform_.children())
            if (auto* c = child.get()) gather(*c);
    };
    gather(original);

    {
        // While this scope lasts, a Ref copied by a cloner that points into the original tree
        // comes out pointing at the matching copy. It closes before the parent is linked below, so
        // that Ref is stored as given.
        CopyMap::Scope scope(map);
        for (size_t i = 0; i < sources.size(); ++i) {
            const GameObject& src = *sources[i];
            GameObject& dst = *created[i];
            dst.tag = src.tag;
            dst.active_ = src.active_;
            dst.keepOnGameClock_ = src.keepOnGameClock_;
            dst.transform_.localPosition = src.transform_.localPosition;
            dst.transform_.localRotation = src.transform_.localRotation;
            dst.transform_.localScale = src.transform_.localScale;
            for (auto& c : src.components_) {
                if (c->isDestroyed()) continue;
                std::unique_ptr<Component> clone = c->cloner_(*c);
                // Gives the reserved handle its target; Refs to this component that were copied
                // earlier in the loop resolve from here on.
                Registry::instance().bind(map.remap(c->handle()), clone.get());
                clone->object_ = &dst;
                dst.components_.push_back(std::move(clone));
            }
        }
    }

    // Applies to the root alone; its children keep the active flags they were copied with.
    if (original.template_) root.active_ = true;
    if (parent) {
        root.transform_.parent_ = parent;
        parent->transform_.children_.push_back(Ref<GameObject>(&root));
    } else {
        rootAdded(root);
    }
    // For the root, the given position and rotation replace the copied local ones; the local scale
    // stays that of the original.
    root.transform_.setPosition(position);
    root.transform_.setRotation(rotation);
    structureChanged();

    // During a build this is left to endBuild, which wakes the whole scene together.
    if (!building_)
        for (GameObject* o : created)
            for (auto& c : o->components_) refreshEnabledState(*c);
    return root;
}

void Scene::Destroy(GameObject& object) {
    if (object.isDestroyed()) return;
    // Detached first, while the object still resolves; after markDestroyed its Refs would compare
    // equal to none.
    object.transform_.detachFromParent();
    destroyRecursive(object);
}

// The object is marked before its components' callbacks run, so a Ref to it already reads as none
// inside OnDisable and OnDestroy. Its own components go first, then its children.
void Scene::destroyRecursive(GameObject& o) {
    Registry::instance().markDestroyed(&o);
    structureChanged();
    for (auto& c : o.components_) destroyComponentOnly(*c);
    for (auto& child : o.transform_.children_) {
        // The children were registered objects; resolve through the raw list since o is dead now.
        if (auto* c = child.get()) destroyRecursive(*c);
    }
    // The memory is kept until the end of the frame because the object may be destroying itself
    // from one of its own callbacks, which still has to return.
    if (!unloading_) graveyard_.push_back(take(o));
}

// Keeps callbacks paired: OnDisable follows only an OnEnable, and OnDestroy only an Awake, so a
// component that never woke gets neither. enableCalled_ is cleared before the call so that a
// nested change cannot run OnDisable twice.
void Scene::destroyComponentOnly(Component& c) {
    if (c.isDestroyed()) return;
    if (c.enableCalled_) {
        c.enableCalled_ = false;
        guarded("OnDisable", [&] { c.OnDisable(); });
    }
    if (c.awoken_) guarded("OnDestroy", [&] { c.OnDestroy(); });
    Registry::instance().markDestroyed(&c);
    structureChanged();
}

void Scene::Destroy(Component& component) {
    if (component.isDestroyed()) return;
    destroyComponentOnly(component);
    auto& list = component.object_->components_;
    // Searched for after the callbacks, which may have changed the list. The component moves to
    // the graveyard as it may be the one running this call.
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == &component) {
            componentGraveyard_.push_back(std::move(*it));
            list.erase(it);
            break;
        }
    }
}

void Scene::collect(GameObject& o, std::vector<GameObject*>& out) const {
    out.push_back(&o);
    for (auto& child : o.transform_.children())
        if (auto* c = child.get()) collect(*c, out);
}

void Scene::collectInOrder(GameObject& o, bool parentActive) const {
    order_.push_back(&o);
    for (auto& c : o.components_)
        if (!c->isDestroyed()) allComponents_.push_back({c->typeId(), c.get()});
    // What activeInHierarchy() would work out, known here for free.
    const bool active = parentActive && o.active_ && !o.destroyed_ && !o.template_;
    o.activeInHierarchy_ = active;
    // Ties the stored activity to this version. A child whose own flag is on is still stored as
    // inactive when parentActive is false.
    o.activeKnownAt_ = structureVersion_;
    for (auto& child : o.transform_.children())
        if (auto* c = child.get()) collectInOrder(*c, active);
}

// Rebuilds the walk only if the structure changed since the last one. The result refers to a
// member that a later call may refill, so a caller that runs callbacks while looping must copy it,
// as endBuild does.
const std::vector<GameObject*>& Scene::order() const {
    if (orderVersion_ != structureVersion_) {
        order_.clear();
        allComponents_.clear();
        for (auto& r : roots_)
            if (auto* o = r.get()) collectInOrder(*o, true);
        orderVersion_ = structureVersion_;
    }
    return order_;
}

const std::vector<Scene::TypedComponent>& Scene::allComponents() const {
    order();  // made on the same walk
    return allComponents_;
}

Ref<GameObject> Scene::FindWithTag(const std::string& tag) const {
    for (auto* o : order())
        if (o->tag == tag && o->activeInHierarchy()) return Ref<GameObject>(o);
    return {};
}

std::vector<Ref<GameObject>> Scene::FindGameObjectsWithTag(const std::string& tag) const {
    std::vector<Ref<GameObject>> out;
    for (auto* o : order())
        if (o->tag == tag && o->activeInHierarchy()) out.emplace_back(o);
    return out;
}

Ref<GameObject> Scene::Find(const std::string& name) const {
    for (auto* o : order())
        if (o->name == name && o->activeInHierarchy()) return Ref<GameObject>(o);
    return {};
}

void Scene::endBuild() {
    // Cleared first, because refreshEnabledState does nothing while it is set. Objects an Awake
    // instantiates from here on are woken by Instantiate itself and need not be in the list below.
    building_ = false;
    // Set-up of the whole scene first, then OnEnable, so every Awake sees a complete scene.
    std::vector<GameObject*> order = objectsInOrder();  // a copy: Awake may change the structure
    for (GameObject* o : order)
        if (o->activeInHierarchy())
            for (auto& c : o->components_)
                if (!c->awoken_ && !c->isDestroyed()) wake(*c);
    for (GameObject* o : order)
        for (auto& c : o->components_)
            if (!c->isDestroyed()) refreshEnabledState(*c);
}

void Scene::wake(Component& c) {
    // Set before the call, so a refresh triggered from inside Awake does not wake the component
    // again, and an Awake that fails is not retried.
    c.awoken_ = true;
    guarded("Awake", [&] { c.Awake(); });
}

// Brings a component's callbacks in line with its present state; calling it again without a change
// does nothing. A disabled component on an active object still gets Awake, but no OnEnable.
void Scene::refreshEnabledState(Component& c) {
    if (building_ || c.isDestroyed()) return;
    bool objectActive = c.object_->activeInHierarchy();
    if (objectActive && !c.awoken_) wake(c);
    if (c.isDestroyed()) return;
    // Activity is asked for again because Awake may have switched the object off.
    bool on = c.enabled_ && c.object_->activeInHierarchy();
    if (on && !c.enableCalled_) {
        c.enableCalled_ = true;
        guarded("OnEnable", [&] { c.OnEnable(); });
        // Disabling and enabling a component before its Start queues it twice; runPendingStarts
        // skips the second entry because started_ is set by then.
        if (!c.started_) pendingStart_.emplace_back(&c);
    } else if (!on && c.enableCalled_) {
        c.enableCalled_ = false;
        guarded("OnDisable", [&] { c.OnDisable(); });
    }
}

void Scene::componentAdded(Component& c) { refreshEnabledState(c); }

void Scene::componentEnabledChanged(Component& c) { refreshEnabledState(c); }

void Scene::activationChanged(GameObject& root) {
    std::vector<GameObject*> subtree;
    collect(root, subtree);
    // The subtree was collected beforehand and components are reached by index, since a callback
    // may add objects or make a component list reallocate.
    for (GameObject* o : subtree)
        for (size_t i = 0; i < o->components_.size(); ++i) refreshEnabledState(*o->components_[i]);
}

void Scene::runPendingStarts() {
    // Taking the list away leaves components enabled during a Start for the next frame. An entry
    // that is inactive now is dropped, and its next OnEnable queues it again.
    auto pending = std::move(pendingStart_);
    pendingStart_.clear();
    for (auto& r : pending) {
        Component* c = r.get();
        if (!c || c->started_ || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        guarded("Start", [&] { c->Start(); });
    }
}

void Scene::runUpdates() {
    // The list is taken as the frame's updates begin; it is made again only after the structure changed,
    // and changes made by the updates themselves show from the next frame on.
    if (updatesVersion_ != structureVersion_) {
        updates_.clear();
        updateTargets_.clear();
        for (GameObject* o : order())
            if (o->activeInHierarchy())
                for (auto& c : o->components_)
                    if (c->hasUpdate()) {
                        updates_.emplace_back(c.get());
                        updateTargets_.push_back(c.get());
                    }
        updatesVersion_ = structureVersion_;
    }
    const bool held = clock_.paused();
    for (size_t i = 0; i < updates_.size(); ++i) {
        Component* c = nullptr;
        // If the third Update destroys something, the version moves on, and from the fourth entry
        // the loop goes through Refs, as the raw pointers no longer vouch for a live, active
        // component.
        if (structureVersion_ == updatesVersion_) {
            // Nothing was destroyed, shown or hidden since the list was made: every entry is live, on an
            // object active in the hierarchy.
            c = updateTargets_[i];
            if (!c->started_ || !c->enabled_) continue;
        } else {
            c = updates_[i].get();
            if (!c || !c->started_ || !c->isActiveAndEnabled()) continue;
        }
        // Holding the scene's clock skips only components that report themselves paused; the
        // others keep updating.
        if (held && c->paused()) continue;
        guarded("Update", [&] { c->Update(); });
    }
}

void Scene::resumeRoutines(double gameTime, uint64_t frame) { scheduler_.resumeDue(gameTime, frame); }

void Scene::reclaimDestroyed() {
    // Orphaned routines go first: the destructors of their locals may refer to objects whose
    // memory the next two lines free.
    scheduler_.killOrphans();
    graveyard_.clear();
    componentGraveyard_.clear();
}

}  // namespace eng
