/*
 * Builds the shared list on first use, so start-up registrations can reach it in any order.
 */
#include "engine/reflect/LevelLimits.h"

namespace engine {

LevelLimits& LevelLimits::Get() {
  static LevelLimits limits;
  return limits;
}

}  // namespace engine
