#pragma once
// The links the front end opens, fixed when the game is built: the store page of this
// application (its id goes into the query) and the maker's page of other games. The
// privacy policy is the boot scene's own setting (levels/boot.json).
#include <string>

namespace game {

// The store's application-details page; "?id=" and the application id follow.
inline constexpr const char* kStoreDetailsLink = "https://play.google.com/store/apps/details";
inline constexpr const char* kDeveloperPageLink = "https://play.google.com/store/apps/developer?id=Crypt+Games";

// The store page of the application `applicationId`, with the id percent-encoded so that
// it stays one query value whatever it holds.
std::string StorePageLink(const std::string& applicationId);

}  // namespace game
