// The sources of input and how a frame merges them: buttons down for one frame, axes
// summed and clamped, the touch overlay's stick, look drag and buttons.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/input/Input.h"
#include "tests/core/TestWorld.h"

namespace engine {
namespace {

// Drives input from its sources (script, keyboard and mouse, gamepad, touch) by writing to them
// directly, then runs one frame and reads the merged result by button and axis name. Each test
// follows that order: write to a source, call Step(), then assert. What a source still holds after
// the frame shows up again in the next one, so a second Step() without new events tells a
// one-frame signal from a held one. The Touch fixture adds a screen and a stick of known size,
// which makes the expected axes plain divisions.
struct Sources : ::testing::Test {
  testing::TestWorld world;
  Input& input = world->Get<Input>();

  void Step() { world.Steps(1); }
};

TEST_F(Sources, AScriptedButtonIsDownOnlyInTheFrameItWentDown) {
  input.script().Press("Jump");
  input.script().Hold("Crouch", true);
  Step();
  EXPECT_TRUE(input.GetButtonDown("Jump"));
  EXPECT_TRUE(input.GetButton("Jump"));
  EXPECT_TRUE(input.GetButtonDown("Crouch"));
  // No new events come before this frame, so whatever is still down is held by its source.
  Step();
  EXPECT_FALSE(input.GetButtonDown("Jump"));
  EXPECT_FALSE(input.GetButton("Jump")) << "a press is released after its frame";
  EXPECT_FALSE(input.GetButtonDown("Crouch"));
  EXPECT_TRUE(input.GetButton("Crouch")) << "a hold lasts until released";
  input.script().Hold("Crouch", false);
  Step();
  EXPECT_FALSE(input.GetButton("Crouch"));
  EXPECT_FALSE(input.GetButton("No Such Button"));
  EXPECT_EQ(input.GetAxis("No Such Axis"), 0.0f);
}

TEST_F(Sources, AKeyPressedAndReleasedBetweenFramesStillCounts) {
  // Both events arrive before the frame, so the key is already up when the frame runs. The press
  // has to be remembered, not read from the key's current state.
  input.keyboardMouse().KeyDown("Space");
  input.keyboardMouse().KeyUp("Space");
  Step();
  EXPECT_TRUE(input.GetButtonDown("Jump"));
  input.keyboardMouse().KeyDown("E");
  Step();
  input.keyboardMouse().KeyDown("E");  // a key repeat
  Step();
  EXPECT_FALSE(input.GetButtonDown("Use"));
  EXPECT_TRUE(input.GetButton("Use"));
}

TEST_F(Sources, MoveAxesSumAndClampWhileLookAxesSumUnclamped) {
  // 0.8 from the script plus the left stick at 0.9 passes 1, so the move axis shows the clamp.
  input.script().SetAxis("Joystick Move X", 0.8f);
  input.script().SetAxis("Mouse X", 3.0f);
  input.gamepad().SetStick(GamepadStick::Left, {0.9f, 0.0f});
  input.gamepad().SetStick(GamepadStick::Right, {1.0f, 0.0f});
  input.keyboardMouse().MouseMoved({10, 10}, {20, 0});
  Step();
  EXPECT_FLOAT_EQ(input.GetAxis("Joystick Move X"), 1.0f);
  // 3 (script) + 1.5 (full right stick x sensitivity 1.5) + 20 px x 0.002 per 1/60 s
  EXPECT_NEAR(input.GetAxis("Mouse X"), 6.9f, 1e-4f);
  // With no new mouse event the 2.4 from the mouse drops out, leaving 3 + 1.5.
  Step();
  EXPECT_NEAR(input.GetAxis("Mouse X"), 4.5f, 1e-4f) << "mouse motion comes once, the rest are held";

  input.gamepad().SetStick(GamepadStick::Left, {0.15f, 0.0f});
  // A script axis keeps its value across frames, so it is set back to 0 here; otherwise its 0.8
  // would hide what the stick gives.
  input.script().SetAxis("Joystick Move X", 0);
  Step();
  EXPECT_EQ(input.GetAxis("Joystick Move X"), 0.0f) << "inside the dead zone of 0.2";
}

TEST_F(Sources, TheLookScaleMultipliesOnlyTheLookAxes) {
  input.script().SetAxis("Joystick Move X", 0.6f);
  input.script().SetAxis("Mouse Y", 2.0f);
  for (float ignored : {-1.0f, std::nanf(""), std::numeric_limits<float>::infinity()}) input.SetLookScale(ignored);
  input.SetLookScale(0.5f);
  // Coming after the valid 0.5, this shows that a refused scale keeps the last good one: 2.0 x 0.5
  // = 1.0.
  input.SetLookScale(-2.0f);
  Step();
  EXPECT_FLOAT_EQ(input.GetAxis("Mouse Y"), 1.0f);
  EXPECT_FLOAT_EQ(input.GetAxis("Joystick Move X"), 0.6f);
}

struct Touch : Sources {
  // The base fixture is built first, so `input` is already bound when this reference is taken.
  TouchSource& touch = input.touch();
  Touch() {
    InputSettings settings;
    settings.touch.stickRadius = 100;
    input.SetSettings(settings);
    touch.SetScreenSize({1000, 500});
  }
};

TEST_F(Touch, TheLeftHalfIsAStickCentredWhereTheFingerWentDown) {
  struct Case {
    Vec2 drag;
    Vec2 axes;
  };
  // With a radius of 100, a drag of (50, -50) gives (0.5, 0.5): screen y grows downwards while the
  // axis grows upwards. Past the radius the drag is cut by its length, not per axis: (300, -400)
  // is 500 long and gives (0.6, 0.8), not (1, 1).
  for (const Case& c : {Case{{50, -50}, {0.5f, 0.5f}}, Case{{0, 100}, {0, -1}}, Case{{300, 0}, {1, 0}},
                        Case{{300, -400}, {0.6f, 0.8f}}}) {
    const Vec2 down{200, 300};
    touch.TouchDown(1, down);
    touch.TouchMove(1, down + c.drag);
    Step();
    EXPECT_NEAR(input.GetAxis("Joystick Move X"), c.axes.x, 1e-5f) << c.drag.x << "," << c.drag.y;
    EXPECT_NEAR(input.GetAxis("Joystick Move Y"), c.axes.y, 1e-5f) << c.drag.x << "," << c.drag.y;
    touch.TouchUp(1, down + c.drag);
    Step();
    EXPECT_EQ(input.GetAxis("Joystick Move X"), 0.0f);
  }
}

TEST_F(Touch, TheRightHalfLooksAndTheStickKeepsItsOwnFinger) {
  touch.TouchDown(1, {100, 300});
  touch.TouchMove(1, {150, 300});
  touch.TouchDown(2, {700, 200});
  touch.TouchMove(2, {710, 190});
  // Moves within one frame add up: from (700, 200) to (730, 180) is 30 px right and 20 px up.
  touch.TouchMove(2, {730, 180});
  Step();
  EXPECT_FLOAT_EQ(input.GetAxis("Joystick Move X"), 0.5f);
  // A rate: 30 px in a 1/60 s frame x 0.003 per pixel.
  EXPECT_NEAR(input.GetAxis("Mouse X"), 5.4f, 1e-4f);
  EXPECT_NEAR(input.GetAxis("Mouse Y"), 3.6f, 1e-4f) << "dragging up looks up";
  Step();
  EXPECT_EQ(input.GetAxis("Mouse X"), 0.0f) << "a finger at rest does not turn";
  EXPECT_FLOAT_EQ(input.GetAxis("Joystick Move X"), 0.5f) << "a stick held over stays over";
}

TEST_F(Touch, OnScreenButtonsPressTheirControlsAndNothingElse) {
  Rect jump;
  // The button is looked up by its control, so the test does not depend on where the overlay
  // places it.
  for (const TouchButton& b : touch.buttons())
    if (b.control == "Jump") jump = b.rect;
  ASSERT_GT(jump.width, 0);
  touch.TouchDown(3, jump.center());
  Step();
  EXPECT_TRUE(input.GetButtonDown("Jump"));
  EXPECT_FALSE(input.pointerDown()) << "an overlay button is not a pointer press";
  EXPECT_EQ(input.GetAxis("Mouse X"), 0.0f);
  Step();
  EXPECT_TRUE(input.GetButton("Jump"));
  EXPECT_FALSE(input.GetButtonDown("Jump"));
  touch.TouchUp(3, jump.center());
  // This finger lands off the Jump button, so it counts as a pointer press at its own position.
  touch.TouchDown(4, {900, 50});
  Step();
  EXPECT_FALSE(input.GetButton("Jump"));
  EXPECT_TRUE(input.pointerDown());
  EXPECT_EQ(input.pointerPosition(), Vec2(900, 50));
}

}  // namespace
}  // namespace engine
