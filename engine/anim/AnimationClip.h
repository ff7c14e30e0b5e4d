#pragma once
// A clip: keyed tracks on the animated object or its descendants, and events at times.
// Level files declare clips as assets of kind "clip" (docs/animation.md gives the format).
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/reflect/LoadContext.h"

namespace engine {

enum class TrackProperty { LocalPosition, LocalRotation, LocalScale, Active };

// One key; of the values, the one its track's property reads is set.
struct Keyframe {
  float time = 0;
  Vec3 vector{0};              // localPosition, localScale
  Quat rotation = Identity();  // localRotation (written as Euler degrees)
  bool active = false;         // active
};

struct Track {
  std::string path;  // "" for the animated object, else a descendant: "Hinge", "Arm/Hand"
  TrackProperty property = TrackProperty::LocalPosition;
  std::vector<Keyframe> keys;  // in time order
};

// An event keeps its call as written. Its "#id" target and the object a target-less call goes
// to are only known once the clip plays on an object, so the call is resolved then.
struct ClipEvent {
  float time = 0;
  std::string method;
  nlohmann::json call;  // {"time", "method", "arg"?, "target"?}
};

struct AnimationClip : Asset {
  static constexpr const char* kAssetKind = "clip";
  float length = 0;
  bool loop = false;
  std::vector<Track> tracks;
  std::vector<ClipEvent> events;  // in time order; equal times in file order

  std::vector<const nlohmann::json*> Calls() const override {
    std::vector<const nlohmann::json*> calls;
    for (const ClipEvent& e : events) calls.push_back(&e.call);
    return calls;
  }
};

// Reads a "clip" definition; a fault is a FieldError that names the key and what was expected.
std::shared_ptr<Asset> ReadAnimationClip(const nlohmann::json& definition, LoadContext& ctx);

}  // namespace engine
