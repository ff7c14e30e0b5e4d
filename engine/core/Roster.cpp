#include "engine/core/Roster.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

Roster::~Roster() {
  for (const Member& m : members_) std::erase(m.component->rosters_, this);
}

Roster::Member Roster::MemberFor(Component& component) {
  return {component.gameObject().sceneOrder(), component.InstanceId(), &component};
}

bool Roster::Before(const Member& a, const Member& b) {
  return a.objectOrder != b.objectOrder ? a.objectOrder < b.objectOrder : a.componentId < b.componentId;
}

void Roster::Add(Component& component) {
  if (Contains(component)) return;
  const Member member = MemberFor(component);
  const auto at = std::upper_bound(members_.begin(), members_.end(), member, Before);
  const auto index = static_cast<size_t>(at - members_.begin());
  members_.insert(at, member);
  // Behind a walk is before the member it visited last, even when that one has left and
  // the newcomer takes its index.
  for (Place& walk : walks_)
    if (index < walk.next || (index == walk.next && walk.visited && Before(member, walk.last))) ++walk.next;
  component.rosters_.push_back(this);
  ++version_;
}

void Roster::Remove(Component& component) {
  if (!Contains(component)) return;
  std::erase(component.rosters_, this);
  // A member's key holds while it is a member: GameObject::SetSceneOrder takes it out first.
  const auto at = std::lower_bound(members_.begin(), members_.end(), MemberFor(component), Before);
  if (at == members_.end() || at->component != &component) return;
  const auto index = static_cast<size_t>(at - members_.begin());
  members_.erase(at);
  for (Place& walk : walks_)
    if (index < walk.next) --walk.next;
  ++version_;
}

bool Roster::Contains(const Component& component) const {
  return std::find(component.rosters_.begin(), component.rosters_.end(), this) != component.rosters_.end();
}

}  // namespace engine
