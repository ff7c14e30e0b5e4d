/*
 * Drives coroutines and delayed calls from one list each, both checked once per Run. Start takes
 * over a coroutine frame and resumes it at once; each wait then reports back through Suspend,
 * which records the innermost waiting frame and when it is due. Run makes the due calls first,
 * then resumes the due sequences, and Compact drops what has ended. Entries are only flagged while
 * the lists are being walked and erased at the end of Run, so indices stay valid even when resumed
 * code starts or stops other work.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>
#include <exception>

#include "engine/core/Component.h"
#include "engine/core/Introspection.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

// A finished child passes control straight to the parent that awaited it. A finished root has no
// continuation, so the no-op handle returns control to Resume, which destroys the frame.
coro::coroutine_handle<> Sequence::FinalAwaiter::await_suspend(Handle h) noexcept {
  auto& promise = h.promise();
  if (promise.continuation) {
    if (promise.run) promise.run->leaf = promise.continuation;
    return promise.continuation;
  }
  if (promise.run) promise.run->finished = true;
  return coro::noop_coroutine();
}

void Sequence::WaitAwaiter::await_suspend(coro::coroutine_handle<> h) noexcept {
  run->scheduler->Suspend(*run, h, nextFrame, seconds);
}

coro::coroutine_handle<> Sequence::ChildAwaiter::await_suspend(Handle parent) noexcept {
  auto& promise = child.promise();
  // The child shares its parent's run, so a wait inside it suspends the whole chain as one
  // sequence.
  promise.run = parent.promise().run;
  promise.continuation = parent;
  if (promise.run) promise.run->leaf = child;
  return child;
}

Scheduler::~Scheduler() {
  for (auto& run : runs_)
    if (run->root) run->root.destroy();
}

void Scheduler::Start(Component& owner, Sequence sequence) {
  Sequence::Handle root = sequence.Release();
  if (!root) return;
  auto run = std::make_unique<SequenceRun>();
  run->scheduler = this;
  run->owner = Ref<Component>(&owner);
  run->ownerKey = &owner;
  run->root = root;
  run->leaf = root;
  root.promise().run = run.get();
  // The run lives on the heap, so this reference holds even if the first stretch of the sequence
  // starts others and runs_ reallocates.
  SequenceRun& r = *run;
  runs_.push_back(std::move(run));
  Resume(r, root);
}

void Scheduler::Suspend(SequenceRun& run, coro::coroutine_handle<> leaf, bool nextFrame, float seconds) {
  run.leaf = leaf;
  run.waitsFrame = nextFrame;
  // A two second wait begun at time 5 in frame 100 is due at 7, and sinceFrame keeps it from
  // resuming before frame 101 even if the wait is zero.
  run.until = time_.time() + static_cast<double>(seconds);
  run.sinceFrame = time_.schedulingFrame();
}

void Scheduler::Resume(SequenceRun& run, coro::coroutine_handle<> h) {
  // While this is set, StopAll only marks the run as cancelled, since destroying a coroutine frame
  // that is still executing is undefined behaviour.
  run.running = true;
  try {
    h.resume();
  } catch (const std::exception& e) {
    // The promise rethrows, so an error in a child surfaces here and not in its parent, and ends
    // the whole run.
    log_.Error("a timed sequence stopped with an error: ", e.what());
    run.finished = true;
  } catch (...) {
    log_.Error("a timed sequence stopped with an unknown error");
    run.finished = true;
  }
  run.running = false;
  if (run.finished || run.cancelled) {
    if (run.root) run.root.destroy();
    run.root = {};
    run.finished = true;
  }
}

void Scheduler::StopAll(const Component& owner) {
  for (auto& run : runs_) {
    if (run->ownerKey != &owner || run->finished) continue;
    run->cancelled = true;
    // A sequence that stops its own owner is torn down once it suspends.
    if (!run->running) {
      if (run->root) run->root.destroy();
      run->root = {};
      run->finished = true;
    }
  }
}

int Scheduler::CountRunning(const Component& owner) const {
  return static_cast<int>(std::count_if(runs_.begin(), runs_.end(), [&](const auto& run) {
    return run->ownerKey == &owner && !run->finished && !run->cancelled;
  }));
}

void Scheduler::Invoke(Component& owner, std::string method, float delaySeconds) {
  calls_.push_back({Ref<Component>(&owner), &owner, std::move(method),
                    time_.time() + static_cast<double>(delaySeconds), time_.schedulingFrame()});
}

void Scheduler::CancelInvokes(const Component& owner) {
  for (auto& call : calls_)
    if (call.ownerKey == &owner) call.cancelled = true;
}

bool Scheduler::IsInvoking(const Component& owner, const std::string& method) const {
  return std::any_of(calls_.begin(), calls_.end(), [&](const DelayedCall& c) {
    return c.ownerKey == &owner && !c.cancelled && c.method == method;
  });
}

void Scheduler::Forget(const Component& owner) {
  StopAll(owner);
  CancelInvokes(owner);
}

void Scheduler::Run() {
  const int64_t frame = time_.frameCount();
  const double now = time_.time();

  // Calls scheduled while this runs wait at least until the next frame.
  for (size_t i = 0; i < calls_.size(); ++i) {
    if (calls_[i].cancelled || calls_[i].sinceFrame >= frame || now < calls_[i].due) continue;
    // Marked before the call, so the method can schedule itself again and IsInvoking no longer
    // counts this one.
    calls_[i].cancelled = true;
    Component* owner = calls_[i].owner.get();
    // Copied, because the called method may add to calls_ and move its elements.
    const std::string method = calls_[i].method;
    if (!owner) continue;
    if (!Introspection::Call(*owner, method))
      log_.Error("delayed call \"", method, "\": no such operation on ", Introspection::TypeName(*owner));
  }

  for (size_t i = 0; i < runs_.size(); ++i) {
    SequenceRun& run = *runs_[i];
    if (run.finished || run.cancelled || run.sinceFrame >= frame) continue;
    if (!run.waitsFrame && now < run.until) continue;
    if (!run.owner) {
      // The owner is gone, so the rest must not run; Compact destroys the frame.
      run.finished = true;
      continue;
    }
    Resume(run, run.leaf);
  }
  Compact();
}

void Scheduler::Compact() {
  std::erase_if(calls_, [](const DelayedCall& c) { return c.cancelled; });
  std::erase_if(runs_, [](const auto& run) {
    if (!run->finished || run->running) return false;
    if (run->root) run->root.destroy();
    return true;
  });
}

}  // namespace engine
