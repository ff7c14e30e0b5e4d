#include "engine/platform/Preferences.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/SetAside.h"

namespace engine {
namespace {

// Read into sorted maps: an ordered_json object finds keys by walking its list, which
// makes reading a file of n keys cost n² steps.
using InJson = nlohmann::json;
// Written in the sections' own order, each section in the sorted order of the store.
using OutJson = nlohmann::ordered_json;

// A warning names at most this many ignored keys, so a broken file cannot flood the log.
constexpr size_t kMaxNamedKeys = 10;

// Indexed by Preferences::Value::index().
constexpr std::array<const char*, 3> kSections = {"ints", "floats", "strings"};

// One value of a section, or nullopt when it does not fit the section's type.
std::optional<Preferences::Value> ReadValue(size_t section, const InJson& value) {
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

Preferences::Preferences(std::filesystem::path file, Log* log, const Time* clock)
    : file_(std::move(file)), log_(log ? *log : Log::Process()), clock_(clock) {
  std::error_code ec;
  const auto type = std::filesystem::status(file_, ec).type();
  if (type == std::filesystem::file_type::not_found) return;  // nothing saved yet
  std::string error = ec ? ec.message() : "";
  const std::optional<std::string> text = ec ? std::nullopt : ReadFile(file_, &error);
  if (!text) {
    keepFile_ = true;
    log_.Error("Preferences file ", file_, " cannot be read (", error,
               "); starting with default preferences and leaving the file as it is, "
               "so changes made in this run are not saved");
    return;
  }
  const std::string problem = Load(*text);
  if (problem.empty()) return;
  values_.clear();
  MoveAside(problem);
}

void Preferences::MoveAside(const std::string& problem) {
  std::string error;
  const std::optional<std::filesystem::path> aside = SetAside(file_, &error);
  keepFile_ = !aside;
  log_.Error("Preferences file ", file_, " is unusable (", problem, "); ",
             aside ? log::Concat("kept as ", *aside)
                   : "it could not be moved aside (" + error + "), so this run will not overwrite it",
             "; starting with empty preferences");
}

// Returns what makes the text unusable, or "" once loaded. The shape (an object of
// section objects) must hold or the whole file is rejected; a single value of the wrong
// type only loses its key, so a bad hand edit does not cost the player everything else.
std::string Preferences::Load(const std::string& text) {
  InJson root;
  try {
    root = InJson::parse(text);
  } catch (const InJson::exception& e) {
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
    for (size_t i = 0; i < std::min(dropped.size(), kMaxNamedKeys); ++i) keys += (i ? ", " : "") + dropped[i];
    if (dropped.size() > kMaxNamedKeys) keys += log::Concat(" and ", dropped.size() - kMaxNamedKeys, " more");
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
  Changed();
}

bool Preferences::HasKey(const std::string& key) const { return values_.contains(key); }

void Preferences::DeleteKey(const std::string& key) {
  if (values_.erase(key) > 0) Changed();
}

void Preferences::DeleteAll() {
  if (values_.empty()) return;
  values_.clear();
  Changed();
}

void Preferences::Changed() {
  dirty_ = true;
  ++revision_;
}

void Preferences::OnFrameEnd() { SaveIfDue(clock_ ? clock_->unscaledTime() : 0); }

std::string Preferences::Text() const {
  OutJson root = OutJson::object();
  for (const char* section : kSections) root[section] = OutJson::object();
  // The store is sorted with unique keys, so each entry is appended without a lookup.
  for (const auto& entry : values_) {
    auto& section = root[kSections[entry.second.index()]].get_ref<OutJson::object_t&>();
    std::visit([&](const auto& v) { section.emplace_back(entry.first, v); }, entry.second);
  }
  return root.dump(2, ' ', false, OutJson::error_handler_t::replace) + "\n";
}

std::string Preferences::Replace(const std::string& text) {
  auto kept = std::exchange(values_, {});
  if (std::string problem = Load(text); !problem.empty()) {
    values_ = std::move(kept);
    return problem;
  }
  Changed();
  return {};
}

bool Preferences::Save() {
  if (keepFile_) return false;
  const std::string text = Text();
  std::string error;
  if (!WriteFileAtomic(file_, text, &error)) {
    if (!failing_)
      log_.Error("Cannot save preferences to ", file_, ": ", error,
                 "; the game keeps the changes and retries, without reporting again until a save works");
    failing_ = true;
    return false;
  }
  if (failing_) log_.Info("Preferences saved to ", file_, " after earlier failures");
  failing_ = false;
  retryDelay_ = 0;
  dirty_ = false;
  return true;
}

void Preferences::SaveIfDue(double now) {
  if (!dirty_ || keepFile_ || (failing_ && now < retryAt_)) return;
  if (Save()) return;
  retryDelay_ = std::clamp(retryDelay_ * 2, kFirstRetry, kLongestRetry);
  retryAt_ = now + retryDelay_;
}

}  // namespace engine
