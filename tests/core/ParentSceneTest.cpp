// A child lives in its parent's scene: made under, or moved under, an object of another
// scene, it joins that scene with its own children, and it goes when its parent goes, at a
// destroy, a scene load or the world's close.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Scene.h"
#include "tests/core/TestWorld.h"

namespace engine {
namespace {

int destroyed = 0;

class Counted : public Component {
 public:
  void OnDestroy() override { ++destroyed; }
};

class ParentScene : public ::testing::Test {
 protected:
  testing::TestWorld world;
  GameObject* kept = nullptr;

  void SetUp() override {
    destroyed = 0;
    world->scenes().SetBuildList({{"First", nullptr}, {"Second", nullptr}});
    ASSERT_TRUE(world->scenes().LoadNow(0));
    kept = &world->activeScene().CreateObject("kept");
    kept->AddComponent<Counted>();
    world->DontDestroyOnLoad(*kept);
  }
  GameObject& Make(const std::string& name, Transform* parent = nullptr) {
    GameObject& obj = world->activeScene().CreateObject(name, parent);
    obj.AddComponent<Counted>();
    return obj;
  }
  void NextScene() {
    ASSERT_TRUE(world->scenes().LoadScene("Second"));
    world.Steps(1);
  }
};

TEST_F(ParentScene, AChildOfAKeptObjectIsKeptWithItUntilItsParentGoes) {
  // The two ways a scene's object comes under a kept one.
  const struct {
    const char* how;
    bool movedLater;
  } ways[] = {{"made under it", false}, {"moved under it", true}};
  for (const auto& way : ways) {
    SCOPED_TRACE(way.how);
    destroyed = 0;
    GameObject& parent = Make("parent", &kept->transform());
    GameObject& child = Make("child", way.movedLater ? nullptr : &parent.transform());
    if (way.movedLater) child.transform().SetParent(&parent.transform());
    GameObject& grandchild = Make("grandchild", &child.transform());
    Ref<GameObject> childRef(child), grandchildRef(grandchild);
    EXPECT_EQ(&child.scene(), &kept->scene());
    EXPECT_EQ(&grandchild.scene(), &kept->scene()) << "a child's children come along";

    NextScene();
    ASSERT_TRUE(childRef) << "kept with its parent across the load";
    ASSERT_TRUE(grandchildRef);
    EXPECT_EQ(child.transform().parent(), &parent.transform());
    EXPECT_EQ(destroyed, 0);

    world->Destroy(parent);
    world.Steps(1);
    EXPECT_FALSE(childRef) << "a destroyed parent takes its children with it";
    EXPECT_FALSE(grandchildRef);
    EXPECT_EQ(destroyed, 3) << "each of the three is destroyed once";
  }
}

TEST_F(ParentScene, AKeptObjectPutUnderASceneObjectGoesWithThatScene) {
  GameObject& parent = Make("parent");
  kept->transform().SetParent(&parent.transform());
  Ref<GameObject> keptRef(*kept);
  EXPECT_EQ(&kept->scene(), &world->activeScene());
  NextScene();
  EXPECT_FALSE(keptRef);
  EXPECT_EQ(destroyed, 2);
}

TEST_F(ParentScene, TheWorldClosesWithAChildFromAnotherSceneUnderAKeptObject) {
  Make("child", &kept->transform());
  world.world.reset();
  EXPECT_EQ(destroyed, 2) << "the kept object and its child, each once";
}

}  // namespace
}  // namespace engine
