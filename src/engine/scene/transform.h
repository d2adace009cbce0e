#pragma once
/// Where a scene object stands: position, rotation and scale in its parent's space, and the world matrices they make.
/// Space is left-handed: x to the right, y up, z away from the viewer. A positive rotation about z turns x towards y.

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace Vorn::Engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& object) : _object(object) {}
    Transform(const Transform&) = delete;

    GameObject& Object() const { return _object; }

    const glm::vec3& LocalPosition() const { return _position; }
    const glm::quat& LocalRotation() const { return _rotation; }
    const glm::vec3& LocalScale() const { return _scale; }
    void SetLocalPosition(const glm::vec3& position);
    void SetLocalRotation(const glm::quat& rotation);
    /// Degrees about z first, then x, then y.
    void SetLocalEulerAngles(const glm::vec3& degrees);
    void SetLocalScale(const glm::vec3& scale);

    glm::vec3 Position() const;
    glm::quat Rotation() const;
    /// The world scale along the object's own axes; exact without shear.
    glm::vec3 LossyScale() const;
    void SetPosition(const glm::vec3& position);
    void SetRotation(const glm::quat& rotation);
    void Translate(const glm::vec3& worldOffset) { SetPosition(Position() + worldOffset); }

    const glm::mat4& LocalToWorld() const;
    glm::mat4 WorldToLocal() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const;

private:
    friend class GameObject;
    glm::mat4 LocalMatrix() const;
    glm::mat4 ParentToWorld() const;
    /// Takes the given world matrix apart into the local placement under the present parent.
    void SetFromWorld(const glm::mat4& world);
    void MarkChanged();
    /// After a move in the tree, when the walk cannot stop early.
    void MarkSubtreeChanged();

    GameObject& _object;
    glm::vec3 _position{0.0f};
    glm::quat _rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _scale{1.0f};
    mutable glm::mat4 _world{1.0f};
    mutable bool _dirty = true;
};

}  // namespace Vorn::Engine
