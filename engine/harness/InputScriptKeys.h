#pragma once
// The script keys that reach the input and interface layers: "axes", "press" and "gui".
namespace engine {

class ScriptRunner;
class World;

void BindInputScriptKeys(World& world, ScriptRunner& script);

}  // namespace engine
