/*
 * Turns the JSON definition of a clip into an AnimationClip and checks it on the way.
 * ReadAnimationClip reads the length before the tracks and events, because their times are checked
 * against it. Each reader passes down a `where` path, extended by At, so that an error names the
 * exact key. The reader is registered for the clip kind at the end.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

#include "engine/anim/DefinitionReader.h"
#include "engine/reflect/AssetTypes.h"

namespace engine {

namespace {

using namespace definition;

const std::pair<const char*, TrackProperty> kProperties[] = {
    {"localPosition", TrackProperty::LocalPosition},
    {"localRotation", TrackProperty::LocalRotation},
    {"localScale", TrackProperty::LocalScale},
    {"active", TrackProperty::Active},
};

// The accepted names are gathered during the search, so an unknown property is answered with the
// full list in table order.
TrackProperty ReadProperty(const Json& j, const std::string& where, LoadContext& ctx) {
  const auto text = Required<std::string>(j, "property", where, ctx);
  std::string names;
  for (const auto& [name, property] : kProperties) {
    if (text == name) return property;
    names += std::string(names.empty() ? "" : ", ") + "\"" + name + "\"";
  }
  Expected(At(where, "property"), "one of " + names, text);
}

// The property decides how "v" is read: a vector, a rotation or a bool; the key's other values
// keep their defaults. A new TrackProperty needs a case here, or its "v" goes unread.
Keyframe ReadKey(const Json& j, TrackProperty property, const std::string& where, LoadContext& ctx) {
  CheckObject(j, where, {"t", "v"});
  Keyframe key;
  key.time = Required<float>(j, "t", where, ctx);
  switch (property) {
    case TrackProperty::LocalPosition:
    case TrackProperty::LocalScale:
      key.vector = Required<Vec3>(j, "v", where, ctx);
      break;
    case TrackProperty::LocalRotation:
      key.rotation = Required<Quat>(j, "v", where, ctx);
      break;
    case TrackProperty::Active:
      key.active = Required<bool>(j, "v", where, ctx);
      break;
  }
  return key;
}

Track ReadTrack(const Json& j, float length, const std::string& where, LoadContext& ctx) {
  CheckObject(j, where, {"path", "property", "keys"});
  Track track;
  track.path = Optional<std::string>(j, "path", "", where, ctx);
  track.property = ReadProperty(j, where, ctx);
  if (!j.contains("keys")) Fail(where, "missing \"keys\" (a list of {\"t\", \"v\"})");
  const Json& keys = List(j, "keys", where);
  if (keys.empty()) Fail(At(where, "keys"), "a track needs at least one key");
  for (size_t i = 0; i < keys.size(); ++i) {
    const std::string at = At(At(where, "keys"), i);
    Keyframe key = ReadKey(keys[i], track.property, at, ctx);
    // Both ends are allowed: in a clip of length 2, keys at 0 and 2 pass and one at 2.1 fails.
    if (key.time < 0 || key.time > length)
      Fail(At(at, "t"),
           "expected a time within the clip's length 0.." + Json(length).dump() + ", got " + Json(key.time).dump());
    // Keys are not sorted, unlike events, so the file must have them in order. Equal times pass:
    // 0, 0.5, 0.5 is accepted, 0, 0.5, 0.4 is not.
    if (!track.keys.empty() && key.time < track.keys.back().time) Fail(At(at, "t"), "keys must be in time order");
    track.keys.push_back(key);
  }
  return track;
}

ClipEvent ReadEvent(const Json& j, float length, const std::string& where, LoadContext& ctx) {
  CheckObject(j, where, {"time", "method", "arg", "target"});
  ClipEvent event;
  event.time = Required<float>(j, "time", where, ctx);
  if (event.time < 0 || event.time > length)
    Fail(At(where, "time"),
         "expected a time within the clip's length 0.." + Json(length).dump() + ", got " + Json(event.time).dump());
  event.method = Required<std::string>(j, "method", where, ctx);
  if (event.method.empty()) Fail(At(where, "method"), "expected the name of an operation, got \"\"");
  if (j.contains("target")) {
    const auto target = Required<std::string>(j, "target", where, ctx);
    // Only the form is checked here, a '#' with something after it; a bare "#" is refused.
    if (target.size() < 2 || target[0] != '#') Expected(At(where, "target"), "a reference \"#id.Type\"", target);
  }
  // A copy of the whole event, so the pointers that Calls hands out lead into the clip's own data.
  event.call = j;
  return event;
}

}  // namespace

std::shared_ptr<Asset> ReadAnimationClip(const Json& definition, LoadContext& ctx) {
  CheckObject(definition, "", {"kind", "name", "length", "loop", "tracks", "events"});
  auto clip = std::make_shared<AnimationClip>();
  clip->name = Optional<std::string>(definition, "name", "", "", ctx);
  clip->length = Required<float>(definition, "length", "", ctx);
  // Written as a negation so that NaN is refused along with zero and negative lengths.
  if (!(clip->length > 0)) Expected("length", "a length above 0", definition["length"]);
  clip->loop = Optional<bool>(definition, "loop", false, "", ctx);
  const Json& tracks = List(definition, "tracks", "");
  for (size_t i = 0; i < tracks.size(); ++i)
    clip->tracks.push_back(ReadTrack(tracks[i], clip->length, At("tracks", i), ctx));
  const Json& events = List(definition, "events", "");
  for (size_t i = 0; i < events.size(); ++i)
    clip->events.push_back(ReadEvent(events[i], clip->length, At("events", i), ctx));
  // Events may be written in any order. A at 1.0, B at 0.5 and C at 1.0 become B, A, C: the stable
  // sort keeps A before C.
  std::stable_sort(clip->events.begin(), clip->events.end(),
                   [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
  return clip;
}

CRYPT_REGISTER_ASSET_KIND(AnimationClip::kAssetKind, ReadAnimationClip);

}  // namespace engine
