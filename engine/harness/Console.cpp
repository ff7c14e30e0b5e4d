#include "engine/harness/Console.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/reflect/Event.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

namespace {

struct Words {
  std::vector<std::string> words;
  std::string rest;
};

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The first `n` words and the rest of the line, trimmed.
Words Split(std::string_view text, size_t n) {
  Words out;
  size_t i = 0;
  auto skip = [&] {
    while (i < text.size() && IsSpace(text[i])) ++i;
  };
  for (size_t k = 0; k < n; ++k) {
    skip();
    const size_t start = i;
    while (i < text.size() && !IsSpace(text[i])) ++i;
    if (start == i) break;
    out.words.emplace_back(text.substr(start, i - start));
  }
  skip();
  size_t end = text.size();
  while (end > i && IsSpace(text[end - 1])) --end;
  out.rest = std::string(text.substr(i, end - i));
  return out;
}

bool ParseFloat(const std::string& text, float& out) {
  auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && p == text.data() + text.size() && std::isfinite(out);
}

std::string TargetProblem(const std::string& target) {
  if (target.size() < 2 || target[0] != '#') return "expected a target \"#id\" or \"#id.Type\", got \"" + target + "\"";
  return "";
}

// "#id.Type", also for the Transform (which references write as "#id").
std::string DumpTarget(const Component& c) {
  return ObjectRefText(c.gameObject()) + "." + TypeRegistry::Get().TypeName(c);
}

}  // namespace

std::string Console::Help() {
  return "console commands:\n"
         "  call TARGET Method [arg]   call an operation; TARGET is #id.Type, or #id for every component with it\n"
         "  set TARGET field value     set a field; value as JSON, else as text\n"
         "  dump TARGET                write the fields of #id.Type (or of every component of #id) to the trace\n"
         "  dump profile               print where the frame time went\n"
         "  timescale X                set the time scale (0 freezes game time)\n"
         "  teleport X Y Z             move the object tagged Player\n"
         "  scene NAME                 load a scene of the build list at the end of the frame\n"
         "  help                       this list";
}

std::string Console::Check(std::string_view command) const {
  const Words head = Split(command, 1);
  if (head.words.empty()) return "empty command";
  const std::string& name = head.words[0];
  if (name == "help") return head.rest.empty() ? "" : "help takes no arguments";
  if (name == "call") {
    const Words w = Split(command, 3);
    if (w.words.size() < 3) return "usage: call TARGET Method [arg]";
    return TargetProblem(w.words[1]);
  }
  if (name == "set") {
    const Words w = Split(command, 3);
    if (w.words.size() < 3 || w.rest.empty()) return "usage: set TARGET field value";
    return TargetProblem(w.words[1]);
  }
  if (name == "dump") {
    const Words w = Split(command, 2);
    if (w.words.size() < 2 || !w.rest.empty()) return "usage: dump TARGET | dump profile";
    return w.words[1] == "profile" ? "" : TargetProblem(w.words[1]);
  }
  if (name == "timescale") {
    const Words w = Split(command, 2);
    float x = 0;
    if (w.words.size() < 2 || !w.rest.empty() || !ParseFloat(w.words[1], x) || x < 0)
      return "usage: timescale X (a number from 0)";
    return "";
  }
  if (name == "teleport") {
    const Words w = Split(command, 4);
    float x = 0;
    if (w.words.size() < 4 || !w.rest.empty()) return "usage: teleport X Y Z";
    for (size_t i = 1; i < 4; ++i)
      if (!ParseFloat(w.words[i], x)) return "teleport expects three numbers, got \"" + w.words[i] + "\"";
    return "";
  }
  if (name == "scene") return head.rest.empty() ? "usage: scene NAME" : "";
  return "unknown command \"" + name + "\" (try help)";
}

bool Console::Execute(std::string_view command) {
  const std::string problem = Run(command);
  if (problem.empty()) return true;
  world_.log().Error("console: ", problem);
  return false;
}

std::string Console::Run(std::string_view command) {
  if (std::string problem = Check(command); !problem.empty()) return problem;
  const std::string name = Split(command, 1).words[0];
  if (name == "help") {
    const std::string help = Help();
    for (size_t start = 0; start < help.size();) {
      const size_t end = std::min(help.find('\n', start), help.size());
      world_.log().Info(help.substr(start, end - start));
      start = end + 1;
    }
    return "";
  }
  if (name == "call") {
    const Words w = Split(command, 3);
    return Call(w.words[1], w.words[2], w.rest);
  }
  if (name == "set") {
    const Words w = Split(command, 3);
    return Set(w.words[1], w.words[2], w.rest);
  }
  if (name == "dump") return Dump(Split(command, 2).words[1]);
  if (name == "timescale") {
    float x = 0;
    ParseFloat(Split(command, 2).words[1], x);
    world_.time().SetTimeScale(x);
    return "";
  }
  if (name == "teleport") {
    const Words w = Split(command, 4);
    Vec3 p;
    ParseFloat(w.words[1], p.x);
    ParseFloat(w.words[2], p.y);
    ParseFloat(w.words[3], p.z);
    GameObject* player = world_.FindWithTag("Player");
    if (!player) return "teleport: no active object is tagged \"Player\"";
    player->transform().SetPosition(p);
    return "";
  }
  // scene
  const std::string scene = Split(command, 1).rest;
  if (world_.scenes().IndexOf(scene) < 0) {
    std::string names;
    for (const auto& entry : world_.scenes().buildList()) names += (names.empty() ? "" : ", ") + entry.name;
    return "scene: no scene \"" + scene + "\" in the build list (" + names + ")";
  }
  world_.scenes().LoadScene(scene);
  return "";
}

