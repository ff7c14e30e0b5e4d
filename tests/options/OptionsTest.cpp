// The options a player sets reach the game at once: look speed and inversion into the
// player's turning, the rest into the picture, the sound and the touch controls; and the
// panel's sliders and switches store what the player picks.
#include <functional>

#include "engine/audio/Audio.h"
#include "engine/platform/DisplayOptions.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/options/OptionSlider.h"
#include "game/options/OptionSwitch.h"
#include "game/options/PlayerOptions.h"
#include "game/player/HidePlace.h"
#include "tests/player/Rooms.h"

namespace game::testing {
namespace {

// Puts a PlayerOptions component into the base fixture's scene. The tests write preferences, step
// the world and read the result from the player, display, audio or touch controls, so a check
// holds only if the component carried the value across.
class Options : public Rooms {
 protected:
  void SetUp() override {
    Rooms::SetUp();
    // The scene's object holds the component; this pointer only borrows it.
    options = &world->activeScene().CreateObject("options").AddComponent<PlayerOptions>();
    options->player = engine::Ref<PlayerController>(&player());
  }
  engine::Preferences& prefs() { return world->Get<engine::Preferences>(); }

  PlayerOptions* options = nullptr;
};

TEST_F(Options, SensitivityAndInversionReachThePlayersLook) {
  struct Case {
    float sensitivity;  // 0: not stored
    int invert;
    float yaw, pitch;  // of the turn with neither stored
  };
  // The factor is sensitivity / 50: 25 gives 0.5 and 100 gives 2. 5000 would give 100 but is held
  // at 3. Inversion flips the sign of the pitch and leaves the yaw alone.
  const Case cases[] = {{0, 0, 1, 1}, {50, 0, 1, 1}, {100, 0, 2, 2}, {25, 0, 0.5f, 0.5f}, {50, 1, 1, -1},
                        {100, 1, 2, -2}, {5000, 0, 3, 3}};
  // Returns one turn as (yaw, pitch), read from clampY and clampX. Only clampY is zeroed here, so
  // the pitch counts as a turn only if clampX is back at zero after StandAt.
  auto turn = [&] {
    StandAt(40);
    player().clampY = 0;
    input().SetAxis("Mouse X", 1);
    input().SetAxis("Mouse Y", 1);
    Steps(10);
    // Released before the last step, so that ten frames carry input, the 10 in levelTurn.
    input().SetAxis("Mouse X", 0);
    input().SetAxis("Mouse Y", 0);
    Steps(1);
    return engine::Vec2(player().clampY, player().clampX);
  };
  // Measured before the loop stores anything, since each case is a ratio to this turn.
  const engine::Vec2 plain = turn();
  // Ten frames of full input at the level's own 2 x mouseSensetivity degrees per second.
  const float levelTurn = 10 * 2 * player().mouseSensetivity / 60;
  // A level sensitivity of zero would leave the ratios below dividing by zero.
  ASSERT_GT(levelTurn, 0);
  EXPECT_NEAR(plain.x, levelTurn, 1e-3f) << "with nothing stored the level's sensitivity stands";
  EXPECT_NEAR(plain.y, levelTurn, 1e-3f);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "Sensitivity " << c.sensitivity << ", InvertLook " << c.invert);
    // Preferences last from case to case, so "not stored" means deleting the key; a stored 0 would
    // be a value of its own.
    if (c.sensitivity > 0) prefs().SetFloat("Sensitivity", c.sensitivity);
    else prefs().DeleteKey("Sensitivity");
    prefs().SetInt("InvertLook", c.invert);
    const engine::Vec2 turned = turn();
    EXPECT_NEAR(turned.x / plain.x, c.yaw, 1e-3f);
    EXPECT_NEAR(turned.y / plain.y, c.pitch, 1e-3f);
  }
}

