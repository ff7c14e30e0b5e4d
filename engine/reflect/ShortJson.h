#pragma once
// A JSON value quoted for a one-line message.
#include <cstddef>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine {

// The value as dump() writes it (invalid UTF-8 replaced), cut to `width` characters with
// "..." at the end when longer. Only the part that shows is written, so a huge or deeply
// nested value costs no more than a short one.
std::string ShortJson(const nlohmann::json& value, size_t width);

}  // namespace engine
