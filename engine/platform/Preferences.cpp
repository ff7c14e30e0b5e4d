#include "engine/platform/Preferences.h"

#include <array>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

// Indexed by Preferences::Value::index().
constexpr std::array<const char*, 3> kSections = {"ints", "floats", "strings"};

// One value of a section, or nullopt when it does not fit the section's type.
std::optional<Preferences::Value> ReadValue(size_t section, const Json& value) {
  switch (section) {
    case 0: {
      if (!value.is_number_integer()) return std::nullopt;
      // Huge unsigned numbers would wrap into range if read as signed.
      const bool fits = value.is_number_unsigned() ? std::in_range<int>(value.get<uint64_t>())
                                                   : std::in_range<int>(value.get<int64_t>());
      if (fits) return static_cast<int>(value.get<int64_t>());
      return std::nullopt;
    }
    case 1:
      // Written as the double the float widens to, so narrowing gives the same float back.
      if (value.is_number() && std::isfinite(static_cast<float>(value.get<double>())))
        return static_cast<float>(value.get<double>());
      return std::nullopt;
    default:
      if (value.is_string()) return value.get<std::string>();
      return std::nullopt;
  }
}

template <class T>
T Lookup(const auto& values, const std::string& key, T fallback) {
  const auto found = values.find(key);
  const T* value = found == values.end() ? nullptr : std::get_if<T>(&found->second);
  return value ? *value : fallback;
}

}  // namespace

Preferences::Preferences(std::filesystem::path file, Log* log)
    : file_(std::move(file)), log_(log ? *log : Log::Process()) {
  std::error_code ec;
  if (!std::filesystem::exists(file_, ec) && !ec) return;  // nothing saved yet
  const std::optional<std::string> text = ReadFile(file_);
  const std::string problem = text ? Load(*text) : "it cannot be read";
  if (problem.empty()) return;
  values_.clear();
  std::filesystem::path aside = file_;
  aside += ".corrupt";
  std::filesystem::rename(file_, aside, ec);
  log_.Error("Preferences file ", file_, " is unusable (", problem, "); ",
             ec ? "it could not be moved aside: " + ec.message() : log::Concat("kept as ", aside),
             "; starting with empty preferences");
}

// Returns what makes the text unusable, or "" once loaded. The shape (an object of
// section objects) must hold or the whole file is rejected; a single value of the wrong
// type only loses its key, so a bad hand edit does not cost the player everything else.
std::string Preferences::Load(const std::string& text) {
  Json root;
  try {
    root = Json::parse(text);
  } catch (const Json::exception& e) {
    return e.what();
  }
  if (!root.is_object()) return "it is not a JSON object";
  std::vector<std::string> dropped;
  for (size_t section = 0; section < kSections.size(); ++section) {
    const auto found = root.find(kSections[section]);
    if (found == root.end()) continue;
    if (!found->is_object()) return log::Concat("\"", kSections[section], "\" is not an object");
    for (const auto& [key, json] : found->items()) {
      std::optional<Value> value = ReadValue(section, json);
      // A key may live in one section only; the first one read wins.
      if (!value || !values_.emplace(key, std::move(*value)).second)
        dropped.push_back(log::Concat(kSections[section], ".", key));
    }
  }
  if (!dropped.empty()) {
    std::string keys;
    for (const auto& key : dropped) keys += (keys.empty() ? "" : ", ") + key;
    log_.Warning("Preferences file ", file_, ": ignored values of the wrong type: ", keys);
  }
  return {};
}

int Preferences::GetInt(const std::string& key, int fallback) const { return Lookup(values_, key, fallback); }

float Preferences::GetFloat(const std::string& key, float fallback) const {
  return Lookup(values_, key, fallback);
}

std::string Preferences::GetString(const std::string& key, std::string fallback) const {
  return Lookup(values_, key, std::move(fallback));
}

void Preferences::SetInt(const std::string& key, int value) { Set(key, value); }

void Preferences::SetFloat(const std::string& key, float value) {
  if (!std::isfinite(value)) {
    log_.Warning("Preferences: refused to store ", value, " for \"", key, "\"; only finite numbers can be saved");
    return;
  }
  Set(key, value);
}

void Preferences::SetString(const std::string& key, std::string value) { Set(key, std::move(value)); }

void Preferences::Set(const std::string& key, Value value) {
  const auto [found, added] = values_.try_emplace(key, value);
  if (!added) {
    if (found->second == value) return;
    found->second = std::move(value);
  }
  dirty_ = true;
}

bool Preferences::HasKey(const std::string& key) const { return values_.contains(key); }

void Preferences::DeleteKey(const std::string& key) {
  if (values_.erase(key) > 0) dirty_ = true;
}

void Preferences::DeleteAll() {
  if (values_.empty()) return;
  values_.clear();
  dirty_ = true;
}

void Preferences::OnFrameEnd() {
  if (dirty_) Save();
}

bool Preferences::Save() {
  Json root = Json::object();
  for (const char* section : kSections) root[section] = Json::object();
  for (const auto& entry : values_)
    std::visit([&](const auto& v) { root[kSections[entry.second.index()]][entry.first] = v; }, entry.second);
  const std::string text = root.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
  std::string error;
  if (!WriteFileAtomic(file_, text, &error)) {
    log_.Error("Cannot save preferences: ", error);
    return false;
  }
  dirty_ = false;
  return true;
}

}  // namespace engine