TEST_F(Options, EveryOptionAppliesInTheFrameAfterItIsStored) {
  struct Case {
    const char* key;
    float value;
    // Called after the step, so it reads the live setting and not the one from when the table was
    // built.
    std::function<float()> applied;
    float expected;
  };
  auto& audio = world->Get<engine::Audio>();
  auto& display = world->Get<engine::DisplayOptions>();
  auto& touch = world->Get<engine::Input>().touch();
  // Rows share one world and their values stay stored. Out-of-range values land on the nearest
  // limit: brightness 9 on 2, field of view 10 on 50, effects volume -1 on 0.
  const Case cases[] = {
      {"Brightness", 1.4f, [&] { return display.gamma(); }, 1.4f},
      {"Brightness", 9, [&] { return display.gamma(); }, 2},
      {"FieldOfView", 80, [&] { return display.fieldOfView(); }, 80},
      {"FieldOfView", 10, [&] { return display.fieldOfView(); }, 50},
      {"MasterVolume", 0.3f, [&] { return audio.volumes().master; }, 0.3f},
      {"MusicVolume", 0.2f, [&] { return audio.volumes().music; }, 0.2f},
      {"EffectsVolume", -1, [&] { return audio.volumes().effects; }, 0},
      {"Captions", 1, [&] { return audio.captionsOn() ? 1.0f : 0.0f; }, 1},
      {"TouchSize", 1.25f, [&] { return touch.layoutOptions().scale; }, 1.25f},
      {"TouchLeftHanded", 1, [&] { return touch.layoutOptions().leftHanded ? 1.0f : 0.0f; }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // The stored type matters: a value of the wrong type reads as the default, so switches are
    // stored as ints.
    if (std::string(c.key) == "Captions" || std::string(c.key) == "TouchLeftHanded")
      prefs().SetInt(c.key, static_cast<int>(c.value));
    else prefs().SetFloat(c.key, c.value);
    Steps(1);
    EXPECT_NEAR(c.applied(), c.expected, 1e-5f);
  }
  // Still the limit from the earlier row: storing the later keys did not disturb it.
  EXPECT_EQ(display.fieldOfView(), 50);
  prefs().SetString("Brightness", "bright");
  prefs().DeleteKey("FieldOfView");
  Steps(1);
  EXPECT_EQ(display.gamma(), 1) << "a value of the wrong type reads as the default";
  EXPECT_EQ(display.fieldOfView(), 0) << "without a choice the cameras keep their own";
  // No step follows, so the reset itself must apply the defaults over the 0.3 volume and the
  // captions left on by the table.
  options->ResetOptions();
  EXPECT_EQ(audio.volumes().master, 1);
  EXPECT_FALSE(audio.captionsOn());
}

TEST_F(Options, OptionsGoIntoEffectWhenTheyChangeAndStandBetween) {
  auto& display = world->Get<engine::DisplayOptions>();
  auto& in = world->Get<engine::Input>();
  prefs().SetFloat("Sensitivity", 50);
  // Lets the stored 50 take effect first; a change still pending would overwrite the values set by
  // hand below.
  Steps(1);
  // Set by hand, as the template menu's slider sets the look: no option changed, so
  // nothing puts the stored ones back over them.
  display.SetFieldOfView(70);
  in.SetLookScale(3);
  Steps(2);
  EXPECT_EQ(display.fieldOfView(), 70);
  EXPECT_EQ(in.lookScale(), 3);
  prefs().SetFloat("Sensitivity", 50);
  Steps(1);
  EXPECT_EQ(in.lookScale(), 3) << "storing the value already stored changes nothing";
  // 100 / 50 = 2 replaces the 3 set by hand, and 80 replaces the 70.
  prefs().SetFloat("Sensitivity", 100);
  prefs().SetFloat("FieldOfView", 80);
  Steps(1);
  EXPECT_EQ(in.lookScale(), 2) << "the frame after the change";
  EXPECT_EQ(display.fieldOfView(), 80);
}

TEST_F(Options, TouchButtonsFollowThePlayerAndThePause) {
  const auto& touch = world->Get<engine::Input>().touch();
  struct Step {
    const char* what;
    std::function<void()> act;
    bool buttons;
  };
  // Order matters: each step acts on the state the one before it left.
  const Step steps[] = {
      {"in play", [] {}, true},
      {"paused", [&] { world->time().SetTimeScale(0); }, false},
      {"resumed", [&] { world->time().SetTimeScale(1); }, true},
      {"the player gone", [&] { player().gameObject().SetActive(false); }, false},
      {"the player back", [&] { player().gameObject().SetActive(true); }, true},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    s.act();
    // The options must update even at time scale 0, or the buttons would stay up in the paused
    // step.
    Steps(1);
    EXPECT_EQ(touch.layoutOptions().buttons, s.buttons);
  }
}

TEST_F(Options, UnhideIsDimmedUntilThereIsAHidingPlaceToLeave) {
  // Also false when there is no Unhide button, so the first check, which expects true, proves the
  // button is there.
  auto dimmed = [&] {
    for (const auto& b : world->Get<engine::Input>().touch().buttons())
      if (b.control == "Unhide") return b.dimmed;
    return false;
  };
  Steps(1);
  EXPECT_TRUE(dimmed());
  Get<HidePlace>("bed").Interact();
  ASSERT_TRUE(player().hidePlace);
  Steps(1);
  EXPECT_FALSE(dimmed());
}

TEST_F(Options, TheSlidersAndSwitchesStoreWhatThePlayerPicks) {
  // Filled in while hidden, as a level's panel is.
  engine::GameObject& row = world->activeScene().CreateObject("row");
  row.SetActive(false);
  auto& slider = row.AddComponent<engine::Slider>();
  auto& text = world->activeScene().CreateObject("value").AddComponent<engine::Text>();
  prefs().SetFloat("MasterVolume", 0.4f);
  // Given no reference to the slider: it works with the one on its own object.
  auto& option = row.AddComponent<OptionSlider>();
  option.key = "MasterVolume";
  option.valueText = engine::Ref<engine::Text>(&text);
  // Activated only once key and valueText are set, so the option starts with both in place.
  row.SetActive(true);
  Steps(1);
  EXPECT_FLOAT_EQ(slider.value(), 0.4f) << "the panel opens on the stored value";
  EXPECT_EQ(text.text, "40%");
  // The change travels in two steps: the first stores it in the preferences, the second brings it
  // to the audio volumes.
  slider.SetValue(0.75f);
  Steps(1);
  EXPECT_FLOAT_EQ(prefs().GetFloat("MasterVolume"), 0.75f);
  Steps(1);
  EXPECT_FLOAT_EQ(world->Get<engine::Audio>().volumes().master, 0.75f) << "heard from the next frame";
  EXPECT_EQ(text.text, "75%");

  auto& label = world->activeScene().CreateObject("label").AddComponent<engine::Text>();
  auto& captions = world->activeScene().CreateObject("captions").AddComponent<OptionSwitch>();
  captions.key = "Captions";
  captions.label = engine::Ref<engine::Text>(&label);
  // Captions was never stored in this test, so the switch starts at Off.
  Steps(1);
  EXPECT_EQ(label.text, "Off");
  // Toggle stores the value and rewrites the label at once, with no step between.
  captions.Toggle();
  EXPECT_EQ(prefs().GetInt("Captions"), 1);
  EXPECT_EQ(label.text, "On");
  captions.Toggle();
  EXPECT_EQ(prefs().GetInt("Captions"), 0);
}

}  // namespace
}  // namespace game::testing
