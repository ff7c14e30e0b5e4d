#pragma once
// The player's preferences: ints, floats and text by key, kept between runs in one
// human-readable JSON file: {"ints": {...}, "floats": {...}, "strings": {...}}.
#include <filesystem>
#include <map>
#include <string>
#include <variant>

#include "engine/core/WorldSystem.h"

namespace engine {

class Log;

class Preferences : public WorldSystem {
 public:
  static constexpr SystemOrder kOrder = SystemOrder::Preferences;

  // In the order of the file's sections.
  using Value = std::variant<int, float, std::string>;

  // Loads the file if it exists. A file that cannot be read or is not a preferences file
  // is reported once, moved aside to file + ".corrupt" so that the next save does not
  // destroy it, and the store starts empty. A single value of the wrong type in the file
  // loses only its key, with a warning.
  // Reports go to `log`: its world's, or the process log for a store of its own.
  explicit Preferences(std::filesystem::path file, Log* log = nullptr);
  // A world's store is saved at the end of every frame that changed it.
  void OnFrameEnd() override;

  // A missing key, or one stored with another type, reads as the fallback.
  int GetInt(const std::string& key, int fallback = 0) const;
  float GetFloat(const std::string& key, float fallback = 0) const;
  std::string GetString(const std::string& key, std::string fallback = "") const;

  // Setting a key replaces its value and its type.
  void SetInt(const std::string& key, int value);
  // NaN and infinities are refused with a warning: JSON cannot hold them.
  void SetFloat(const std::string& key, float value);
  // Bytes that are not UTF-8 are saved as U+FFFD.
  void SetString(const std::string& key, std::string value);

  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  void DeleteAll();

  // Writes the file atomically; on failure logs an error, keeps the old file and stays dirty.
  bool Save();
  // Whether anything changed since the last load or save. Setting a key to the value it
  // already has is no change, so per-frame writes of the same setting cost no saves.
  bool dirty() const { return dirty_; }

 private:
  void Set(const std::string& key, Value value);
  std::string Load(const std::string& text);

  std::filesystem::path file_;
  Log& log_;
  std::map<std::string, Value, std::less<>> values_;
  bool dirty_ = false;
};

}  // namespace engine
