#include "engine/platform/SetAside.h"

#include <system_error>

namespace engine {

std::optional<std::filesystem::path> SetAside(const std::filesystem::path& file, std::string* error) {
  // A name that cannot even be looked at is not taken: the rename then says why it fails.
  const auto taken = [](const std::filesystem::path& path) {
    std::error_code ec;
    const auto type = std::filesystem::symlink_status(path, ec).type();
    return type != std::filesystem::file_type::not_found && type != std::filesystem::file_type::none;
  };
  std::filesystem::path aside = file;
  aside += ".corrupt";
  for (int n = 2; taken(aside); ++n) {
    aside = file;
    aside += ".corrupt." + std::to_string(n);
  }
  std::error_code ec;
  std::filesystem::rename(file, aside, ec);
  if (ec) {
    if (error) *error = ec.message();
    return std::nullopt;
  }
  return aside;
}

}  // namespace engine
