// A restored object stands and faces exactly as it was saved, to the bit, also when its
// parents are moved, turned at odd angles, scaled and nested: the world place and angles
// it is given have to come back through the parents' transforms as the same floats.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include <string>
#include <vector>

#include "engine/core/ExactPose.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/level/ObjectSaveID.h"
#include "game/level/SaveGameManager.h"
#include "tests/core/TestWorld.h"

namespace game::testing {
namespace {

using engine::Vec3;

struct Pose {
  Vec3 position;
  Vec3 euler;
  Vec3 scale{1};
};

struct Case {
  const char* name;
  std::vector<Pose> parents;  // outermost first, each placed in the one before
  Pose item;                  // in the innermost parent
};

void Place(engine::Transform& t, const Pose& pose) {
  t.SetLocalPosition(pose.position);
  t.SetLocalEulerAngles(pose.euler);
  t.SetLocalScale(pose.scale);
}

TEST(RestoredPose, ComesBackBitForBitUnderAnyParent) {
  const Case cases[] = {
      {"a root", {}, {{13.7f, 0.2f, -1.9f}, {3, 47.5f, 1}}},
      {"turned about one axis", {{{10, 1.5f, 5}, {0, 33.3f, 0}}}, {{0.25f, 0, 0.5f}, {0, 0, 0}}},
      {"turned about all three",
       {{{-7.1f, 2.2f, 13.9f}, {17.5f, 211.7f, 4.2f}}},
       {{0.75f, -0.3f, 1.1f}, {12.5f, 301.25f, 7.75f}}},
      {"scaled unevenly",
       {{{3.3f, 0.9f, -8.4f}, {5, 71, 12}, {0.37f, 2.5f, 1.9f}}},
       {{1.3f, 0.1f, -0.7f}, {80, 10, 350}}},
      {"scaled up", {{{2, 0, 2}, {0, 19.1f, 0}, {40, 40, 40}}}, {{0.013f, 0.002f, -0.021f}, {0, 90, 0}}},
      {"far from the origin", {{{1234.5f, -87.25f, 4321.1f}, {0, 123.4f, 0}}}, {{-0.6f, 0.05f, 0.45f}, {0, 0, 0}}},
      // Two places the plain inverse misses by more than a float step of the local place:
      // the first is found only from targets spread over the saved value's float cell, the
      // second needs that spread and a step of the local place as well.
      {"found from a spread target",
       {{{-14.63f, -2.22f, -7.92f}, {0, 54.9f, 0}}},
       {{-1.45f, -1.56f, -0.73f}, {0, 0, 0}}},
      {"found from a spread target and a step",
       {{{0.27f, -1.29f, 16.52f}, {0, 319, 0}}},
       {{-0.05f, -1.12f, 1.55f}, {0, 0, 0}}},
      {"nested two deep",
       {{{10.43f, 1.75f, 5.45f}, {0, 157.3f, 0}, {1.5f, 1.5f, 1.5f}},
        {{0.4f, 0.2f, -0.35f}, {29.9f, 0, 61.7f}, {0.8f, 1, 1.2f}}},
       {{0.125f, -0.5f, 0.3f}, {5.5f, 14.25f, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::testing::TestWorld world;
    engine::Scene& scene = world->activeScene();
    auto& manager = scene.CreateObject("saver").AddComponent<SaveGameManager>();
    engine::Transform* parent = nullptr;
    for (const Pose& pose : c.parents) {
      engine::GameObject& link = scene.CreateObject("link", parent);
      Place(link.transform(), pose);
      parent = &link.transform();
    }
    engine::GameObject& item = scene.CreateObject("item", parent);
    Place(item.transform(), c.item);
    auto& id = item.AddComponent<ObjectSaveID>();
    id.objectID = 1;
    id.objectType = ObjectType::item;
    ASSERT_EQ(manager.objectsToSave.size(), 1u);
    std::string why;
    const std::string saved = manager.SaveText(why);
    ASSERT_FALSE(saved.empty()) << why;

    item.transform().SetPosition({0, -50, 0});
    item.transform().SetEulerAngles({0, 0, 0});
    pugi::xml_document doc;
    ASSERT_FALSE(ParseSaveText(saved, doc));
    manager.LoadSceneData(doc.document_element(), "poses.xml");
    // The text holds each float's shortest exact form, so equal text is equal bits.
    EXPECT_EQ(manager.SaveText(why), saved);
  }
}

// A file written by hand may hold angles that no rotation reads back as; the search gives
// up within its bounds and leaves the rotation the angles plainly make.
TEST(RestoredPose, AnglesNoRotationReadsBackAsKeepThePlainRotation) {
  engine::testing::TestWorld world;
  engine::Scene& scene = world->activeScene();
  engine::Transform& parent = scene.CreateObject("parent").transform();
  parent.SetEulerAngles({0, 33.3f, 0});
  engine::Transform& plain = scene.CreateObject("plain", &parent).transform();
  engine::Transform& searched = scene.CreateObject("searched", &parent).transform();
  for (const Vec3 angles : {Vec3(120, 0, 0), Vec3(0, 400, 0), Vec3(90, 10, 20)}) {
    plain.SetEulerAngles(angles);
    engine::SetEulerAnglesExact(searched, angles);
    EXPECT_EQ(searched.localRotation(), plain.localRotation()) << angles.x << " " << angles.y << " " << angles.z;
  }
}

}  // namespace
}  // namespace game::testing
