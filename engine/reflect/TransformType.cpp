// Transform in the registry, so that "#id.Transform" resolves and the console can read
// and set an object's pose.
#include "engine/core/Transform.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

CRYPT_REGISTER_TYPE(Transform) {
  t.Abstract();
  t.Property<Vec3>("position", [](const Transform& x) { return x.position(); },
                   [](Transform& x, const Vec3& v) { x.SetPosition(v); });
  t.Property<Quat>("rotation", [](const Transform& x) { return x.rotation(); },
                   [](Transform& x, const Quat& v) { x.SetRotation(v); });
  t.Property<Vec3>("localPosition", [](const Transform& x) { return x.localPosition(); },
                   [](Transform& x, const Vec3& v) { x.SetLocalPosition(v); });
  t.Property<Quat>("localRotation", [](const Transform& x) { return x.localRotation(); },
                   [](Transform& x, const Quat& v) { x.SetLocalRotation(v); });
  t.Property<Vec3>("localScale", [](const Transform& x) { return x.localScale(); },
                   [](Transform& x, const Vec3& v) { x.SetLocalScale(v); });
}

}  // namespace engine
