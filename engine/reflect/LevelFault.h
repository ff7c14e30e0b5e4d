#pragma once
// A level-data fault met inside the frame: logged once per component and fault, and the
// step that needed the data is skipped.
//   level data: object "stalker" Enemy: wayPoints needs at least two waypoints, has 1
#include <string>

#include "engine/core/Component.h"

namespace engine {

void ReportLevelFault(const Component& where, const std::string& fault);

}  // namespace engine
