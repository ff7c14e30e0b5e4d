/*
 * Holds the single rule list, built on the first call so that static registrations may run in any
 * order.
 */
#include "engine/reflect/LevelRules.h"

namespace engine {

LevelRules& LevelRules::Get() {
  static LevelRules rules;
  return rules;
}

}  // namespace engine
