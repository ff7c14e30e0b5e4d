#pragma once
// A process-wide list that static initialisers fill at start-up and that is only read
// after: the whole-level lint rules, the bounds a level must keep to load.
//
//   using LevelRules = StartupList<LevelRule>;
//   CRYPT_REGISTER_STARTUP(LevelRules, CheckPatrolReach);
#include <utility>
#include <vector>

namespace engine {

template <class Entry>
class StartupList {
 public:
  static StartupList& Get() {
    static StartupList list;
    return list;
  }
  void Register(Entry entry) { entries_.push_back(std::move(entry)); }
  const std::vector<Entry>& all() const { return entries_; }

 private:
  std::vector<Entry> entries_;
};

}  // namespace engine

#define CRYPT_STARTUP_CONCAT2(a, b) a##b
#define CRYPT_STARTUP_CONCAT(a, b) CRYPT_STARTUP_CONCAT2(a, b)
#define CRYPT_REGISTER_STARTUP(list, entry)                                            \
  [[maybe_unused]] static const bool CRYPT_STARTUP_CONCAT(cryptStartup_, __LINE__) = \
      (list::Get().Register(entry), true)
