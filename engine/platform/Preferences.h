#pragma once
// The player's preferences: ints, floats and text by key, kept between runs in one
// human-readable JSON file: {"ints": {...}, "floats": {...}, "strings": {...}}.
#include <cstdint>
#include <filesystem>
#include <limits>
#include <map>
#include <string>
#include <variant>

#include "engine/core/Time.h"
#include "engine/core/WorldSystem.h"

namespace engine {

class Log;

class Preferences : public WorldSystem {
 public:
  // Saves after the frame's last change, so after every other system.
  static constexpr SystemOrder kOrder{Phase::EndOfFrame, std::numeric_limits<int>::max()};

  // In the order of the file's sections.
  using Value = std::variant<int, float, std::string>;

  // Loads the file if it exists. A file that reads but is not a preferences file is
  // reported once, moved aside to file + ".corrupt" (".corrupt.2", ... when earlier ones
  // are kept there) so that the next save does not destroy it, and the store starts
  // empty. A file that cannot be read (no permission, not a regular file) is not corrupt:
  // it is reported once and left alone, the store starts empty, and nothing is saved
  // during this run, so that the player's settings are there again once it reads. A single
  // value of the wrong type in the file loses only its key, with a warning.
  // Reports go to `log`: its world's, or the process log for a store of its own. `clock`
  // (the world's) paces the retries of failing saves; without one every frame may retry.
  explicit Preferences(std::filesystem::path file, Log* log = nullptr, const Time* clock = nullptr);
  // A world's store is saved at the end of every frame that changed it, failing saves
  // less and less often.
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

  // The store as its file holds it; and the whole store replaced by such a text (a
  // recorded session's), returning what does not fit, with the store unchanged, or "".
  std::string Text() const;
  std::string Replace(const std::string& text);

  bool HasKey(const std::string& key) const;
  void DeleteKey(const std::string& key);
  void DeleteAll();

  // Writes the file atomically now. On failure keeps the old file and stays dirty; the
  // first failure is logged with the file and the reason, later ones stay quiet until a
  // save succeeds again. Returns false without writing while the file is kept (KeepFile).
  bool Save();
  // From now on this store never writes its file: another game owns the data folder. The
  // file is read as it was; changes live for this run only.
  void KeepFile() { keepFile_ = true; }
  // The end-of-frame save: saves when something changed, but after a failure waits
  // kFirstRetry seconds before trying again, doubling the wait up to kLongestRetry.
  // `now` is the game's unscaled clock in seconds.
  void SaveIfDue(double now);
  static constexpr double kFirstRetry = 1;
  static constexpr double kLongestRetry = 60;

  // Whether anything changed since the last load or save. Setting a key to the value it
  // already has is no change, so per-frame writes of the same setting cost no saves.
  bool dirty() const { return dirty_; }
  // Goes up with every change (a key set to a new value, deleted, the store replaced), so
  // whoever puts settings into effect can tell that one changed without reading them all.
  uint64_t revision() const { return revision_; }

 private:
  void Set(const std::string& key, Value value);
  void Changed();
  std::string Load(const std::string& text);
  void MoveAside(const std::string& problem);

  std::filesystem::path file_;
  Log& log_;
  const Time* clock_;
  std::map<std::string, Value, std::less<>> values_;
  bool dirty_ = false;
  uint64_t revision_ = 0;
  // The file exists but could not be read (or kept aside), or another game writes it:
  // never overwritten by this run.
  bool keepFile_ = false;
  // Since the last successful save, saves have failed; the next try is due at retryAt_.
  bool failing_ = false;
  double retryDelay_ = 0;
  double retryAt_ = 0;
};

}  // namespace engine
