/*
 * Turns the running scene into two plain records for the bot: a Layout gathered by Read and a
 * Perception built anew by each Look. Read fills the handle lists in step with the layout's lists,
 * so one index names the same item, door, lock or puzzle in both, and Settle and Look lean on that
 * pairing. Look must therefore follow a Read of the same scene, since it works through the
 * handles, layer masks, rest poses and instance ids kept there. InView gates the places of things
 * that Look reports, while held_ and lastNearEye_ carry the hand's state from one Look to the
 * next.
 */
#include "game/bot/Senses.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/reflect/Event.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiSystem.h"
#include "game/enemy/Enemy.h"
#include "game/enemy/Traps.h"
#include "game/enemy/TriggerPoints.h"
#include "game/level/GameManager.h"
#include "game/player/HidePlace.h"
#include "game/player/Interact.h"
#include "game/player/InteractCallEvent.h"
#include "game/player/Inventory.h"
#include "game/player/Item.h"
#include "game/player/PlayerController.h"
#include "game/world/Door.h"
#include "game/world/DoorSiders.h"
#include "game/world/Lock.h"
#include "game/world/Puzzle.h"
#include "game/world/PuzzleBlock.h"

namespace game::bot {

using engine::GameObject;
using engine::Vec3;

namespace {

// How far a player makes things out in the crypt's gloom, and the half-angle of the view.
constexpr float kSightRange = 30.0f;
// Measured from the camera's forward, so the view is a round cone 110 degrees across, whatever
// field of view the camera has.
constexpr float kHalfView = 55.0f;
// Closer than this a thing is in view whichever way the player looks.
constexpr float kTouching = 1.5f;
// An item this close to the eye is in the player's hand.
constexpr float kInHand = 1.0f;

// A ray reports the object that carries the collider, which may be a child of the thing looked
// for, so descendants count as the thing itself. A null on either side gives false.
bool SameOrInside(const GameObject* hit, const GameObject* target) {
  return hit && target && (hit == target || hit->transform().IsChildOf(target->transform()));
}

}  // namespace

// Resetting the whole object first drops the last scene's handles, masks and held item, so the
// early return leaves nothing stale behind. The reference returned points into this object, and
// the next Read replaces what it shows.
const Layout& Senses::Read(engine::Scene& scene) {
  *this = Senses();
  auto* pc = scene.FindObjectOfType<PlayerController>();
  if (!pc || !pc->cameraTransform) return layout_;
  player_ = engine::Ref<GameObject>(&pc->gameObject());
  camera_ = pc->cameraTransform;
  layout_.playable = true;
  layout_.lookRate = 2 * pc->mouseSensetivity;
  if (auto* probe = scene.FindObjectOfType<Interact>(true)) {
    layout_.reach = probe->rayDistance;
    useLayers_ = probe->interactLayers;
  }
  // Sight passes the player's own body and what it holds in front of the eye.
  sightLayers_.bits &= ~(1u << pc->gameObject().layer());
  if (auto* inventory = pc->gameObject().GetComponent<Inventory>())
    sightLayers_.bits &= ~(1u << inventory->itemCameraLayerID);

  // No item is skipped between the two pushes, which keeps items_[i] and layout_.items[i] the same
  // thing. hasTask tells an item with an empty task text from one with no task.
  for (Item* item : scene.FindObjectsOfType<Item>(true)) {
    Layout::Item entry;
    entry.name = item->gameObject().label();
    entry.itemID = item->itemID;
    entry.hasTask = item->Task.has_value();
    entry.task = item->Task.value_or("");
    entry.position = item->transform().position();
    layout_.items.push_back(entry);
    items_.emplace_back(&item->gameObject());
  }
  // The leaf swings, so centre and direction come from its parent frame when it has one. The
  // leaf's local rotation at this moment becomes the rest pose that Look measures opening against,
  // so doors must stand closed when this runs. Each door also gets an empty list of sides, ready
  // for the next loop to index.
  for (Door* door : scene.FindObjectsOfType<Door>(true)) {
    Layout::Door entry;
    engine::Transform* frame = door->transform().parent();
    entry.name = (frame ? frame->gameObject() : door->gameObject()).label();
    entry.center = frame ? frame->position() : door->transform().position();
    entry.through = frame ? frame->forward() : door->transform().forward();
    entry.locked = door->locked;
    entry.keyID = door->keyID;
    entry.locksCount = door->locksCount;
    layout_.doors.push_back(entry);
    doors_.emplace_back(&door->gameObject());
    doorRest_.push_back(door->transform().localRotation());
    doorSides_.emplace_back();
  }
  // The aiming ray meets these side objects, and several may serve one door, so they are gathered
  // under the door's index. This has to come after doors_ is complete, as does the door search for
  // locks below.
  for (DoorSiders* side : scene.FindObjectsOfType<DoorSiders>(true))
    for (size_t d = 0; d < doors_.size(); ++d)
      if (side->genDoor && &side->genDoor->gameObject() == doors_[d].get())
        doorSides_[d].emplace_back(&side->gameObject());
  for (Lock* lock : scene.FindObjectsOfType<Lock>(true)) {
    Layout::Lock entry;
    entry.name = lock->gameObject().label();
    entry.position = lock->transform().position();
    entry.needItem = lock->needItem;
    for (size_t d = 0; d < doors_.size(); ++d)
      if (lock->door && &lock->door->gameObject() == doors_[d].get()) entry.door = static_cast<int>(d);
    layout_.locks.push_back(entry);
    locks_.emplace_back(&lock->gameObject());
  }
  // A hiding place is marked when one of the calls wired to its use event reaches this operation,
  // so the mark follows the level's wiring and not a name.
  const engine::MethodInfo* tellsStalker = engine::TypeRegistry::Get().Operation(&Enemy::SendHidePlace);
  for (HidePlace* hide : scene.FindObjectsOfType<HidePlace>(true)) {
    // Skipped before either list grows, so hides_ and layout_.hides stay in step.
    if (!hide->outPlace) continue;
    Layout::HidePlace entry;
    entry.name = hide->gameObject().label();
    entry.position = hide->transform().position();
    entry.out = hide->outPlace->position();
    if (auto* use = hide->gameObject().GetComponent<InteractCallEvent>())
      for (const auto& call : use->interactEvent.calls())
        if (engine::Reaches(call, tellsStalker)) entry.tellsStalker = true;
    layout_.hides.push_back(entry);
    hides_.emplace_back(&hide->gameObject());
  }
  for (TriggerPoints* point : scene.FindObjectsOfType<TriggerPoints>(true)) {
    Layout::Point entry;
    entry.name = point->gameObject().label();
    entry.position = point->transform().position();
    entry.hasTask = point->IsShowTask;
    entry.task = point->Task;
    entry.final = point->TriggerType == TriggerPoints::Trigger::FinalPoint;
    layout_.points.push_back(entry);
  }
  // The box is given as a world centre and half its scaled size: size (2, 1, 4) under scale (1, 2,
  // 1) gives (1, 1, 2).
  for (Traps* trap : scene.FindObjectsOfType<Traps>(true))
    if (auto* box = trap->gameObject().GetComponent<engine::BoxCollider>())
      layout_.traps.push_back({trap->transform().TransformPoint(box->center),
                               0.5f * box->size * trap->transform().lossyScale()});
  // The empty block goes in last, which the tile loop at the end counts on. A puzzle with a block
  // unset is dropped whole, before layout_.puzzles or tiles_ grows, so their indexes still match.
  for (Puzzle* puzzle : scene.FindObjectsOfType<Puzzle>(true)) {
    std::vector<PuzzleBlock*> all;
    for (const auto& block : puzzle->blocks) all.push_back(block.get());
    all.push_back(puzzle->emptyPuzzle.get());
    if (std::find(all.begin(), all.end(), nullptr) != all.end()) continue;
    Layout::Puzzle entry;
    entry.position = puzzle->transform().position();
    entry.facing = puzzle->transform().forward();
    entry.cells.assign(all.size(), Vec3(0));
    std::vector<bool> placed(all.size(), false);
    bool fits = true;
    // The IDs must be 0 to n-1 with none repeated; n blocks that pass both tests fill all n cells.
    // Where a block stands now becomes the cell of its ID, so the board has to be read while the
    // blocks are in their home places.
    for (PuzzleBlock* block : all) {
      if (block->ID < 0 || static_cast<size_t>(block->ID) >= all.size() || placed[static_cast<size_t>(block->ID)]) {
        fits = false;
        break;
      }
      placed[static_cast<size_t>(block->ID)] = true;
      entry.cells[static_cast<size_t>(block->ID)] = block->transform().position();
    }
    if (!fits) continue;
    // Cells that touch are the nearest pairs on the board; diagonal ones lie further.
    float spacing = 1e9f;
    // With fewer than two cells the spacing keeps its huge start value and no neighbours come out.
    for (size_t a = 0; a < entry.cells.size(); ++a)
      for (size_t b = a + 1; b < entry.cells.size(); ++b)
        spacing = std::min(spacing, glm::distance(entry.cells[a], entry.cells[b]));
    // The factor 1.2 leaves room for uneven placing yet shuts out diagonals: at a spacing of 0.5
    // the limit is 0.6, while a diagonal pair lies about 0.71 apart.
    entry.neighbours.assign(entry.cells.size(), {});
    for (size_t a = 0; a < entry.cells.size(); ++a)
      for (size_t b = 0; b < entry.cells.size(); ++b)
        if (a != b && glm::distance(entry.cells[a], entry.cells[b]) < 1.2f * spacing)
          entry.neighbours[a].push_back(static_cast<int>(b));
    layout_.puzzles.push_back(entry);
    tiles_.emplace_back();
    for (size_t b = 0; b + 1 < all.size(); ++b) tiles_.back().emplace_back(&all[b]->gameObject());
  }
  if (auto* enemy = scene.FindObjectOfType<Enemy>(true)) stalker_ = engine::Ref<GameObject>(&enemy->gameObject());
  if (auto* manager = scene.FindObjectOfType<GameManager>(true)) {
    failedPanel_ = manager->GameFailed;
    completePanel_ = manager->GameComplete;
    if (manager->TaskText) taskText_ = manager->TaskText->InstanceId();
    // The restart button is known by what its click calls and by lying under the game-over panel,
    // not by its label. Its instance id is kept because the interface's draw list names its
    // sources that way.
    const engine::MethodInfo* restarts = engine::TypeRegistry::Get().Operation(&GameManager::RestartGame);
    if (failedPanel_)
      for (engine::Button* button : scene.FindObjectsOfType<engine::Button>(true)) {
        if (!button->transform().IsChildOf(failedPanel_->transform())) continue;
        for (const auto& call : button->onClick.calls())
          if (engine::Reaches(call, restarts)) retryButton_ = button->InstanceId();
      }
  }
  // All zero, so an item already close to the eye at the first Look counts as just taken up.
  lastNearEye_.assign(items_.size(), 0);
  return layout_;
}

// Only items are read again. Doors, locks and cells keep what Read found, since those values are
// the baselines Look compares with. An item whose handle has gone empty keeps its last known
// place.
const Layout& Senses::Settle() {
  for (size_t i = 0; i < items_.size(); ++i)
    if (const GameObject* item = items_[i].get()) layout_.items[i].position = item->transform().position();
  return layout_;
}

// The cheap tests of range and angle come before the rays. A point almost on the eye returns
// early, as its direction could not be normalised.
bool Senses::InView(engine::World& world, const Vec3& eye, const Vec3& forward, const Vec3& point,
                    const GameObject* target) const {
  Vec3 v = point - eye;
  const float d = glm::length(v);
  if (d > kSightRange) return false;
  if (d < 1e-3f) return true;
  v /= d;
  // The cosine falls as the angle grows, so a smaller dot product means further off centre: cos 55
  // is about 0.57, and a thing at 60 degrees gives 0.5 and is out. Nearby things skip this test
  // but still need a clear ray.
  if (d > kTouching && glm::dot(v, forward) < std::cos(kHalfView * engine::kDeg2Rad)) return false;
  auto& physics = world.Get<engine::Physics>();
  Vec3 from = eye;
  float left = d;
  // Trigger volumes are air to the eye: look on through them.
  for (int i = 0; i < 6; ++i) {
    auto hit = physics.Raycast(from, v, left, sightLayers_);
    // A hit just short of the point counts as reaching it, since the point often lies within or on
    // a surface. With 5 left to go, a hit at 4.7 passes, while one at 4.5 must belong to the
    // target.
    if (!hit || hit->distance >= left - 0.35f) return true;
    if (SameOrInside(hit->gameObject, target)) return true;
    if (!hit->collider || !hit->collider->isTrigger) return false;
    // The small step past the surface keeps the next ray from meeting it again, and the remaining
    // distance shrinks by the same amount. Six triggers in a row use up the tries, and the point
    // then counts as hidden.
    from = hit->point + v * 0.01f;
    left -= hit->distance + 0.01f;
  }
  return false;
}

Perception Senses::Look(engine::World& world, double clock) {
  Perception p;
  p.clock = clock;
  p.dt = world.time().deltaTime();
  // Sized before any return, so layout indexes are valid even without a live player; an empty
  // entry means not seen this frame.
  p.items.resize(items_.size());
  p.doorsOpen.resize(doors_.size());
  p.locksOpen.resize(locks_.size());
  p.tiles.resize(tiles_.size());
  for (size_t i = 0; i < tiles_.size(); ++i) p.tiles[i].resize(tiles_[i].size());

  // Panels and task line are read ahead of the player check, so a game-over still gets through
  // when the player's body is inactive.
  if (failedPanel_) p.failed = failedPanel_->activeInHierarchy();
  if (completePanel_) p.completed = completePanel_->activeInHierarchy();
  for (const auto& item : world.Get<engine::UiSystem>().drawList()) {
    if (retryButton_ && item.source == retryButton_) p.retryButton = item.rect.center();
    if (taskText_ && item.source == taskText_) p.task = item.text;
  }

  if (!player_ || !camera_ || !player_->activeInHierarchy()) return p;
  p.alive = true;
  p.feet = player_->transform().position();
  p.eye = camera_->position();
  p.forward = camera_->forward();
  if (auto* pc = player_->GetComponent<PlayerController>()) p.hidden = static_cast<bool>(pc->hidePlace);

  for (size_t i = 0; i < items_.size(); ++i) {
    const GameObject* item = items_[i].get();
    // Clearing the near mark lets an item that is switched back on beside the eye count as newly
    // taken.
    if (!item || !item->activeInHierarchy()) {
      lastNearEye_[i] = 0;
      if (held_ == static_cast<int>(i)) held_ = -1;
      continue;
    }
    const Vec3 at = item->transform().position();
    const bool inHand = glm::distance(at, p.eye) < kInHand;
    // Only the frame of coming near puts an item in the hand, so the latest arrival wins. If a key
    // is already at 0.6 and a second item arrives at 0.7, the second is held and the key does not
    // take the hand back next frame.
    if (inHand && !lastNearEye_[i]) held_ = static_cast<int>(i);
    if (!inHand && held_ == static_cast<int>(i)) held_ = -1;
    lastNearEye_[i] = inHand;
    if (!inHand && InView(world, p.eye, p.forward, at, item)) p.items[i] = at;
  }
  p.held = held_;

  for (size_t d = 0; d < doors_.size(); ++d) {
    const GameObject* leaf = doors_[d].get();
    if (!leaf) continue;
    const engine::Transform* frame = leaf->transform().parent();
    const Vec3 at = layout_.doors[d].center;
    // The frame is passed as the target so that a hit on the leaf or any other part below it
    // counts as seeing the door.
    if (!InView(world, p.eye, p.forward, at, frame ? &frame->gameObject() : leaf)) continue;
    // The dot product of two rotations is the cosine of half the angle between them. The absolute
    // value is there because q and -q are the same turn, and the cap because rounding above 1
    // would make acos return NaN. A 90 degree swing gives 0.707, then 45 doubled to 90, so open; a
    // 15 degree one still reads as closed.
    const float c = std::min(1.0f, std::abs(glm::dot(leaf->transform().localRotation(), doorRest_[d])));
    p.doorsOpen[d] = 2 * std::acos(c) * engine::kRad2Deg > 20.0f;
  }
  for (size_t l = 0; l < locks_.size(); ++l) {
    const GameObject* lock = locks_[l].get();
    const Vec3 rest = layout_.locks[l].position;
    // A lock that is gone or switched off counts as open. There is nothing left for a ray to find,
    // so distance alone decides whether this is noticed.
    if (!lock || !lock->activeInHierarchy()) {
      if (glm::distance(rest, p.eye) < kSightRange) p.locksOpen[l] = true;
      continue;
    }
    const Vec3 at = lock->transform().position();
    // A lock still standing is open once it has moved more than 0.05 from where Read found it.
    if (InView(world, p.eye, p.forward, at, lock)) p.locksOpen[l] = glm::distance(at, rest) > 0.05f;
  }
  for (size_t z = 0; z < tiles_.size(); ++z)
    for (size_t b = 0; b < tiles_[z].size(); ++b)
      if (const GameObject* tile = tiles_[z][b].get()) {
        const Vec3 at = tile->transform().position();
        if (InView(world, p.eye, p.forward, at, tile)) p.tiles[z][b] = at;
      }
  if (stalker_ && stalker_->activeInHierarchy()) {
    const Vec3 at = stalker_->transform().position();
    // Two heights are tried, so cover that blocks the lower line does not hide the upper one. The
    // place reported is the object's own position, without either offset.
    if (InView(world, p.eye, p.forward, at + Vec3(0, 1.5f, 0), stalker_.get()) ||
        InView(world, p.eye, p.forward, at + Vec3(0, 0.8f, 0), stalker_.get()))
      p.stalkerSeen = at;
  }

  // This ray uses the player's interaction reach and layers, not the sight mask, so a thing can be
  // in view without being aimed at. The match below is exact: hitting a child of a listed object
  // stays Other with index -1.
  auto hit = world.Get<engine::Physics>().Raycast(p.eye, p.forward, layout_.reach, useLayers_);
  if (hit && hit->gameObject) {
    const GameObject* obj = hit->gameObject;
    p.aimed = Thing::Other;
    for (size_t i = 0; i < items_.size(); ++i)
      if (items_[i].get() == obj) p.aimed = Thing::Item, p.aimedIndex = static_cast<int>(i);
    for (size_t d = 0; d < doorSides_.size(); ++d)
      for (const auto& side : doorSides_[d])
        if (side.get() == obj) p.aimed = Thing::Door, p.aimedIndex = static_cast<int>(d);
    for (size_t l = 0; l < locks_.size(); ++l)
      if (locks_[l].get() == obj) p.aimed = Thing::Lock, p.aimedIndex = static_cast<int>(l);
    for (size_t h = 0; h < hides_.size(); ++h)
      if (hides_[h].get() == obj) p.aimed = Thing::Hide, p.aimedIndex = static_cast<int>(h);
    for (size_t z = 0; z < tiles_.size(); ++z)
      for (size_t b = 0; b < tiles_[z].size(); ++b)
        if (tiles_[z][b].get() == obj)
          p.aimed = Thing::Tile, p.aimedIndex = static_cast<int>(b), p.aimedPuzzle = static_cast<int>(z);
  }
  return p;
}

}  // namespace game::bot
