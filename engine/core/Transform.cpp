/*
 * Keeps each pose relative to its parent and works out world values on demand by walking up the
 * parents, so no world pose is cached. World setters convert into the parent's frame and hand over
 * to the local setters, which end in Touch. Sibling order lives in the parent's child list or, for
 * a root, in the scene's root list; reparenting and reordering edit those lists and note a
 * structure change.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

namespace engine {

void Transform::Touch() {
  // The listener runs before the children are stamped, so during its call they still carry their
  // old stamps.
  changeStamp_ = world().NextChangeStamp();
  if (listener_) listener_->TransformChanged(*this);
  for (Transform* child : children_) child->Touch();
}

void Transform::SetLocalPosition(const Vec3& p) {
  localPosition_ = p;
  Touch();
}

void Transform::SetLocalRotation(const Quat& q) {
  // Normalized so that rounding errors from repeated turns cannot build up.
  localRotation_ = glm::normalize(q);
  Touch();
}

void Transform::SetLocalScale(const Vec3& s) {
  localScale_ = s;
  Touch();
}

Mat4 Transform::localToWorldMatrix() const {
  // Applies right to left: unrotated, a point at x = 1 with scale 2 and position 5 lands at 2 + 5
  // = 7.
  Mat4 local = glm::translate(Mat4(1), localPosition_) * glm::mat4_cast(localRotation_) *
               glm::scale(Mat4(1), localScale_);
  return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Vec3 Transform::position() const {
  return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}

Quat Transform::rotation() const {
  return parent_ ? glm::normalize(parent_->rotation() * localRotation_) : localRotation_;
}

// Multiplies per axis and ignores rotation, so it is only approximate below a rotated parent with
// uneven scale.
Vec3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

void Transform::SetPosition(const Vec3& p) {
  SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

void Transform::SetRotation(const Quat& q) {
  // World rotation is parent * local, so the parent's inverse goes on the left.
  SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

void Transform::SetPositionAndRotation(const Vec3& p, const Quat& q) {
  SetPosition(p);
  SetRotation(q);
}

void Transform::Rotate(const Vec3& axis, float degrees, Space space) {
  const Quat turn = AngleAxis(degrees, glm::normalize(axis));
  // Multiplying on the right turns about the object's own axes, on the left about the world's.
  if (space == Space::Self)
    SetLocalRotation(localRotation_ * turn);
  else
    SetRotation(turn * rotation());
}

void Transform::Rotate(const Vec3& eulerDegrees, Space space) {
  const Quat turn = FromEuler(eulerDegrees);
  if (space == Space::Self)
    SetLocalRotation(localRotation_ * turn);
  else
    SetRotation(turn * rotation());
}

void Transform::LookAt(const Vec3& worldPoint, const Vec3& worldUp) {
  const Vec3 d = worldPoint - position();
  // Closer than a millionth of a unit there is no usable direction, so the rotation stays.
  if (glm::dot(d, d) < 1e-12f) return;
  SetRotation(LookRotation(d, worldUp));
}

Vec3 Transform::TransformPoint(const Vec3& p) const { return Vec3(localToWorldMatrix() * Vec4(p, 1)); }

// Uses rotation alone, so the length of the direction is unaffected by scale.
Vec3 Transform::TransformDirection(const Vec3& d) const { return rotation() * d; }

Vec3 Transform::InverseTransformPoint(const Vec3& p) const {
  return Vec3(glm::inverse(localToWorldMatrix()) * Vec4(p, 1));
}

Vec3 Transform::InverseTransformDirection(const Vec3& d) const { return glm::inverse(rotation()) * d; }

std::vector<Transform*>& Transform::Siblings() {
  return parent_ ? parent_->children_ : gameObject().scene().roots_;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // A parent inside our own subtree would make a cycle.
  for (Transform* p = parent; p; p = p->parent_)
    if (p == this) return;
  const bool wasActive = gameObject().activeInHierarchy();
  // The world pose must be read while the old parent is still linked.
  const Vec3 worldPos = position();
  const Quat worldRot = rotation();
  const Vec3 worldScale = lossyScale();

  // Siblings() follows parent_, so the old list is fetched before parent_ changes and the new one
  // after.
  auto& old = Siblings();
  old.erase(std::remove(old.begin(), old.end(), this), old.end());
  parent_ = parent;
  Siblings().push_back(this);
  // A child lives in its parent's scene, which owns it: left in another, it would be freed
  // with that scene while its parent still listed it, or outlive a parent gone first.
  if (parent_ && &parent_->gameObject().scene() != &gameObject().scene())
    parent_->gameObject().scene().Adopt(gameObject().scene(), gameObject());

  if (worldPositionStays) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(worldPos) : worldPos;
    localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * worldRot) : worldRot;
    const Vec3 ps = parent_ ? parent_->lossyScale() : Vec3(1);
    // World scale 6 under a parent scale of 2 becomes 3; under 0 it stays 6, avoiding a division
    // by zero.
    localScale_ = Vec3(ps.x != 0 ? worldScale.x / ps.x : worldScale.x, ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                       ps.z != 0 ? worldScale.z / ps.z : worldScale.z);
  }
  // The fields above were set directly, so this one call stamps the subtree, even when the local
  // pose was kept.
  Touch();
  gameObject().world().NoteStructureChange();
  const bool nowActive = gameObject().activeInHierarchy();
  if (wasActive != nowActive) gameObject().PropagateActivation(nowActive);
}

Transform* Transform::GetChild(int index) const {
  return index >= 0 && index < childCount() ? children_[static_cast<size_t>(index)] : nullptr;
}

Transform* Transform::Find(std::string_view path) const {
  const size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (Transform* child : children_) {
    if (child->gameObject().name() != head) continue;
    if (slash == std::string_view::npos) return child;
    // When this child lacks the rest of the path, later children of the same name are still tried.
    // For "a/b" the rest is the plain name "b", which may match at any depth below "a".
    if (Transform* t = child->Find(path.substr(slash + 1))) return t;
  }
  // A plain name may also be a deeper descendant.
  if (slash == std::string_view::npos)
    for (Transform* child : children_)
      if (Transform* t = child->Find(path)) return t;
  return nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  // Starts at this transform, so it counts as a child of itself.
  for (const Transform* p = this; p; p = p->parent_)
    if (p == &ancestor) return true;
  return false;
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

int Transform::GetSiblingIndex() const {
  auto& list = const_cast<Transform*>(this)->Siblings();
  return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

void Transform::SetSiblingIndex(int index) {
  auto& list = Siblings();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  // The list no longer holds this transform, so among 4 siblings the range is 0 to 3, and 3 puts
  // it last.
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, this);
  gameObject().world().NoteStructureChange();
}

}  // namespace engine
