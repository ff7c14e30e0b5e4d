/*
 * Holds the single table of section checks, built on first call so that static registrations may
 * run in any order.
 */
#include "engine/reflect/SettingsSections.h"

namespace engine {

SettingsSections& SettingsSections::Get() {
  static SettingsSections sections;
  return sections;
}

}  // namespace engine
