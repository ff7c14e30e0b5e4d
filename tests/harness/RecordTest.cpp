// Sessions played the way the window plays them (devices fed between frames, steps of
// uneven length, commands typed in the console), recorded, and replayed headless from the
// recording alone: the replay writes the session's trace again and reads the same input.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <functional>
#include <tuple>

#include "engine/harness/Harness.h"
#include "engine/input/Input.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/UiSystem.h"
#include "tests/platform/LogCapture.h"
#include "tests/platform/TempDir.h"

namespace engine {
namespace {

// What the game read in one frame, compared bit for bit between the session and its replay.
using FrameInput = std::tuple<float, float, float, float, bool, bool, bool, Vec2, bool, bool, std::vector<std::string>,
                              std::vector<std::string>, Vec2, float>;

FrameInput Read(World& world) {
  const Input& in = world.Get<Input>();
  return {in.GetAxis("Joystick Move X"), in.GetAxis("Joystick Move Y"), in.GetAxis("Mouse X"),
          in.GetAxis("Mouse Y"),        in.GetButtonDown("Use"),       in.GetButton("Crouch"),
          in.GetButtonDown("Crouch"),   in.pointerPosition(),          in.pointerDown(),
          in.pointerHeld(),             in.keysDown(),                 in.gamepadButtonsDown(),
          world.Get<UiSystem>().screenSize(), world.time().unscaledDeltaTime()};
}

// A player in the sandbox: the enemy sent away from the console, the objective closed
// with the keyboard's focus, a walk and a turn by keys, mouse and stick, a crouch held,
// then the locked cell door tried, unlocked from the console and opened.
void Player(int frame, Harness& harness) {
  Input& input = harness.world().Get<Input>();
  KeyboardMouseSource& keys = input.keyboardMouse();
  GamepadSource& pad = input.gamepad();
  switch (frame) {
    case 1: harness.EnterCommand("call #enemy SetActive false"); break;
    case 2: harness.world().Get<UiSystem>().SetScreenSize({1600, 900}); break;
    case 4: keys.KeyDown("Down"); break;
    case 5: keys.KeyUp("Down"); break;
    case 7: keys.KeyDown("Return"); keys.KeyUp("Return"); break;
    case 10: keys.KeyDown("W"); break;
    case 30: pad.SetStick(GamepadStick::Left, {0.1f / 3, 0.7f}); break;
    case 40: keys.KeyDown("C"); break;
    case 55: keys.KeyUp("C"); pad.SetStick(GamepadStick::Left, {0, 0}); break;
    case 60: keys.KeyUp("W"); pad.SetStick(GamepadStick::Right, {-0.613f, 0.29f}); break;
    case 70: pad.SetStick(GamepadStick::Right, {0, 0}); keys.KeyDown("Mouse Left"); break;
    case 72: keys.KeyUp("Mouse Left"); break;
    case 74: harness.EnterCommand("dump #player.Transform"); harness.EnterCommand("dump #cam.Transform"); break;
    case 75:
      harness.EnterCommand("teleport -1.1 1 1.2");
      harness.EnterCommand("set #player rotation [0, 90, 0]");
      break;
    case 80: keys.KeyDown("E"); keys.KeyUp("E"); break;
    case 85: harness.EnterCommand("call #cellDoor/door.Door UnlockDoor"); break;
    case 110: keys.KeyDown("E"); break;
    case 111: keys.KeyUp("E"); break;
    case 150: harness.EnterCommand("dump #player"); break;
  }
  // The mouse moves a few odd pixels most frames, as a hand does.
  if (frame >= 12 && frame < 70 && frame % 3 != 0)
    keys.MouseMoved({640.0f + static_cast<float>(frame) * 1.7f, 360.0f - static_cast<float>(frame) / 3},
                    {static_cast<float>(frame % 7) - 2.3f, static_cast<float>(frame % 5) * 0.37f - 0.5f});
}

// Uneven steps, as a window's frames come; even ones at the end, where nothing happens,
// so that the recording has to mark where the session stopped.
float Step(int frame) {
  return frame >= 152 ? 1.0f / 60 : 1.0f / 60 + static_cast<float>((frame * 7) % 11) * 0.00131f - 0.004f;
}

constexpr int kFrames = 160;

struct Recording : ::testing::Test {
  TempDir dir;
  std::vector<FrameInput> played;