namespace {

// The object a target names and the type after its dot ("" for "#id").
std::string ResolveTarget(World& world, const std::string& target, GameObject*& obj, std::string& type) {
  WorldLoadContext ctx(world);
  try {
    obj = detail::ResolveObject(nlohmann::json(target), ctx, &type);
  } catch (const FieldError& e) {
    return target + ": " + e.what();
  }
  return "";
}

std::string FindComponent(GameObject& obj, const std::string& target, const std::string& type, Component*& out) {
  if (!TypeRegistry::Get().Find(type)) return target + ": unknown type \"" + type + "\"";
  out = TypeRegistry::Get().FindComponent(obj, type);
  if (!out) return target + ": the object has no " + type;
  return "";
}

}  // namespace

std::string Console::Call(const std::string& target, const std::string& method, const std::string& arg) {
  auto& registry = TypeRegistry::Get();
  GameObject* obj = nullptr;
  std::string type;
  if (std::string problem = ResolveTarget(world_, target, obj, type); !problem.empty()) return problem;

  // A quoted argument is a JSON text: "Find the key" reads without its quotes.
  std::string text = arg;
  if (!text.empty() && text[0] == '"') {
    const auto quoted = nlohmann::json::parse(text, nullptr, false);
    if (quoted.is_string()) text = quoted.get<std::string>();
  }
  WorldLoadContext ctx(world_);
  auto parse = [&](ArgKind kind, Value& value) -> std::string {
    std::string error;
    if (!ParseArg(kind, text, ctx, value, error)) return target + " " + method + ": " + error;
    return "";
  };

  Value value;
  if (!type.empty()) {
    Component* c = nullptr;
    if (std::string problem = FindComponent(*obj, target, type, c); !problem.empty()) return problem;
    const MethodInfo* m = registry.Of(*c)->FindMethod(method);
    if (!m) return target + ": " + registry.TypeName(*c) + " has no operation \"" + method + "\"";
    if (std::string problem = parse(m->arg, value); !problem.empty()) return problem;
    registry.Call(*c, method, value);
    return "";
  }
  for (const auto& c : obj->components())
    if (const TypeInfo* t = registry.Of(*c))
      if (const MethodInfo* m = t->FindMethod(method)) {
        if (std::string problem = parse(m->arg, value); !problem.empty()) return problem;
        registry.SendMessage(*obj, method, value);
        return "";
      }
  // As in level events, the object itself answers SetActive.
  if (method == "SetActive") {
    if (std::string problem = parse(ArgKind::Bool, value); !problem.empty()) return problem;
    obj->SetActive(ValueAs<bool>(value));
    return "";
  }
  return target + ": no component of the object has an operation \"" + method + "\"";
}

std::string Console::Set(const std::string& target, const std::string& fieldName, const std::string& text) {
  auto& registry = TypeRegistry::Get();
  GameObject* obj = nullptr;
  std::string type;
  if (std::string problem = ResolveTarget(world_, target, obj, type); !problem.empty()) return problem;
  Component* c = nullptr;
  const FieldInfo* field = nullptr;
  if (!type.empty()) {
    if (std::string problem = FindComponent(*obj, target, type, c); !problem.empty()) return problem;
    field = registry.Of(*c)->FindField(fieldName);
    if (!field) return target + ": " + type + " has no field \"" + fieldName + "\"";
  } else {
    for (const auto& each : obj->components())
      if (const TypeInfo* t = registry.Of(*each); t && (field = t->FindField(fieldName))) {
        c = each.get();
        break;
      }
    if (!field) return target + ": no component of the object has a field \"" + fieldName + "\"";
  }

  nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
  if (value.is_discarded()) value = text;
  if (field->hasRange && value.is_number() &&
      (value.get<double>() < field->min || value.get<double>() > field->max))
    return target + " " + fieldName + ": " + value.dump() + " is outside " + nlohmann::json(field->min).dump() + ".." +
           nlohmann::json(field->max).dump();
  // A value that fails half-way through must not leave the field half-changed.
  const nlohmann::json before = field->write(*c);
  WorldLoadContext ctx(world_);
  try {
    field->read(*c, value, ctx);
  } catch (const FieldError& e) {
    try {
      field->read(*c, before, ctx);
    } catch (const FieldError&) {
      // The value it had was readable when it was set; nothing better to restore.
    }
    return target + " " + fieldName + ": " + e.what();
  }
  return "";
}

std::string Console::Dump(const std::string& target) {
  if (target == "profile") {
    if (!world_.profiler().enabled()) world_.log().Info("profile: the profiler is off (run with --profile)");
    const std::string report = world_.profiler().Report();
    for (size_t start = 0; start < report.size();) {
      const size_t end = std::min(report.find('\n', start), report.size());
      if (end > start) world_.log().Info(report.substr(start, end - start));
      start = end + 1;
    }
    return "";
  }
  auto& registry = TypeRegistry::Get();
  GameObject* obj = nullptr;
  std::string type;
  if (std::string problem = ResolveTarget(world_, target, obj, type); !problem.empty()) return problem;
  std::vector<Component*> components;
  if (!type.empty()) {
    Component* c = nullptr;
    if (std::string problem = FindComponent(*obj, target, type, c); !problem.empty()) return problem;
    components.push_back(c);
  } else {
    for (const auto& c : obj->components())
      if (registry.Of(*c)) components.push_back(c.get());
  }
  for (Component* c : components) {
    TraceLine fields = TraceLine::object();
    for (const FieldInfo* field : registry.Of(*c)->AllFields()) fields[field->name] = TraceLine(field->write(*c));
    world_.trace().Emit("dump", {{"target", DumpTarget(*c)}, {"fields", std::move(fields)}});
  }
  return "";
}

}  // namespace engine
