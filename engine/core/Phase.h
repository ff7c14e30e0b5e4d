#pragma once
// The phases of one frame, in the order World::Step runs them. This table is the frame:
// the step walks it, systems are called with each entry, and the profiler names the time
// spent in a phase after it.
//
//   Input       axes and buttons sampled (script lines land first, see SystemOrder)
//   Physics     fixed sub-steps of scaled time, then trigger enter/exit and contact calls
//   Start       Start of the components that have not started
//   Update      Update of every enabled component of every active object, in scene order
//   Sequences   timed sequences and delayed calls whose time has passed
//   Navigation  agents advance
//   Animation   animators and animation players advance, clip events, the look-at pass
//   Gui         the interface's passes
//   EndOfFrame  systems first, then deferred destruction and a requested scene change
#include <array>
#include <cstddef>
#include <string_view>

namespace engine {

enum class Phase { Input, Physics, Start, Update, Sequences, Navigation, Animation, Gui, EndOfFrame };

struct PhaseInfo {
  Phase phase;
  std::string_view profileName;
};

inline constexpr std::array<PhaseInfo, 9> kPhases{{
    {Phase::Input, "phase.input"},
    {Phase::Physics, "phase.physics"},
    {Phase::Start, "phase.start"},
    {Phase::Update, "phase.update"},
    {Phase::Sequences, "phase.sequences"},
    {Phase::Navigation, "phase.navigation"},
    {Phase::Animation, "phase.animation"},
    {Phase::Gui, "phase.gui"},
    {Phase::EndOfFrame, "phase.endOfFrame"},
}};

// Each phase once, in the enumeration's order, so kPhases[int(phase)] is its entry.
constexpr bool PhasesInOrder() {
  for (std::size_t i = 0; i < kPhases.size(); ++i)
    if (static_cast<std::size_t>(kPhases[i].phase) != i) return false;
  return true;
}
static_assert(PhasesInOrder(), "kPhases lists every phase once, in order");

}  // namespace engine
