#pragma once
// Base of everything in a scene that can be referred to: game objects and components.
// Every object carries a lifeline that a Ref<T> shares; the object's destructor cuts it,
// so a Ref reads as empty from the moment its target is gone.
//
// Instance ids are counted by the World the object belongs to, from 1 in the order objects
// join it, so "#@N" names the same object in every run of the same level and script, and
// two worlds in one process never see each other's numbers. 0 means "not yet in a world".
#include <cstdint>
#include <memory>

namespace engine {

class Object;

struct Lifeline {
  Object* object;
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  uint64_t InstanceId() const { return instanceId_; }
  const std::shared_ptr<Lifeline>& lifeline() const { return lifeline_; }

 private:
  friend class GameObject;

  std::shared_ptr<Lifeline> lifeline_;
  uint64_t instanceId_ = 0;
};

// A non-owning reference to a scene object or component; empty once the target is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : line_(target ? static_cast<const Object*>(target)->lifeline() : nullptr) {}
  Ref(T& target) : Ref(&target) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

  T* get() const {
    if (!line_ || !line_->object) return nullptr;
    return static_cast<T*>(line_->object);
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }

  void Reset() { line_.reset(); }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

 private:
  std::shared_ptr<Lifeline> line_;
};

}  // namespace engine
