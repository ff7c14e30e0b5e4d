#pragma once
// The steps of loading a level, in the order LevelLoader.cpp runs them, each in the file
// named after it (LoadTop.cpp, LoadIncludes.cpp, ...). A step that finds a fault throws
// it through LoadState::Fail, naming the place it has got to.
#include <string>

#include "engine/level/LoadState.h"

namespace engine::loading {

// The top-level keys, the scene's name, and the settings, each section held to the checks
// its subsystem registered.
void ReadTop(LoadState& load, const Json& doc);

// A file's includes first, depth-first in list order, then its own assets and prefabs: so a
// level's asset may name one that an include declares.
void ReadShared(LoadState& load, const Json& doc);
void ReadAssets(LoadState& load, const Json& doc);
void ReadPrefabs(LoadState& load, const Json& doc);

// Every object and its components, made but not woken, prefab instances among them.
void DeclareObjects(LoadState& load, const Json& doc);
Decl& Declare(LoadState& load, const std::string& id, const Json& def);
void Make(LoadState& load, Decl& d, std::string name, const std::string& fallbackName);
std::string ParentId(const LoadState& load, const Json& o);
void PlaceInstance(LoadState& load, const Json& o, const std::string& id);

// Each object's parent found by id; parents that form a cycle are a fault.
void ResolveParents(LoadState& load);
// Each object under its parent with its local pose, then checked in the world.
void SetPoses(LoadState& load);

// Types and field names checked where a definition is read; values set once every object
// exists, so that references resolve in any order.
void CheckComponentShapes(LoadState& load, const Json& def);
void SetFields(LoadState& load);
void ApplyOverrides(LoadState& load);

// What each type declares it needs, then the bounds subsystems set on a whole level.
void CheckNeeds(LoadState& load);
void CheckLimits(LoadState& load);

}  // namespace engine::loading
