/*
 * Follows each finger from touch down to touch up and turns it into a button, the stick, a look
 * drag or the pointer. TouchDown decides the role once, buttons first, and later moves of that
 * finger feed only the roles it holds. Sample turns the gathered state into frame input and
 * empties the one-shot part: presses, look motion and the pointer press. The drawing queries use
 * the same rectangles and stick state, so what is drawn matches what is hit.
 */
#include "engine/input/TouchSource.h"

#include "engine/input/Controls.h"

namespace engine {

Rect TouchSource::PixelRect(const Rect& f) const {
  const Vec2& s = screen_.size;
  return {f.x * s.x, f.y * s.y, f.width * s.x, f.height * s.y};
}

std::map<std::string, Rect> TouchSource::ButtonRects() const {
  if (!options_.buttons) return {};
  std::map<std::string, Rect> out = LayOutTouchControls(screen_, options_).buttons;
  // Only the controls placed by the settings are replaced; the others keep their laid-out
  // rectangle.
  for (const auto& [control, fraction] : settings_.buttons) out[control] = PixelRect(fraction);
  return out;
}

bool TouchSource::OnStickSide(const Vec2& position) const {
  const bool left = position.x < screen_.size.x * 0.5f;
  // At x = 300 on a 1280 wide screen left is true, which is the stick side unless leftHanded is
  // set.
  return left != options_.leftHanded;
}

float TouchSource::stickRadius() const {
  return settings_.stickRadius > 0 ? settings_.stickRadius : LayOutTouchControls(screen_, options_).stickRadius;
}

void TouchSource::SetDimmed(const std::string& control, bool dimmed) {
  if (dimmed) dimmed_.insert(control);
  else dimmed_.erase(control);
}

void TouchSource::Configure(const InputSettings& settings) {
  settings_ = settings.touch;
  invertY_ = settings.invertY;
}

void TouchSource::TouchDown(int finger, const Vec2& position) {
  // Later buttons in the list win where rectangles overlap, as they are drawn on top.
  const std::string* hit = nullptr;
  // hit points at a key inside this map, so the map has to be a local that outlives the loop.
  const auto rects = ButtonRects();
  for (const auto& [control, rect] : rects)
    if (rect.Contains(position)) hit = &control;
  if (hit) {
    buttonFingers_[finger] = *hit;
    pressed_.insert(*hit);
    return;
  }
  // The newest touch off the buttons takes over the pointer, while the stick and the look drag
  // stay with their first finger.
  pointerFinger_ = finger;
  pointerAt_ = position;
  pointerPressed_ = true;
  if (OnStickSide(position)) {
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
  // Applies the final position first, so the last stretch of a drag still counts before the
  // finger's roles are dropped.
  TouchMove(finger, position);
  if (stickFinger_ == finger) stickFinger_.reset();
  if (lookFinger_ == finger) lookFinger_.reset();
  if (pointerFinger_ == finger) pointerFinger_.reset();
  buttonFingers_.erase(finger);
}

// Presses and look motion already gathered stay and go out with the next sample.
void TouchSource::CancelAll() {
  stickFinger_.reset();
  lookFinger_.reset();
  pointerFinger_.reset();
  buttonFingers_.clear();
}

std::vector<TouchButton> TouchSource::buttons() const {
  std::vector<TouchButton> out;
  for (const auto& [control, rect] : ButtonRects()) {
    bool held = false;
    for (const auto& [finger, pressed] : buttonFingers_) held = held || pressed == control;
    out.push_back({control, rect, held, dimmed_.count(control) != 0});
  }
  return out;
}

std::optional<TouchStick> TouchSource::stick() const {
  if (!stickFinger_) return std::nullopt;
  const float radius = stickRadius();
  Vec2 offset = stickAt_ - stickCentre_;
  const float length = glm::length(offset);
  // With a radius of 60, a drag of 90 is scaled by 60 / 90, which keeps its direction and puts the
  // knob on the rim.
  if (length > radius) offset *= radius / length;
  return TouchStick{stickCentre_, stickCentre_ + offset, radius};
}

TouchStick TouchSource::stickRest() const {
  const TouchLayout layout = LayOutTouchControls(screen_, options_);
  const float radius = stickRadius();
  return {layout.stickRest, layout.stickRest, radius};
}

void TouchSource::Sample(InputFrame& frame) {
  if (stickFinger_) {
    Vec2 v = (stickAt_ - stickCentre_) / stickRadius();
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
  // A tap that began and ended since the last sample has no pointerFinger_ left, but still presses
  // here, at the point where it was lifted.
  if (pointerPressed_) frame.PressPointer(pointerAt_);
  else if (pointerFinger_) {
    frame.MovePointer(pointerAt_);
    frame.HoldPointer();
  }
  pointerPressed_ = false;
}

}  // namespace engine
