/*
 * Creates the shared registry on first use, so registrations during static initialisation find it
 * ready.
 */
#include "engine/reflect/AssetTypes.h"

namespace engine {

AssetTypes& AssetTypes::Get() {
  static AssetTypes types;
  return types;
}

}  // namespace engine
