#pragma once
// The sections of a level's "settings" that subsystems read ("navigation", "physics",
// "render", ...). Each subsystem registers a check of its own section, built from the same
// table its reader uses; the level loader runs it, so that a value out of range stops the
// load with a message naming the key and the value instead of being replaced later.
//
//   CRYPT_REGISTER_SETTINGS_SECTION("navigation", CheckNavSettings);
//
// A check throws SettingError for the first fault. Sections that no linked subsystem
// registered are left to whoever reads them.
#include <functional>
#include <map>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/reflect/LoadContext.h"

namespace engine {

struct SettingError : FieldError {
  SettingError(std::string settingKey, const std::string& problem) : FieldError(problem), key(std::move(settingKey)) {}
  std::string key;  // the key within the section, "" for the section as a whole
};

using SettingsCheck = std::function<void(const nlohmann::json& section)>;

class SettingsSections {
 public:
  static SettingsSections& Get();
  void Register(std::string section, SettingsCheck check) { checks_[std::move(section)] = std::move(check); }
  const SettingsCheck* Find(const std::string& section) const {
    auto it = checks_.find(section);
    return it == checks_.end() ? nullptr : &it->second;
  }

 private:
  std::map<std::string, SettingsCheck> checks_;
};

}  // namespace engine

#define CRYPT_SETTINGS_CONCAT2(a, b) a##b
#define CRYPT_SETTINGS_CONCAT(a, b) CRYPT_SETTINGS_CONCAT2(a, b)
#define CRYPT_REGISTER_SETTINGS_SECTION(section, check)                                        \
  [[maybe_unused]] static const bool CRYPT_SETTINGS_CONCAT(cryptSettingsSection_, __LINE__) = \
      (::engine::SettingsSections::Get().Register(section, check), true)
