#pragma once
// A level-data fault met inside the frame: logged once per component and fault, and the
// step that needed the data is skipped. The engine's registry reports through the same
// lines when it refuses a call.
#include "engine/reflect/LevelFault.h"

namespace game {

using engine::ReportLevelFault;

}  // namespace game
