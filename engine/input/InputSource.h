#pragma once
// A device (or the test harness) that feeds the named axes and buttons. The window feeds a
// source its events between frames; Input samples every source once per frame.
#include "engine/input/InputFrame.h"
#include "engine/input/InputSettings.h"

namespace engine {

class InputSource {
 public:
  virtual ~InputSource() = default;
  // Takes the bindings and sensitivities it uses.
  virtual void Configure(const InputSettings&) {}
  // Adds what happened since the previous sample to `frame`.
  virtual void Sample(InputFrame& frame) = 0;
};

}  // namespace engine
