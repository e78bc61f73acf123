/*
 * Answers whether a scene object is active, on the game clock or part of a template by walking up
 * its parents, and attaches components to it. The first two answers are cached against the scene's
 * structure version, so a change to a flag they read has to be followed by structureChanged().
 * Objects enter the Registry on construction, components in attach().
 */
#include "engine/core/game_object.h"

#include "engine/core/scene.h"

namespace eng {

GameObject::GameObject(Scene& scene, std::string objectName)
    : scene_(&scene), name(std::move(objectName)), transform_(*this) {
    Registry::instance().add(this);
}

GameObject::~GameObject() {
    // Components go first: their destructors may still look at the object.
    components_.clear();
}

bool GameObject::activeInHierarchy() const {
    const uint64_t now = scene_->structureVersion();
    if (activeKnownAt_ != now) {
        const GameObject* p = transform_.parent().get();
        // Asking the parent fills its cache too, so a sibling asked at the same version stops one
        // step up.
        activeInHierarchy_ = active_ && !destroyed_ && !template_ && (!p || p->activeInHierarchy());
        activeKnownAt_ = now;
    }
    return activeInHierarchy_;
}

void GameObject::keepOnGameClock(bool keep) {
    if (keepOnGameClock_ == keep) return;
    keepOnGameClock_ = keep;
    scene_->structureChanged();
}

bool GameObject::onGameClock() const {
    const uint64_t now = scene_->structureVersion();
    if (clockKnownAt_ != now) {
        const GameObject* p = transform_.parent().get();
        onGameClockInHierarchy_ = keepOnGameClock_ || (p && p->onGameClock());
        clockKnownAt_ = now;
    }
    return onGameClockInHierarchy_;
}

bool GameObject::isTemplate() const {
    for (const GameObject* o = this; o; o = o->transform_.parent().get())
        if (o->template_) return true;
    return false;
}

void GameObject::SetActive(bool active) {
    if (active_ == active) return;
    active_ = active;
    // Must come before activationChanged(), or that call could still be answered from the old
    // caches.
    scene_->structureChanged();
    scene_->activationChanged(*this);
}

void GameObject::attach(std::unique_ptr<Component> c) {
    c->object_ = this;
    // A clone already bound to a reserved handle keeps it.
    if (c->handle().isNull()) Registry::instance().add(c.get());
    Component& added = *c;
    components_.push_back(std::move(c));
    scene_->structureChanged();
    scene_->componentAdded(added);
}

Ref<GameObject> GameObject::findChild(const std::string& childName) const {
    for (auto& child : transform_.children()) {
        if (auto* c = child.get()) {
            if (c->name == childName) return child;
            // A match deep under the first child wins over a direct second child.
            if (auto found = c->findChild(childName)) return found;
        }
    }
    return {};
}

}  // namespace eng
