/*
 * Keeps a placement relative to the parent and derives the world matrix from it on demand. The
 * local setters end in MarkChanged, which flags the transform and its descendants; LocalToWorld
 * later rebuilds a flagged matrix, asking up the parent chain first. The world-space setters
 * convert their input into the parent's space and go through the local ones. All of this rests on
 * one rule: whatever lies below an out-of-date transform is out of date too.
 */
#include "engine/scene/transform.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/game_object.h"

namespace Vorn::Engine {

void Transform::SetLocalPosition(const glm::vec3& position) {
    _position = position;
    MarkChanged();
}

void Transform::SetLocalRotation(const glm::quat& rotation) {
    _rotation = rotation;
    MarkChanged();
}

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    const glm::vec3 radians = glm::radians(degrees);
    // Quaternion products apply their rightmost factor first, so z stands last here in order to
    // turn first.
    SetLocalRotation(glm::angleAxis(radians.y, glm::vec3(0, 1, 0)) * glm::angleAxis(radians.x, glm::vec3(1, 0, 0)) *
                     glm::angleAxis(radians.z, glm::vec3(0, 0, 1)));
}

void Transform::SetLocalScale(const glm::vec3& scale) {
    _scale = scale;
    MarkChanged();
}

glm::mat4 Transform::LocalMatrix() const {
    glm::mat4 matrix = glm::translate(glm::mat4(1.0f), _position) * glm::mat4_cast(_rotation);
    return glm::scale(matrix, _scale);
}

glm::mat4 Transform::ParentToWorld() const {
    GameObject* parent = _object.Parent();
    return parent ? parent->Transform().LocalToWorld() : glm::mat4(1.0f);
}

// Asking the parent for its matrix brings the ancestors up to date too, so this one does not
// become current beneath a stale one. A child at (1, 0, 0) under an unrotated parent at (10, 0, 0)
// with scale 2 comes out at (12, 0, 0).
const glm::mat4& Transform::LocalToWorld() const {
    if (_dirty) {
        _world = ParentToWorld() * LocalMatrix();
        _dirty = false;
    }
    return _world;
}

glm::mat4 Transform::WorldToLocal() const { return glm::inverse(LocalToWorld()); }

glm::vec3 Transform::Position() const { return glm::vec3(LocalToWorld()[3]); }

// Multiplied up the chain rather than read from the matrix, whose columns carry scale as well.
glm::quat Transform::Rotation() const {
    GameObject* parent = _object.Parent();
    return parent ? parent->Transform().Rotation() * _rotation : _rotation;
}

glm::vec3 Transform::LossyScale() const {
    GameObject* parent = _object.Parent();
    return parent ? parent->Transform().LossyScale() * _scale : _scale;
}

void Transform::SetPosition(const glm::vec3& position) {
    GameObject* parent = _object.Parent();
    if (!parent) {
        SetLocalPosition(position);
        return;
    }
    SetLocalPosition(parent->Transform().InverseTransformPoint(position));
}

void Transform::SetRotation(const glm::quat& rotation) {
    GameObject* parent = _object.Parent();
    SetLocalRotation(parent ? glm::inverse(parent->Transform().Rotation()) * rotation : rotation);
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(LocalToWorld() * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(WorldToLocal() * glm::vec4(world, 1.0f));
}

glm::vec3 Transform::TransformDirection(const glm::vec3& local) const { return Rotation() * local; }

void Transform::SetFromWorld(const glm::mat4& world) {
    const glm::mat4 parent = ParentToWorld();
    // Under a parent scaled to nothing there is no local placement that gives `world`; keep the old one.
    if (std::abs(glm::determinant(parent)) < 1e-12f) {
        // The local values stay, yet the world matrix they give depends on the present parent, so
        // it must be worked out again.
        MarkChanged();
        return;
    }
    const glm::mat4 local = glm::inverse(parent) * world;
    _position = glm::vec3(local[3]);
    glm::mat3 axes(local);
    for (int axis = 0; axis < 3; ++axis) {
        // A column's length is the scale on its axis: (0, 3, 0) gives 3 and leaves the unit axis
        // (0, 1, 0). A column of almost no length is not divided.
        _scale[axis] = glm::length(axes[axis]);
        if (_scale[axis] > 1e-12f) axes[axis] /= _scale[axis];
    }
    // With an axis flattened the columns no longer describe a rotation, so the earlier one is
    // kept.
    if (_scale.x > 1e-12f && _scale.y > 1e-12f && _scale.z > 1e-12f) {
        _rotation = glm::normalize(glm::quat_cast(axes));
    }
    MarkChanged();
}

void Transform::MarkChanged() {
    // A transform that is out of date has every descendant out of date too, so the walk can stop there.
    if (_dirty) return;
    _dirty = true;
    for (std::size_t index = 0; index < _object.ChildCount(); ++index) {
        _object.Child(index).Transform().MarkChanged();
    }
}

// Goes through the whole subtree whatever the flags say, which restores the rule that MarkChanged
// relies on to stop early.
void Transform::MarkSubtreeChanged() {
    _dirty = true;
    for (std::size_t index = 0; index < _object.ChildCount(); ++index) {
        _object.Child(index).Transform().MarkSubtreeChanged();
    }
}

}  // namespace Vorn::Engine
