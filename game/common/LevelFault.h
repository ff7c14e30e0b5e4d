#pragma once
// A level-data fault met inside the frame: logged once per component and fault, and the
// step that needed the data is skipped.
#include <string>

#include "engine/core/Component.h"

namespace game {

void ReportLevelFault(const engine::Component& where, const std::string& fault);

}  // namespace game
