// Trigger volumes: one enter and one exit per pass on both parties, and an exit for the
// party that remains when the other is switched off.
#include <gtest/gtest.h>

#include "tests/physics/PhysicsFixture.h"

namespace engine::testing {
namespace {

struct TriggerScene : PhysicsWorld {
  BoxCollider* trigger;
  CharacterCapsule* capsule;
  Listener* inTrigger;
  Listener* inPlayer;

  // A 1 m deep trigger across the capsule's way, from z = 2.5 to 3.5.
  TriggerScene() {
    Floor();
    trigger = &Box("trigger", {0, 1, 3}, {4, 2, 1});
    trigger->isTrigger = true;
    capsule = &Capsule({0, 0.08f, 0});
    inTrigger = &trigger->gameObject().AddComponent<Listener>();
    inPlayer = &capsule->gameObject().AddComponent<Listener>();
  }
};

TEST(Trigger, OnePassGivesOneEnterAndOneExitToBothParties) {
  TriggerScene s;
  s.Walk(*s.capsule, {0, 0, 2});
  s.Steps(30);  // to z = 1: not there yet
  EXPECT_EQ(s.inPlayer->enters, 0);
  s.Steps(60);  // to z = 3: inside
  EXPECT_EQ(s.inPlayer->enters, 1);
  EXPECT_EQ(s.inTrigger->enters, 1);
  EXPECT_EQ(s.inPlayer->exits, 0);
  s.Steps(90);  // to z = 6: through and out
  for (const Listener* l : {s.inPlayer, s.inTrigger}) {
    EXPECT_EQ(l->enters, 1);
    EXPECT_EQ(l->exits, 1);
  }
}

TEST(Trigger, SwitchingOneSideOffEndsTheOverlapForTheOther) {
  for (const bool triggerOff : {true, false}) {
    SCOPED_TRACE(triggerOff ? "trigger deactivated" : "player deactivated");
    TriggerScene s;
    s.capsule->transform().SetPosition({0, 1.08f, 3});
    s.Steps(2);
    ASSERT_EQ(s.inPlayer->enters, 1);
    ASSERT_EQ(s.inTrigger->enters, 1);
    (triggerOff ? s.trigger->gameObject() : s.capsule->gameObject()).SetActive(false);
    const Listener* remaining = triggerOff ? s.inPlayer : s.inTrigger;
    const Listener* gone = triggerOff ? s.inTrigger : s.inPlayer;
    EXPECT_EQ(remaining->exits, 1);
    EXPECT_EQ(gone->exits, 0) << "an inactive object hears nothing";
    s.Steps(5);
    EXPECT_EQ(remaining->exits, 1);
    EXPECT_EQ(remaining->enters, 1);
  }
}

TEST(Trigger, AStaticTriggerMovedOntoAStandingPlayerIsEnteredAtTheNextStep) {
  // Static colliders sleep; the move alone must bring its bounds to where it now is.
  TriggerScene s;
  s.Steps(5);
  ASSERT_EQ(s.inPlayer->enters, 0);
  s.trigger->transform().SetPosition({0, 1, 0});
  s.Steps(1);
  EXPECT_EQ(s.inPlayer->enters, 1);
  EXPECT_EQ(s.inTrigger->enters, 1);
}

}  // namespace
}  // namespace engine::testing
