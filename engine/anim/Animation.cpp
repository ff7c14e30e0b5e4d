#include "engine/anim/Animation.h"

#include <vector>

#include "engine/anim/AnimationPlayer.h"
#include "engine/anim/Animator.h"
#include "engine/core/World.h"

namespace engine {

namespace {

bool Runs(const Component* c) { return c && c->isActiveAndEnabled() && !c->gameObject().pendingDestroy(); }

}  // namespace

void Animation::Run(Phase phase) {
  if (phase != Phase::Animation) return;
  // Taken before anything runs: events may create, move or destroy objects.
  std::vector<Ref<Component>> animated;
  for (Scene* scene : {&world_.persistentScene(), &world_.activeScene()})
    for (const auto& obj : scene->objects()) {
      if (obj->pendingDestroy() || !obj->activeInHierarchy()) continue;
      for (const auto& c : obj->components())
        if (dynamic_cast<AnimationPlayer*>(c.get()) || dynamic_cast<Animator*>(c.get())) animated.emplace_back(c.get());
    }

  const float dt = world_.time().deltaTime();
  for (const auto& ref : animated) {
    Component* c = ref.get();
    if (!Runs(c)) continue;
    if (auto* player = dynamic_cast<AnimationPlayer*>(c))
      player->Advance(dt);
    else
      static_cast<Animator*>(c)->Advance(dt);
  }
  for (const auto& ref : animated)
    if (auto* animator = dynamic_cast<Animator*>(ref.get()); Runs(animator)) animator->LookAtPass();
}

}  // namespace engine
