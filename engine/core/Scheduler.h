#pragma once
// Runs the timed sequences and the delayed calls by name of one world (Phase::Sequences).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Sequence.h"

namespace engine {

class Component;
class Log;
class Time;

// One started sequence: its root frame, the frame that is waiting, and what it waits for.
struct SequenceRun {
  Scheduler* scheduler = nullptr;
  Ref<Component> owner;
  const Component* ownerKey = nullptr;
  Sequence::Handle root;
  coro::coroutine_handle<> leaf;
  bool waitsFrame = false;
  double until = 0;
  int64_t sinceFrame = 0;
  bool running = false;
  bool finished = false;
  bool cancelled = false;
};

class Scheduler {
 public:
  Scheduler(const Time& time, Log& log) : time_(time), log_(log) {}
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  void Start(Component& owner, Sequence sequence);
  // Cancels every sequence of the owner without running the rest of it.
  void StopAll(const Component& owner);
  int CountRunning(const Component& owner) const;

  void Invoke(Component& owner, std::string method, float delaySeconds);
  void CancelInvokes(const Component& owner);
  bool IsInvoking(const Component& owner, const std::string& method) const;

  // Ends everything the owner started: sequences and delayed calls.
  void Forget(const Component& owner);

  // Resumes what is due.
  void Run();

  // Called by a suspending wait.
  void Suspend(SequenceRun& run, coro::coroutine_handle<> leaf, bool nextFrame, float seconds);

 private:
  struct DelayedCall {
    Ref<Component> owner;
    const Component* ownerKey;
    std::string method;
    double due;
    int64_t sinceFrame;
    bool cancelled = false;
  };

  void Resume(SequenceRun& run, coro::coroutine_handle<> h);
  void Compact();

  const Time& time_;
  Log& log_;
  std::vector<std::unique_ptr<SequenceRun>> runs_;
  std::vector<DelayedCall> calls_;
};

}  // namespace engine
