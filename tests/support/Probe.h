#pragma once
// Components for tests and fuzzing: Probe has a field of every kind the registry reads,
// Needy a required reference, Waker records when the engine wakes it, Guarded needs a
// sibling, a companion and a short list before its operation may run.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Event.h"
#include "engine/reflect/LoadContext.h"

namespace engine {

enum class Mood { Calm = 0, Afraid = 1 };
template <> struct EnumNames<Mood> {
  static constexpr std::pair<const char*, int> values[] = {{"calm", 0}, {"afraid", 1}};
};

struct Tone : Asset {
  static constexpr const char* kAssetKind = "tone";
  float pitch = 0;
};

class Probe : public Component {
 public:
  bool flag = false;
  int count = 0;
  float speed = 0;
  std::string label;
  std::optional<std::string> task;
  Vec2 range{0};
  Vec3 offset{0};
  Quat turn = Identity();
  Color tint;
  LayerMask mask;
  Mood mood = Mood::Calm;
  Ref<GameObject> target;
  Ref<Transform> anchor;
  Ref<Probe> partner;
  std::vector<Ref<Transform>> points;
  Event onUse;
  std::shared_ptr<const Tone> tone;
  int pings = 0;
  void Ping(int n) { pings += n; }
};

class Needy : public Component {
 public:
  Ref<Probe> partner;
};

class Guarded : public Component {
 public:
  Ref<Probe> probe;  // taken from its own object
  std::vector<Ref<Transform>> stops;
  bool probeAtAwake = false;
  void Awake() override { probeAtAwake = static_cast<bool>(probe); }
  // Leans on what the type declares it needs, as the game's operations do.
  void Touch() { probe->pings += static_cast<int>(stops.size()); }
};

class Waker : public Component {
 public:
  Ref<GameObject> other;
  static std::vector<std::string>& Log() {
    static std::vector<std::string> log;
    return log;
  }
  void Awake() override { Log().push_back("Awake " + gameObject().levelId() + (other ? " (other set)" : "")); }
  void OnEnable() override { Log().push_back("OnEnable " + gameObject().levelId()); }
  void Start() override { Log().push_back("Start " + gameObject().levelId()); }
};

}  // namespace engine
