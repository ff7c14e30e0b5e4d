/*
 * Turns one line of text into an action on the running world. Parse splits off the first word,
 * looks it up in the command table, splits the remainder by that command's word count and applies
 * the command's own check; Check stops there, while Execute goes on to the command's action. The
 * checks see only the text, and the actions rely on them: they index the words without counting
 * again. Problems come back as strings, empty meaning none, and Execute turns the final one into a
 * log error.
 */
#include "engine/harness/Console.h"

#include <charconv>
#include <cmath>
#include <vector>

#include "engine/core/FloatChars.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/reflect/Event.h"
#include "engine/reflect/JsonNesting.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

namespace {

// A command's arguments: its first words, then the rest of the line, trimmed.
struct Args {
  // Can hold fewer words than were asked for when the line ran out; Parse refuses such a line
  // before a check or an action indexes into it.
  std::vector<std::string> words;
  std::string rest;
};

// What a command takes after its words.
enum class Rest { None, Optional, Required };

struct Command {
  const char* name;
  const char* usage;  // after the name, as help and the usage error show it
  const char* summary;
  // How many words are split off before the rest, which may itself contain spaces. For `set` it is
  // 2, so "#door label Old oak door" gives the words "#door" and "label" and the rest "Old oak
  // door".
  size_t words;
  Rest rest;
  // What is wrong with arguments of the right count, or ""; null when any will do.
  std::string (*check)(const Command&, const Args&);
  // Carries the command out; what went wrong, or "".
  std::string (*run)(World&, const Args&);
};

// Compares with fixed characters, so the bytes of a multi-byte UTF-8 character are never taken for
// spaces, whatever the locale.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The first `n` words and the rest of the line, trimmed.
Args Split(std::string_view text, size_t n) {
  Args out;
  size_t i = 0;
  auto skip = [&] {
    while (i < text.size() && IsSpace(text[i])) ++i;
  };
  // Ends early when the text does, so a short line yields fewer than `n` words and an empty rest.
  for (size_t k = 0; k < n; ++k) {
    skip();
    const size_t start = i;
    while (i < text.size() && !IsSpace(text[i])) ++i;
    if (start == i) break;
    out.words.emplace_back(text.substr(start, i - start));
  }
  skip();
  // The bound is `i`, not 0, so that a remainder of nothing but spaces gives an empty rest.
  size_t end = text.size();
  while (end > i && IsSpace(text[end - 1])) --end;
  out.rest = std::string(text.substr(i, end - i));
  return out;
}

// The whole text must be a finite number: "1.5" passes, "1.5x" fails because characters are left
// over. `out` means nothing when this returns false.
bool ParseFloat(const std::string& text, float& out) {
  auto [p, ec] = FloatFromChars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && p == text.data() + text.size() && std::isfinite(out);
}

std::string Usage(const Command& command) {
  return std::string("usage: ") + command.name + (*command.usage ? " " : "") + command.usage;
}

// Judges the form only, so "#" alone is refused while an id that no object has passes;
// ResolveTarget finds that out when the command runs.
std::string TargetProblem(const std::string& target) {
  if (target.size() < 2 || target[0] != '#') return "expected a target \"#id\" or \"#id.Type\", got \"" + target + "\"";
  return "";
}

// A `set` value: JSON when it reads as JSON, else the bare text.
nlohmann::json SetValue(const std::string& text) {
  // The `false` turns exceptions off, and a failed parse yields a discarded value instead. So 5
  // becomes a number, true a boolean and Old door a string; to set the text 5 it has to be typed
  // with quotes, "5".
  nlohmann::json value = nlohmann::json::parse(text, nullptr, false);
  if (value.is_discarded()) value = text;
  return value;
}

// "#id.Type", also for the Transform (which references write as "#id").
std::string DumpTarget(const Component& c) {
  return ObjectRefText(c.gameObject()) + "." + TypeRegistry::Get().TypeName(c);
}

void LogLines(Log& log, const std::string& text) {
  for (size_t start = 0; start < text.size();) {
    // With no further newline, find gives npos, the largest size_t, which min cuts to the end of
    // the text; `start` then passes the size and the loop ends. Blank lines are not logged.
    const size_t end = std::min(text.find('\n', start), text.size());
    if (end > start) log.Info(text.substr(start, end - start));
    start = end + 1;
  }
}

// The object a target names and the type after its dot ("" for "#id").
std::string ResolveTarget(World& world, const std::string& target, GameObject*& obj, std::string& type) {
  // A FieldError from the lookup becomes a returned problem here, so the actions pass it on like
  // any other. `obj` may be used only after an empty return.
  WorldLoadContext ctx(world);
  try {
    obj = detail::ResolveObject(nlohmann::json(target), ctx, &type);
  } catch (const FieldError& e) {
    return target + ": " + e.what();
  }
  return "";
}

// The type is looked up before the component, so that a misspelt type reads differently from an
// object that lacks a known one.
std::string FindComponent(GameObject& obj, const std::string& target, const std::string& type, Component*& out) {
  if (!TypeRegistry::Get().Find(type)) return target + ": unknown type \"" + type + "\"";
  out = TypeRegistry::Get().FindComponent(obj, type);
  if (!out) return target + ": the object has no " + type;
  return "";
}

std::string CheckTarget(const Command&, const Args& args) { return TargetProblem(args.words[0]); }

// The value is parsed here just to measure its nesting, and again in Set, so both must go through
// SetValue to judge the same thing.
std::string CheckSet(const Command&, const Args& args) {
  if (std::string problem = TargetProblem(args.words[0]); !problem.empty()) return problem;
  // Field codecs and messages recurse into the value.
  if (std::string problem = NestingProblem(SetValue(args.rest)); !problem.empty())
    return args.words[0] + " " + args.words[1] + ": " + problem;
  return "";
}

// "profile" has no leading '#', so it cannot collide with a target; Dump tests for the same word
// before it resolves anything.
std::string CheckDump(const Command&, const Args& args) {
  return args.words[0] == "profile" ? "" : TargetProblem(args.words[0]);
}

// Both ends of the range are allowed, and text that is no number gets the same usage line as a
// number out of range.
std::string CheckTimeScale(const Command& command, const Args& args) {
  float x = 0;
  return ParseFloat(args.words[0], x) && x >= 0 && x <= Time::kMaxTimeScale ? "" : Usage(command);
}

std::string CheckTeleport(const Command&, const Args& args) {
  float x = 0;
  for (const std::string& word : args.words)
    if (!ParseFloat(word, x)) return "teleport expects three numbers, got \"" + word + "\"";
  return "";
}

// With a type in the target, the operation goes to that one component. Without one, the first
// component that has the operation settles how the argument is read, and the message then goes to
// the object as a whole.
std::string Call(World& world, const Args& args) {
  const std::string& target = args.words[0];
  const std::string& method = args.words[1];
  auto& registry = TypeRegistry::Get();
  GameObject* obj = nullptr;
  std::string type;
  if (std::string problem = ResolveTarget(world, target, obj, type); !problem.empty()) return problem;

  // A quoted argument is a JSON text: "Find the key" reads without its quotes.
  std::string text = args.rest;
  // Text that starts with a quote but does not parse as a JSON string stays as typed, quote
  // included.
  if (!text.empty() && text[0] == '"') {
    const auto quoted = nlohmann::json::parse(text, nullptr, false);
    if (quoted.is_string()) text = quoted.get<std::string>();
  }
  WorldLoadContext ctx(world);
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
  // The loop only looks for the argument's kind. It returns straight after SendMessage, so the
  // message goes out once and the loop does not continue over components that the message may have
  // changed.
  for (const auto& c : obj->components())
    if (const TypeInfo* t = registry.Of(*c))
      if (const MethodInfo* m = t->FindMethod(method)) {
        if (std::string problem = parse(m->arg, value); !problem.empty()) return problem;
        registry.SendMessage(*obj, method, value);
        return "";
      }
  // As in level events, the object itself answers SetActive.
  if (method == "SetActive") {
    // Reached only when no component has a SetActive operation of its own, which would take
    // precedence.
    if (std::string problem = parse(ArgKind::Bool, value); !problem.empty()) return problem;
    obj->SetActive(ValueAs<bool>(value));
    return "";
  }
  return target + ": no component of the object has an operation \"" + method + "\"";
}

// Without a type in the target, the first component that has the field is the one changed; later
// components with a field of that name are left alone.
std::string Set(World& world, const Args& args) {
  const std::string& target = args.words[0];
  const std::string& fieldName = args.words[1];
  auto& registry = TypeRegistry::Get();
  GameObject* obj = nullptr;
  std::string type;
  if (std::string problem = ResolveTarget(world, target, obj, type); !problem.empty()) return problem;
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

  const nlohmann::json value = SetValue(args.rest);
  // Only plain numbers are compared, with both bounds allowed: for a range of 0 to 10, 10 passes
  // and 10.5 is refused. Other values go on to the field's own reader.
  if (field->hasRange && value.is_number() &&
      (value.get<double>() < field->min || value.get<double>() > field->max))
    return target + " " + fieldName + ": " + value.dump() + " is outside " + nlohmann::json(field->min).dump() + ".." +
           nlohmann::json(field->max).dump();
  // A value that fails half-way through must not leave the field half-changed.
  const nlohmann::json before = field->write(*c);
  WorldLoadContext ctx(world);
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

std::string Dump(World& world, const Args& args) {
  const std::string& target = args.words[0];
  if (target == "profile") {
    if (!world.profiler().enabled()) world.log().Info("profile: the profiler is off (run with --profile)");
    LogLines(world.log(), world.profiler().Report());
    return "";
  }
  auto& registry = TypeRegistry::Get();
  GameObject* obj = nullptr;
  std::string type;
  if (std::string problem = ResolveTarget(world, target, obj, type); !problem.empty()) return problem;
  // For "#id", components without a registered type are left out, as there is no field list to
  // write for them.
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
    // One trace record goes out per component, so an object with three registered components gives
    // three "dump" records, told apart by the type in their target.
    world.trace().Emit("dump", {{"target", DumpTarget(*c)}, {"fields", std::move(fields)}});
  }
  return "";
}

// CheckTimeScale has already accepted this text, so the result of parsing it again is not tested.
std::string TimeScale(World& world, const Args& args) {
  float x = 0;
  ParseFloat(args.words[0], x);
  world.time().SetTimeScale(x);
  return "";
}

// CheckTeleport vouches for the three numbers; whether there is a player can only be known now,
// when the command runs.
std::string Teleport(World& world, const Args& args) {
  Vec3 p;
  ParseFloat(args.words[0], p.x);
  ParseFloat(args.words[1], p.y);
  ParseFloat(args.words[2], p.z);
  GameObject* player = world.player();
  if (!player) return "teleport: no active object is tagged \"Player\"";
  player->transform().SetPosition(p);
  return "";
}

// The name comes from the rest of the line, not from a word, so scene names with spaces work
// unquoted.
std::string LoadScene(World& world, const Args& args) {
  const std::string& scene = args.rest;
  if (world.scenes().IndexOf(scene) < 0) {
    std::string names;
    for (const auto& entry : world.scenes().buildList()) names += (names.empty() ? "" : ", ") + entry.name;
    return "scene: no scene \"" + scene + "\" in the build list (" + names + ")";
  }
  world.scenes().LoadScene(scene);
  return "";
}

// Declared ahead because the table points at Help and Help walks the table.
std::string Help(World&, const Args&);

// Parse and Help both read this table, so a new row needs no other registration. Names must be
// unique, since Parse keeps the last match, and the word count must cover each index that the
// row's check and action use: Call reads words[0] and words[1], hence 2.
const Command kCommands[] = {
    {"call", "TARGET Method [arg]", "call an operation; TARGET is #id.Type, or #id for every component with it", 2,
     Rest::Optional, CheckTarget, Call},
    {"set", "TARGET field value", "set a field; value as JSON, else as text", 2, Rest::Required, CheckSet, Set},
    {"dump", "TARGET | dump profile",
     "write the fields of #id.Type (or of every component of #id) to the trace, or print where the frame time went",
     1, Rest::None, CheckDump, Dump},
    {"timescale", "X (a number from 0 to 100)", "set the time scale (0 freezes game time)", 1, Rest::None, CheckTimeScale,
     TimeScale},
    {"teleport", "X Y Z", "move the object tagged Player", 3, Rest::None, CheckTeleport, Teleport},
    {"scene", "NAME", "load a scene of the build list at the end of the frame", 0, Rest::Required, nullptr,
     LoadScene},
    {"help", "", "this list", 0, Rest::None, nullptr, Help},
};

std::string Help(World& world, const Args&) {
  world.log().Info("console commands:");
  for (const Command& command : kCommands) {
    std::string line = std::string(command.name) + " " + command.usage;
    // Pads to 32 columns but leaves at least two spaces before the summary: "teleport X Y Z" has
    // 14 characters and grows to 32, the timescale line has 36 and grows to 38.
    line.resize(std::max<size_t>(line.size() + 2, 32), ' ');
    world.log().Info("  ", line, command.summary);
  }
  return "";
}

// The command a line names and its arguments, or what is wrong with its shape.
struct Parsed {
  // Points into kCommands. It is also set when the arguments are wrong, so `problem` is what tells
  // whether the line may run; when that is empty, this is not null.
  const Command* command = nullptr;
  Args args;
  std::string problem;
};

// Splits twice, because the word count is known only once the name is. "set #door width 2.5" first
// gives "set" and "#door width 2.5", then the words "#door" and "width" and the rest "2.5".
Parsed Parse(std::string_view line) {
  Parsed out;
  // Names, ids and values are UTF-8 everywhere else; a line that is not cannot name anything.
  if (!IsUtf8(line)) {
    out.problem = "the command is not UTF-8 text";
    return out;
  }
  const Args head = Split(line, 1);
  if (head.words.empty()) {
    out.problem = "empty command";
    return out;
  }
  const std::string& name = head.words[0];
  for (const Command& command : kCommands)
    if (name == command.name) out.command = &command;
  if (!out.command) {
    out.problem = "unknown command \"" + name + "\" (try help)";
    return out;
  }
  const Command& command = *out.command;
  out.args = Split(head.rest, command.words);
  const Args& args = out.args;
  // The counts are settled before the command's check is called, because the checks index the
  // words. "timescale 2 3" leaves "3" as a rest that the command does not take, and so gets the
  // usage line.
  if (command.words == 0 && command.rest == Rest::None && !args.rest.empty())
    out.problem = name + " takes no arguments";
  else if (args.words.size() < command.words || (command.rest == Rest::None && !args.rest.empty()) ||
           (command.rest == Rest::Required && args.rest.empty()))
    out.problem = Usage(command);
  else if (command.check)
    out.problem = command.check(command, args);
  return out;
}

}  // namespace

std::string Console::Check(std::string_view command) const { return Parse(command).problem; }

bool Console::Execute(std::string_view command) {
  const Parsed parsed = Parse(command);
  std::string problem = parsed.problem;
  // The action is reached only with an empty problem, which also guarantees that `command` is set.
  if (problem.empty()) problem = parsed.command->run(world_, parsed.args);
  if (problem.empty()) return true;
  // Commands quote what was typed; it reaches the log escaped.
  world_.log().Error("console: ", problem);
  return false;
}

}  // namespace engine
