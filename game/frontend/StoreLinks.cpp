/*
 * Appends the application id to the store address byte by byte, escaping what could break the
 * query.
 */
#include "game/frontend/StoreLinks.h"

#include <cctype>
#include <cstdio>

namespace game {

std::string StorePageLink(const std::string& applicationId) {
  std::string link = std::string(kStoreDetailsLink) + "?id=";
  for (const unsigned char c : applicationId) {
    if (std::isalnum(c) || c == '.' || c == '_' || c == '-' || c == '~') {
      link += static_cast<char>(c);
    } else {
      char escaped[4];
      // An ampersand, 0x26, becomes %26: three characters, and the fourth byte holds the
      // terminator.
      std::snprintf(escaped, sizeof escaped, "%%%02X", c);
      link += escaped;
    }
  }
  return link;
}

}  // namespace game
