#include "engine/core/component.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

namespace eng {

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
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
    static uint32_t next = 0;
    return next++;
}
}  // namespace detail

RoutineHandle Component::StartCoroutine(Routine routine) {
    return object_->scene().scheduler().start(std::move(routine), handle());
}

}  // namespace eng
