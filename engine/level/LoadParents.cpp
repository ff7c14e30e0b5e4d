// Parents: each "parent" found among the level's ids, and the hierarchy checked for cycles
// before any transform is moved under another.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/level/LoadSteps.h"

namespace engine::loading {

void ResolveParents(LoadState& load) {
  std::vector<Decl>& decls = load.decls;
  for (Decl& d : decls) {
    if (d.parentId.empty()) continue;
    load.At(d.where, "", "parent");
    auto it = load.ids.find(d.parentId);
    if (it == load.ids.end()) load.Fail("unknown parent \"#" + d.parentId + "\"");
    d.parent = static_cast<int>(it->second);
  }
  // 0 unvisited, 1 on the current walk up, 2 known to reach a root.
  std::vector<char> state(decls.size(), 0);
  for (size_t i = 0; i < decls.size(); ++i) {
    std::vector<size_t> walk;
    int cur = static_cast<int>(i);
    while (cur >= 0 && state[static_cast<size_t>(cur)] == 0) {
      state[static_cast<size_t>(cur)] = 1;
      walk.push_back(static_cast<size_t>(cur));
      cur = decls[static_cast<size_t>(cur)].parent;
    }
    if (cur >= 0 && state[static_cast<size_t>(cur)] == 1) {
      std::string chain;
      auto start = std::find(walk.begin(), walk.end(), static_cast<size_t>(cur));
      for (auto w = start; w != walk.end(); ++w) chain += decls[*w].id + " -> ";
      load.At(decls[static_cast<size_t>(cur)].where, "", "parent");
      load.Fail("parents form a cycle: " + chain + decls[static_cast<size_t>(cur)].id);
    }
    for (size_t w : walk) state[w] = 2;
  }
}

}  // namespace engine::loading
