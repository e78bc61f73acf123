#pragma once
#include "engine/core/ref.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <vector>

namespace eng {

class GameObject;

// Place of a scene object: local position, rotation and scale relative to its parent; world values are
// derived through the parent chain. Children are kept in order (later children draw on top).
class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}

    glm::vec3 localPosition{0.0f};
    glm::quat localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale{1.0f};

    // The local position, rotation and scale as one matrix.
    glm::mat4 localMatrix() const;
    glm::mat4 localToWorld() const;
    glm::vec3 position() const;
    void setPosition(glm::vec3 world);
    glm::quat rotation() const;
    void setRotation(glm::quat world);
    // World scale, ignoring rotation's skew (as the game only rotates about the view axis).
    glm::vec3 lossyScale() const;
    glm::vec3 transformPoint(glm::vec3 local) const;
    glm::vec3 inverseTransformPoint(glm::vec3 world) const;

    Ref<GameObject> parent() const { return parent_; }
    // Re-parents; with worldPositionStays the world position, rotation and scale are kept.
    void setParent(Ref<GameObject> newParent, bool worldPositionStays = true);
    size_t childCount() const { return children_.size(); }
    Ref<GameObject> child(size_t i) const { return children_.at(i); }
    const std::vector<Ref<GameObject>>& children() const { return children_; }
    size_t siblingIndex() const;
    void setAsLastSibling();
    bool isChildOf(const GameObject& ancestor) const;

    GameObject& gameObject() const { return *owner_; }

private:
    friend class GameObject;
    friend class Scene;
    void detachFromParent();
    const glm::mat4& worldMatrix() const;

    GameObject* owner_;
    Ref<GameObject> parent_;
    std::vector<Ref<GameObject>> children_;

    // The last localToWorld() with what it was made from: the local values, bit for bit, and the parent's
    // matrix by the stamp it was made under. It serves again only while all of them are the same, so it
    // cannot go stale; moving cards ask for their chain of ancestors many times a frame.
    struct WorldMatrix {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec3 scale{0.0f};
        uint64_t parentStamp = 0;  // 0: no parent
        uint64_t stamp = 0;        // unique to each matrix made; 0: none made yet
        glm::mat4 toWorld{1.0f};
    };
    mutable WorldMatrix world_;
};

// Vectors are equal when their squared distance is below 1e-10: motion routines stop on it.
bool nearlyEqual(glm::vec3 a, glm::vec3 b);

}  // namespace eng
