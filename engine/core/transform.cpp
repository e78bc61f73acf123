/*
 * Keeps the local values as the stored truth and works out world values through the chain of
 * parents on request. Points and matrices go through worldMatrix(), which caches its product,
 * while rotation and scale are multiplied up the chain directly. Re-parenting edits the parent's
 * list of children, or the scene's roots, and then tells the scene.
 */
#include "engine/core/transform.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"

#include <algorithm>
#include <cstring>
#include <glm/gtc/quaternion.hpp>

namespace eng {

bool nearlyEqual(glm::vec3 a, glm::vec3 b) {
    glm::vec3 d = a - b;
    return glm::dot(d, d) < 1e-10f;
}

glm::mat4 Transform::localMatrix() const {
    // Translation * rotation * scale, built in place rather than by two full matrix products.
    glm::mat4 m = glm::mat4_cast(localRotation);
    // Scaling the columns equals multiplying by the scale on the right, so a point is scaled
    // first, then rotated, then moved.
    m[0] *= localScale.x;
    m[1] *= localScale.y;
    m[2] *= localScale.z;
    m[3] = glm::vec4(localPosition, 1.0f);
    return m;
}

namespace {
// One counter for all transforms, so two parents cannot show the same stamp and a change of parent
// is noticed too. It is a plain integer: world matrices must be asked for on one thread.
uint64_t g_lastWorldStamp = 0;

// Comparing bytes lets a NaN match itself; 0 and -0 differ, which costs no more than a rebuild.
template <class T>
bool sameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}
}  // namespace

// The parent is brought up to date before its stamp is read, so a change anywhere above reaches
// this object. Example: a root gets stamp 1 and its child stamp 2 with parentStamp 1. The root
// moves; the next request makes the root 3, the child sees 3 instead of 1 and is rebuilt as 4.
const glm::mat4& Transform::worldMatrix() const {
    const GameObject* p = parent_.get();
    const glm::mat4* parentWorld = p ? &p->transform().worldMatrix() : nullptr;
    const uint64_t parentStamp = p ? p->transform().world_.stamp : 0;
    WorldMatrix& w = world_;
    if (w.stamp != 0 && w.parentStamp == parentStamp && sameBits(w.position, localPosition) &&
        sameBits(w.rotation, localRotation) && sameBits(w.scale, localScale))
        return w.toWorld;
    const glm::mat4 local = localMatrix();
    w.toWorld = parentWorld ? *parentWorld * local : local;
    w.position = localPosition;
    w.rotation = localRotation;
    w.scale = localScale;
    w.parentStamp = parentStamp;
    w.stamp = ++g_lastWorldStamp;
    return w.toWorld;
}

glm::mat4 Transform::localToWorld() const { return worldMatrix(); }

glm::vec3 Transform::position() const {
    if (auto* p = parent_.get()) return p->transform().transformPoint(localPosition);
    return localPosition;
}

void Transform::setPosition(glm::vec3 world) {
    if (auto* p = parent_.get())
        localPosition = p->transform().inverseTransformPoint(world);
    else
        localPosition = world;
}

glm::quat Transform::rotation() const {
    if (auto* p = parent_.get()) return p->transform().rotation() * localRotation;
    return localRotation;
}

// World rotation is parent * local, so the parent's inverse has to stand on the left.
void Transform::setRotation(glm::quat world) {
    if (auto* p = parent_.get())
        localRotation = glm::inverse(p->transform().rotation()) * world;
    else
        localRotation = world;
}

glm::vec3 Transform::lossyScale() const {
    if (auto* p = parent_.get()) return p->transform().lossyScale() * localScale;
    return localScale;
}

glm::vec3 Transform::transformPoint(glm::vec3 local) const {
    return glm::vec3(localToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::inverseTransformPoint(glm::vec3 world) const {
    return glm::vec3(glm::inverse(localToWorld()) * glm::vec4(world, 1.0f));
}

// An object found in neither list also gives 0.
size_t Transform::siblingIndex() const {
    const auto& list = parent_ ? parent_->transform().children_ : owner_->scene().roots();
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] == owner_) return i;
    return 0;
}

void Transform::setAsLastSibling() {
    if (auto* p = parent_.get()) {
        auto& list = p->transform().children_;
        std::erase(list, Ref<GameObject>(owner_));
        list.push_back(Ref<GameObject>(owner_));
        owner_->scene().structureChanged();
    } else if (!owner_->template_) {
        owner_->scene().rootRemoved(*owner_);
        owner_->scene().rootAdded(*owner_);
    }
}

// The walk starts at the object itself, so it counts as its own child; setParent() relies on this
// to refuse an object as its own parent.
bool Transform::isChildOf(const GameObject& ancestor) const {
    for (const GameObject* o = owner_; o; o = o->transform().parent().get())
        if (o == &ancestor) return true;
    return false;
}

void Transform::detachFromParent() {
    if (auto* p = parent_.get())
        std::erase(p->transform().children_, Ref<GameObject>(owner_));
    else if (!owner_->template_)
        owner_->scene().rootRemoved(*owner_);
    parent_.reset();
    owner_->scene().structureChanged();
}

void Transform::setParent(Ref<GameObject> newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && newParent->transform().isChildOf(*owner_)) return;  // would make a cycle
    bool wasActive = owner_->activeInHierarchy();
    // World values depend on parent_, so they are read before detaching.
    glm::vec3 pos = position();
    glm::quat rot = rotation();
    glm::vec3 scale = lossyScale();
    detachFromParent();
    parent_ = newParent;
    if (auto* p = parent_.get())
        p->transform().children_.push_back(Ref<GameObject>(owner_));
    else
        owner_->scene().rootAdded(*owner_);
    owner_->scene().structureChanged();
    if (worldPositionStays) {
        setPosition(pos);
        setRotation(rot);
        // Per axis, a world scale of 2 under a parent scale of 4 gives a local 0.5. An axis where
        // the parent's scale is 0 keeps its local value.
        glm::vec3 parentScale = parent_ ? parent_->transform().lossyScale() : glm::vec3(1.0f);
        for (int i = 0; i < 3; ++i)
            if (parentScale[i] != 0.0f) localScale[i] = scale[i] / parentScale[i];
    }
    if (wasActive != owner_->activeInHierarchy()) owner_->scene().activationChanged(*owner_);
}

}  // namespace eng
