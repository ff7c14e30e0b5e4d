#pragma once
// The interface's elements in drawing order: root canvases by their sorting order, then
// hierarchy order (a parent's elements before its children's, siblings in order, roots in
// scene order, kept objects first, and on one object in the order its components were
// added), with the objects they are laid out in.
// It is derived from the world's roster of UiElements and from the hierarchy, and rebuilt
// only when either changes, so a frame neither visits every object nor searches any
// object's components.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Canvas;
class GameObject;
class UiElement;
class World;

class UiDrawOrder {
 public:
  struct Entry {
    UiElement* element;
    size_t node;  // the element's object among those laid out
  };

  // Brings the order up to date with the roster and the hierarchy.
  void Refresh(World& world);
  // Every member of the roster, in drawing order, as of the last Refresh.
  const std::vector<Entry>& entries() const { return entries_; }

  // Lays out every element's object and its ancestors for the screen, with the fields as
  // they are now.
  void LayOut(const Vec2& screenSize);
  const UiLayout& layout(const Entry& entry) const { return layouts_[entry.node]; }

 private:
  // An object, its parent among the nodes (ahead of it) and what it is laid out by. The
  // pointers hold until the world's structure stamp moves, which makes Refresh rebuild.
  struct Node {
    const GameObject* object;
    std::ptrdiff_t parent;
    const Canvas* canvas;
    const UiRect* rect;
  };

  std::vector<Entry> entries_;
  std::vector<Node> nodes_;
  std::vector<UiLayout> layouts_;
  bool built_ = false;
  uint64_t rosterVersion_ = 0;
  uint64_t structureStamp_ = 0;
};

}  // namespace engine
