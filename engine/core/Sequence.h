#pragma once
// Timed sequences: C++20 coroutines owned by a component.
//
//   Sequence Door::Swing() {
//     co_await WaitSeconds{2};   // scaled game time; held while the time scale is 0
//     co_await NextFrame{};      // resumes in the next frame, also at time scale 0
//     co_await Creak();          // a child sequence; resumes when the child ends
//   }
//   StartSequence(Swing());
//
// A started sequence runs at once up to its first wait. A wait resumes once, in the first
// frame in which its time has passed, after that frame's updates; never in the frame it began.
#include <exception>
#include <utility>

#include "engine/core/Coroutine.h"

namespace engine {

class Scheduler;
struct SequenceRun;

struct WaitSeconds {
  float seconds;
};
struct NextFrame {};

class [[nodiscard]] Sequence {
 public:
  struct promise_type;
  using Handle = coro::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    coro::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() noexcept {}
  };

  struct WaitAwaiter {
    SequenceRun* run;
    bool nextFrame;
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(coro::coroutine_handle<> h) noexcept;
    void await_resume() const noexcept {}
  };

  struct ChildAwaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    coro::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    SequenceRun* run = nullptr;
    coro::coroutine_handle<> continuation;

    Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() { throw; }

    WaitAwaiter await_transform(WaitSeconds w) noexcept { return {run, false, w.seconds}; }
    WaitAwaiter await_transform(NextFrame) noexcept { return {run, true, 0}; }
    ChildAwaiter await_transform(Sequence&& child) noexcept { return {child.handle_}; }
    ChildAwaiter await_transform(Sequence& child) noexcept { return {child.handle_}; }
  };

  Sequence() = default;
  Sequence(Sequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Sequence& operator=(Sequence&& other) noexcept {
    if (this != &other) {
      Reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  ~Sequence() { Reset(); }

  // Hands the coroutine frame over to the scheduler.
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  explicit Sequence(Handle h) : handle_(h) {}
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

}  // namespace engine
