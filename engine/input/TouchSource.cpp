#include "engine/input/TouchSource.h"

#include "engine/input/Controls.h"

namespace engine {

Rect TouchSource::PixelRect(const Rect& f) const {
  return {f.x * screen_.x, f.y * screen_.y, f.width * screen_.x, f.height * screen_.y};
}

void TouchSource::Configure(const InputSettings& settings) {
  settings_ = settings.touch;
  invertY_ = settings.invertY;
}

void TouchSource::TouchDown(int finger, const Vec2& position) {
  // Later buttons in the list win where rectangles overlap, as they are drawn on top.
  const std::string* hit = nullptr;
  for (const auto& [control, rect] : settings_.buttons)
    if (PixelRect(rect).Contains(position)) hit = &control;
  if (hit) {
    buttonFingers_[finger] = *hit;
    pressed_.insert(*hit);
    return;
  }
  pointerFinger_ = finger;
  pointerAt_ = position;
  pointerPressed_ = true;
  if (position.x < screen_.x * 0.5f) {
    if (!stickFinger_) {
      stickFinger_ = finger;
      stickCentre_ = stickAt_ = position;
    }
  } else if (!lookFinger_) {
    lookFinger_ = finger;
    lookAt_ = position;
  }
}

void TouchSource::TouchMove(int finger, const Vec2& position) {
  if (stickFinger_ == finger) stickAt_ = position;
  if (lookFinger_ == finger) {
    lookMotion_ += position - lookAt_;
    lookAt_ = position;
  }
  if (pointerFinger_ == finger) pointerAt_ = position;
}

void TouchSource::TouchUp(int finger, const Vec2& position) {
  TouchMove(finger, position);
  if (stickFinger_ == finger) stickFinger_.reset();
  if (lookFinger_ == finger) lookFinger_.reset();
  if (pointerFinger_ == finger) pointerFinger_.reset();
  buttonFingers_.erase(finger);
}

void TouchSource::CancelAll() {
  stickFinger_.reset();
  lookFinger_.reset();
  pointerFinger_.reset();
  buttonFingers_.clear();
}

std::vector<TouchButton> TouchSource::buttons() const {
  std::vector<TouchButton> out;
  for (const auto& [control, rect] : settings_.buttons) {
    bool held = false;
    for (const auto& [finger, pressed] : buttonFingers_) held = held || pressed == control;
    out.push_back({control, PixelRect(rect), held});
  }
  return out;
}

std::optional<TouchStick> TouchSource::stick() const {
  if (!stickFinger_) return std::nullopt;
  Vec2 offset = stickAt_ - stickCentre_;
  const float length = glm::length(offset);
  if (length > settings_.stickRadius) offset *= settings_.stickRadius / length;
  return TouchStick{stickCentre_, stickCentre_ + offset, settings_.stickRadius};
}

void TouchSource::Sample(InputFrame& frame) {
  if (stickFinger_) {
    Vec2 v = (stickAt_ - stickCentre_) / settings_.stickRadius;
    v.y = -v.y;  // dragging up the screen moves forward
    if (glm::length(v) > 1.0f) v = glm::normalize(v);
    frame.AddAxis(controls::kMoveX, v.x);
    frame.AddAxis(controls::kMoveY, v.y);
  }
  if (lookMotion_ != Vec2(0) && frame.seconds > 0) {
    const Vec2 rate = lookMotion_ * (settings_.sensitivity / frame.seconds);
    frame.AddAxis(controls::kLookX, rate.x);
    frame.AddAxis(controls::kLookY, -rate.y * (invertY_ ? -1.0f : 1.0f));
  }
  lookMotion_ = Vec2(0);
  for (const auto& [finger, control] : buttonFingers_) frame.Hold(control);
  for (const auto& control : pressed_) frame.Press(control);
  pressed_.clear();
  if (pointerPressed_) frame.PressPointer(pointerAt_);
  else if (pointerFinger_) {
    frame.MovePointer(pointerAt_);
    frame.HoldPointer();
  }
  pointerPressed_ = false;
}

}  // namespace engine
