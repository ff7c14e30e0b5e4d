#pragma once
// The components one part of the frame drives (the updates, the GUI passes, the interface's
// elements, the animated), kept in scene order: kept objects first, then the active scene,
// each by object in the order it joined its scene, then by component in the order it was
// added. A component is in its rosters while it is enabled on an object active in the
// hierarchy: it joins them just before its OnEnable and leaves them just before its
// OnDisable (and at the latest when it is deleted), so a walk costs what is active, not
// everything that exists.
//
// A walk may change the roster it walks: a member that joins ahead of the walk is visited,
// one that joins behind it waits for the next walk, one that leaves before its turn is
// skipped. This is what a walk over every object with live checks would do.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Component;

class Roster {
 public:
  Roster() = default;
  ~Roster();
  Roster(const Roster&) = delete;
  Roster& operator=(const Roster&) = delete;

  void Add(Component& component);
  void Remove(Component& component);
  bool Contains(const Component& component) const;

  size_t size() const { return members_.size(); }
  Component& operator[](size_t index) const { return *members_[index].component; }
  // Changes with every member that joins or leaves, so an order derived from the roster
  // can tell when it is stale.
  uint64_t version() const { return version_; }

  template <class Visit> void ForEach(Visit&& visit) {
    Walk walk(cursors_);
    while (cursors_.back() < members_.size()) visit(*members_[cursors_.back()++].component);
  }

 private:
  struct Member {
    uint64_t objectOrder;
    uint64_t componentId;
    Component* component;
  };
  // The next index each walk in progress visits; walks nest when a visit walks again.
  struct Walk {
    explicit Walk(std::vector<size_t>& cursors) : cursors_(cursors) { cursors_.push_back(0); }
    ~Walk() { cursors_.pop_back(); }
    Walk(const Walk&) = delete;
    Walk& operator=(const Walk&) = delete;
    std::vector<size_t>& cursors_;
  };
  static Member MemberFor(Component& component);
  static bool Before(const Member& a, const Member& b);

  std::vector<Member> members_;
  std::vector<size_t> cursors_;
  uint64_t version_ = 0;
};

}  // namespace engine
