// Poses: each object moved under its parent, then given the position, rotation and scale
// its definition writes, local to the parent; a prefab instance's own keys win over those
// of the prefab's root.
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/level/LoadSteps.h"
#include "engine/reflect/FieldCodec.h"
#include "engine/reflect/Numbers.h"

namespace engine::loading {

namespace {

bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

std::string VectorText(const Vec3& v) {
  return "(" + NumberText(v.x) + ", " + NumberText(v.y) + ", " + NumberText(v.z) + ")";
}

void SetPose(LoadState& load, Decl& d) {
  Transform& t = d.object->transform();
  auto pose = [&](const char* key, auto set) {
    const Json* v = d.instanceRoot ? Member(*d.instance->def, key) : nullptr;
    if (!v) v = Member(*d.def, key);
    if (!v) return;
    load.At(d.where, "", key);
    set(*v);
  };
  pose("position", [&](const Json& v) {
    Vec3 p;
    FieldCodec<Vec3>::Read(v, p, load.ctx);
    t.SetLocalPosition(p);
  });
  pose("rotation", [&](const Json& v) {
    Quat q;
    FieldCodec<Quat>::Read(v, q, load.ctx);
    t.SetLocalRotation(q);
  });
  pose("scale", [&](const Json& v) {
    Vec3 s;
    FieldCodec<Vec3>::Read(v, s, load.ctx);
    t.SetLocalScale(s);
  });
}

}  // namespace

void SetPoses(LoadState& load) {
  for (Decl& d : load.decls) {
    if (d.parent >= 0)
      d.object->transform().SetParent(&load.decls[static_cast<size_t>(d.parent)].object->transform(), false);
    SetPose(load, d);
  }
  // Finite local poses can still add up to an infinite place in the world (a child far
  // out under a parent far out the same way), which physics and navigation cannot use.
  for (Decl& d : load.decls) {
    const Transform& t = d.object->transform();
    load.At(d.where, "", "position");
    if (!Finite(t.position())) load.Fail("its place in the world is not finite " + VectorText(t.position()));
    load.At(d.where, "", "scale");
    if (!Finite(t.lossyScale())) load.Fail("its scale in the world is not finite " + VectorText(t.lossyScale()));
  }
}

}  // namespace engine::loading
