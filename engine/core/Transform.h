#pragma once
// Position, rotation and scale of a game object, and its place in the hierarchy.
// Every object has exactly one, created with it as its first component.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class Space { Self, World };

class Transform final : public Component {
 public:
  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  void SetLocalPosition(const Vec3& p);
  void SetLocalRotation(const Quat& q);
  void SetLocalScale(const Vec3& s);

  Vec3 position() const;
  Quat rotation() const;
  Vec3 lossyScale() const;
  void SetPosition(const Vec3& p);
  void SetRotation(const Quat& q);
  void SetPositionAndRotation(const Vec3& p, const Quat& q);

  Vec3 eulerAngles() const { return ToEuler(rotation()); }
  Vec3 localEulerAngles() const { return ToEuler(localRotation_); }
  void SetEulerAngles(const Vec3& degrees) { SetRotation(FromEuler(degrees)); }
  void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(FromEuler(degrees)); }

  Vec3 forward() const { return rotation() * axis::Forward; }
  Vec3 right() const { return rotation() * axis::Right; }
  Vec3 up() const { return rotation() * axis::Up; }

  // Turns about the axis by `degrees`, in the object's own frame or in world space.
  void Rotate(const Vec3& axis, float degrees, Space space = Space::Self);
  // Euler degrees applied Z, X, Y, in the given space.
  void Rotate(const Vec3& eulerDegrees, Space space = Space::Self);
  void LookAt(const Vec3& worldPoint, const Vec3& worldUp = axis::Up);

  Vec3 TransformPoint(const Vec3& p) const;
  Vec3 TransformDirection(const Vec3& d) const;
  Vec3 InverseTransformPoint(const Vec3& p) const;
  Vec3 InverseTransformDirection(const Vec3& d) const;
  Mat4 localToWorldMatrix() const;

  Transform* parent() const { return parent_; }
  // Keeps the world pose by default; with worldPositionStays false the local pose is kept.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  const std::vector<Transform*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  // A descendant by name, or a path of names separated by '/'.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& ancestor) const;
  Transform& root();

  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }

  // Changes whenever this transform or one of its ancestors moves; lets physics and the
  // renderer notice motion without comparing matrices.
  uint64_t changeStamp() const { return changeStamp_; }

  // Hears, as it happens, of every change of this transform's stamp: so physics keeps a
  // list of what moved instead of looking at every collider before each query.
  class Listener {
   public:
    virtual void TransformChanged(Transform& transform) = 0;

   protected:
    ~Listener() = default;
  };
  // One listener per transform; null removes it.
  void SetListener(Listener* listener) { listener_ = listener; }

 private:
  friend class GameObject;
  friend class Scene;
  void Touch();
  std::vector<Transform*>& Siblings();

  Vec3 localPosition_{0};
  Quat localRotation_ = Identity();
  Vec3 localScale_{1};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  uint64_t changeStamp_ = 1;
  Listener* listener_ = nullptr;
};

}  // namespace engine
