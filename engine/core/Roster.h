#pragma once
// The components one part of the frame drives (the starts, the updates, the GUI passes, the
// interface's elements, the animated), kept in scene order: kept objects first, then the active scene,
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
    Walk walk(walks_);
    while (walks_.back().next < members_.size()) {
      Place& at = walks_.back();
      at.last = members_[at.next++];
      at.visited = true;
      visit(*at.last.component);
    }
  }

 private:
  struct Member {
    uint64_t objectOrder;
    uint64_t componentId;
    Component* component;
  };
  // Where a walk in progress stands: the next index it visits and the member it visited
  // last, which may since have left. Walks nest when a visit walks again.
  struct Place {
    size_t next = 0;
    Member last{};
    bool visited = false;
  };
  struct Walk {
    explicit Walk(std::vector<Place>& walks) : walks_(walks) { walks_.emplace_back(); }
    ~Walk() { walks_.pop_back(); }
    Walk(const Walk&) = delete;
    Walk& operator=(const Walk&) = delete;
    std::vector<Place>& walks_;
  };
  static Member MemberFor(Component& component);
  static bool Before(const Member& a, const Member& b);

  std::vector<Member> members_;
  std::vector<Place> walks_;
  uint64_t version_ = 0;
};

}  // namespace engine