  HarnessOptions Common(const std::string& data, const std::string& trace) {
    HarnessOptions options;
    options.levels = CRYPT_SOURCE_DIR "/levels";
    options.dataDir = dir / data;
    options.trace = dir / trace;
    return options;
  }

  // The session through the window's path: feed the devices, step by the frame's time.
  std::string Play() {
    HarnessOptions options = Common("player", "played.jsonl");
    options.scene = "Sandbox";
    options.seed = 11;
    options.online = true;
    options.record = dir / "session.jsonl";
    Harness harness(options);
    // A look speed of the player's own, which the replay must not lay on twice.
    harness.world().Get<Preferences>().SetFloat("Sensitivity", 73.7f);
    if (auto failure = harness.Start()) ADD_FAILURE() << failure->message;
    for (int frame = 0; frame < kFrames; ++frame) {
      Player(frame, harness);
      harness.world().Step(Step(frame));
      played.push_back(Read(harness.world()));
    }
    if (auto error = harness.FinishRecording()) ADD_FAILURE() << *error;
    return ReadFile(dir / "played.jsonl").value_or("");
  }

  // Headless, from the recording alone: no scene, seed or reachability given.
  std::string Replay(std::vector<FrameInput>* read = nullptr) {
    HarnessOptions options = Common("replay", "replayed.jsonl");
    options.script = dir / "session.jsonl";
    options.frames = 1;
    Harness harness(options);
    if (auto failure = harness.Start()) ADD_FAILURE() << failure->message;
    // One frame a call, to read each frame's input; the script's own end is checked below.
    EXPECT_EQ(harness.script().lastFrame(), kFrames - 1);
    for (int frame = 0; frame < kFrames; ++frame) {
      harness.Run();
      if (read) read->push_back(Read(harness.world()));
    }
    return ReadFile(dir / "replayed.jsonl").value_or("");
  }
};

TEST_F(Recording, TheReplayWritesThePlayedTraceByteForByte) {
  const std::string trace = Play();
  EXPECT_EQ(Replay(), trace);
  // The trace shows what went wrong if a frame's step or an axis drifted: the door's
  // sounds and clips at their frames and the player's place at the end.
  EXPECT_NE(trace.find(R"("object":"cellDoor/door","clip":"DoorOpen)"), std::string::npos) << trace;
  EXPECT_NE(trace.find(R"("target":"#player.Transform")"), std::string::npos) << trace;
  EXPECT_NE(trace.find(R"("kind":"active","object":"objective","active":false)"), std::string::npos) << trace;
}

TEST_F(Recording, TheReplayReadsEveryFramesInputBitForBit) {
  Play();
  std::vector<FrameInput> replayed;
  Replay(&replayed);
  ASSERT_EQ(replayed.size(), played.size());
  for (size_t frame = 0; frame < played.size(); ++frame) {
    SCOPED_TRACE(frame);
    EXPECT_EQ(replayed[frame], played[frame]);
  }
  // The session did turn, strafe by an odd amount and crouch, so the comparison meant something.
  EXPECT_NE(std::get<2>(played[20]), 0.0f);
  EXPECT_NE(std::get<0>(played[35]), 0.0f);
  EXPECT_TRUE(std::get<5>(played[45]));
}

TEST_F(Recording, ASessionCutShortKeepsWhatWasWrittenAndThatReplays) {
  HarnessOptions options = Common("player", "played.jsonl");
  options.scene = "Sandbox";
  options.record = dir / "session.jsonl";
  {
    Harness harness(options);
    ASSERT_FALSE(harness.Start());
    // Every frame's step differs, so every frame has a line.
    for (int frame = 0; frame <= SessionRecorder::kFramesPerWrite; ++frame) {
      Player(frame, harness);
      harness.world().Step(Step(frame % 150));
    }
    // As a crash would find it: the last write came at frame 300, nothing after it yet.
    HarnessOptions replay = Common("replay", "replayed.jsonl");
    replay.script = dir / "session.jsonl.partial";
    Harness cut(replay);
    ASSERT_FALSE(cut.Start());
    EXPECT_EQ(cut.script().lastFrame(), SessionRecorder::kFramesPerWrite);
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "session.jsonl"));
}

TEST_F(Recording, ARecordingThatCannotBeWrittenIsRefusedBeforeTheGameStarts) {
  struct Case {
    std::filesystem::path record;
    std::filesystem::path script;
    std::string says;
  };
  std::filesystem::create_directories(dir / "folder");
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  std::filesystem::create_symlink("/dev/null", dir / "null");
  const Case cases[] = {
      {dir / "missing" / "session.jsonl", {}, "there is no folder \"" + (dir / "missing").string() + "\""},
      {dir / "folder", {}, "cannot record to \"" + (dir / "folder").string() + "\": it is a folder"},
      // The finished script would have been renamed over them, making them plain files.
      {dir / "fifo", {}, "cannot record to \"" + (dir / "fifo").string() + "\": it is not a regular file"},
      {dir / "null", {}, "cannot record to \"" + (dir / "null").string() + "\": it is not a regular file"},
      {dir / "session.jsonl", CRYPT_SOURCE_DIR "/tests/fixtures/flow/sandbox.jsonl",
       "--record records a session played by hand, not one driven by a script"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.record.string());
    HarnessOptions options = Common("data", "trace.jsonl");
    options.record = c.record;
    options.script = c.script;
    Harness harness(options);
    const auto failure = harness.Start();
    ASSERT_TRUE(failure);
    EXPECT_EQ(failure->exitCode, 2);
    EXPECT_NE(failure->message.find(c.says), std::string::npos) << failure->message;
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
  EXPECT_FALSE(std::filesystem::exists(dir / "session.jsonl.partial"));
  EXPECT_EQ(std::filesystem::symlink_status(dir / "fifo").type(), std::filesystem::file_type::fifo);
  EXPECT_EQ(std::filesystem::symlink_status(dir / "null").type(), std::filesystem::file_type::symlink);
}

TEST_F(Recording, ANameTakenBySomethingElseDuringTheSessionIsLeftAsItIs) {
  HarnessOptions options = Common("player", "played.jsonl");
  options.scene = "Sandbox";
  options.record = dir / "session.jsonl";
  Harness harness(options);
  ASSERT_FALSE(harness.Start());
  harness.world().Step(1.0f / 60);
  ASSERT_EQ(::mkfifo((dir / "session.jsonl").c_str(), 0600), 0);
  const auto error = harness.FinishRecording();
  ASSERT_TRUE(error);
  EXPECT_NE(error->find("it is not a regular file"), std::string::npos) << *error;
  EXPECT_NE(error->find("the recording is in \"" + (dir / "session.jsonl.partial").string() + "\""), std::string::npos)
      << *error;
  EXPECT_EQ(std::filesystem::symlink_status(dir / "session.jsonl").type(), std::filesystem::file_type::fifo);
  EXPECT_TRUE(std::filesystem::exists(dir / "session.jsonl.partial"));
}

TEST_F(Recording, ASessionWhoseFirstSceneFailsLeavesNoRecording) {
  HarnessOptions options = Common("data", "trace.jsonl");
  options.scene = "Nowhere";
  options.record = dir / "session.jsonl";
  Harness harness(options);
  ASSERT_TRUE(harness.Start());
  EXPECT_FALSE(std::filesystem::exists(dir / "session.jsonl.partial"));
  EXPECT_FALSE(std::filesystem::exists(dir / "session.jsonl"));
}

TEST_F(Recording, ARecordedSessionReplaysOnlyIntoAFolderOfItsOwn) {
  Play();
  HarnessOptions options;
  options.levels = CRYPT_SOURCE_DIR "/levels";
  options.script = dir / "session.jsonl";
  Harness harness(options);
  const auto failure = harness.Start();
  ASSERT_TRUE(failure);
  EXPECT_EQ(failure->exitCode, 2);
  EXPECT_EQ(failure->message, (dir / "session.jsonl").string() +
                                  ":1: \"session\": the session brings its own preferences: give --data-dir a folder "
                                  "for the replay, so that yours stay as they are");
}

TEST_F(Recording, ATypedCommandOfTheWrongShapeIsRefusedAndNotRecorded) {
  HarnessOptions options = Common("data", "trace.jsonl");
  options.scene = "Sandbox";
  options.record = dir / "session.jsonl";
  Harness harness(options);
  ASSERT_FALSE(harness.Start());
  LogCapture log;
  harness.EnterCommand("fly away");
  harness.world().Step(1.0f / 60);
  ASSERT_FALSE(harness.FinishRecording());
  EXPECT_EQ(log.errors, std::vector<std::string>{"console: unknown command \"fly\" (try help)"});
  EXPECT_EQ(ReadFile(dir / "session.jsonl").value_or("").find("fly"), std::string::npos);
  EXPECT_EQ(ReadFile(dir / "trace.jsonl").value_or("").find("fly"), std::string::npos);
}

}  // namespace
}  // namespace engine
