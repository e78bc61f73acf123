/*
 * Links a component to its object, its scene and the clock it runs by. onGameClock makes that
 * choice for clock, paused and StartCoroutine alike, from the component's own answer first and
 * then its object's; like the accessors, these need the component attached to an object.
 */
#include "engine/core/component.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"

namespace eng {

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // The flag is already changed when the scene is told.
    if (object_) object_->scene().componentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && object_ && object_->activeInHierarchy();
}

Transform& Component::transform() const { return object_->transform(); }
Scene& Component::scene() const { return object_->scene(); }
Runtime& Component::runtime() const { return object_->scene().runtime(); }

namespace detail {
uint32_t nextComponentTypeId() {
    // Ids count up from 0 without gaps, so castKnown can use them as vector indices.
    static uint32_t next = 0;
    return next++;
}
}  // namespace detail

RoutineHandle Component::StartCoroutine(Routine routine) {
    Scene& s = object_->scene();
    return s.scheduler().start(std::move(routine), handle(), onGameClock() ? nullptr : &s.clock());
}

const Clock& Component::clock() const {
    return onGameClock() ? runtime().clock() : object_->scene().clock().now();
}

bool Component::paused() const { return object_->scene().clock().paused() && !onGameClock(); }

bool Component::onGameClock() const { return livesByGameClock() || object_->onGameClock(); }

}  // namespace eng
