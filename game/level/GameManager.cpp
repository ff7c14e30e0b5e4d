/*
 * Drives a level from its opening objective panel to its end by switching scene objects on and
 * off, setting the time scale and starting scene loads. Awake claims the world's slot for the
 * first manager; Start then shows the objective, follows the music switch and enables the current
 * task. Task objects report through SetTaskText, which keeps the target that showIndicator marks
 * once an advert has been rewarded. The stored task counter ties the steps together: it picks the
 * task object and the character picture, numbers the events and returns to 0 on completion.
 */
#include "game/level/GameManager.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/platform/AppServices.h"
#include "engine/platform/Preferences.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/OffscreenIndicator.h"
#include "game/ads/AdsManager.h"
#include "game/ads/AdsManagerSlot.h"
#include "game/common/LevelFault.h"
#include "game/level/AudioSwitches.h"
#include "game/level/LevelManagerSlot.h"
#include "game/level/LoadBarPace.h"
#include "game/level/TaskCounter.h"

namespace game {

namespace {
constexpr const char* kHintOffer = "Watch Video Ads  And Get Hint To \r\n Complete your Task...";
constexpr const char* kOffline = "No Internet Connection";
constexpr const char* kMainMenu = "MainMenu";
constexpr float kFadeSeconds = 1;
constexpr float kSkeltonSeconds = 4;
// Picture 0 for counter values up to this one, picture 1 after.
constexpr int kFirstPictureLastTask = 3;
}  // namespace

// A world without a slot and a slot whose manager is gone both give an empty Ref, so callers have
// one case to test.
engine::Ref<GameManager> GameManager::Of(engine::World& world) {
  const auto* slot = world.Find<LevelManagerSlot>();
  return slot ? slot->manager : nullptr;
}

void GameManager::Awake() {
  // A second manager while the first lives neither replaces it nor is removed.
  auto& slot = world().Get<LevelManagerSlot>();
  if (!slot.manager) {
    // Only the manager that takes the slot listens for adverts, which is why OnDestroy stops
    // listening only for that one. The callback holds a Ref and tests it, since an advert can be
    // shown after this object is gone.
    slot.manager = engine::Ref<GameManager>(this);
    // A shown advert covers the hint panel that offered it.
    world().Get<AdsManagerSlot>().HearRewardedShown(this, [self = engine::Ref<GameManager>(this)] {
      if (self) self->SetShown(self->AdsPanel, false);
    });
  }
  // This stands outside the slot test, so a second manager switches its own level object on too.
  if (Crypt_Level) Crypt_Level->SetActive(true);
}

void GameManager::Start() {
  ShowPanel("showobjective");
  MusicEnable();
  EnableTask();
}

void GameManager::OnDestroy() {
  auto* slot = world().Find<LevelManagerSlot>();
  // A second manager leaves here; going on would empty the slot while the first manager is still
  // alive.
  if (!slot || slot->manager.get() != this) return;
  slot->manager.Reset();
  if (auto* ads = world().Find<AdsManagerSlot>()) ads->StopHearing(this);
}

// Takes an unset object without complaint, for the parts a level may lack. Where a missing part
// must be reported, the callers test it themselves.
void GameManager::SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (object) object->SetActive(shown);
}

// Events go out through the ads manager; in a world without one they are dropped silently.
void GameManager::SendEvent(const std::string& name) {
  if (auto ads = AdsManager::Of(world())) ads->LogEvent(name);
}

void GameManager::ShowPanel(const std::string& name) {
  if (name == "ads") {
    ClickEnable();
    // Reachability is read at each opening, so the panel offers the hint or says there is no
    // connection according to the state at that moment.
    if (AdsText) AdsText->text = world().Get<engine::AppServices>().InternetReachable() ? kHintOffer : kOffline;
    else ReportLevelFault(*this, "AdsText is not set; the hint panel shows no message");
    if (AdsPanel) AdsPanel->SetActive(true);
    else ReportLevelFault(*this, "AdsPanel is not set; there is no hint panel to show");
  } else if (name == "crossads") {
    ClickEnable();
    SetShown(AdsPanel, false);
  } else if (name == "showobjective") {
    // This branch plays no click, unlike the other three: Start comes through here when the level
    // opens, without a button press.
    if (ObjectivePanel) ObjectivePanel->SetActive(true);
    else ReportLevelFault(*this, "ObjectivePanel is not set; there is no objective to show");
  } else if (name == "hideobjective") {
    SetShown(ObjectivePanel, false);
    ClickEnable();
  }
}

void GameManager::PauseGame() {
  ClickEnable();
  world().time().SetTimeScale(0);
  SetShown(PausePanel, true);
}

void GameManager::ResumeGame() {
  ClickEnable();
  // The scale is set to a fixed 1 rather than to a remembered value, so one resume undoes any
  // number of pauses.
  world().time().SetTimeScale(1);
  SetShown(PausePanel, false);
}

void GameManager::LeaveLevel() {
  ClickEnable();
  // PauseGame, GameOver and GameCompleted leave the time scale at 0. It belongs to the world's
  // clock, so it is put back before a load is asked for.
  world().time().SetTimeScale(1);
  SetShown(PausePanel, false);
  SetShown(GameFailed, false);
  SetShown(GameComplete, false);
  SetShown(Loading, true);
}

void GameManager::RestartGame() {
  LeaveLevel();
  // The active scene is loaded by its own name, so this works in any level without a setting.
  world().scenes().LoadScene(world().scenes().activeSceneName());
}

void GameManager::BackToHome() {
  LeaveLevel();
  StartSequence(LoadYourScene());
}

engine::Sequence GameManager::LoadYourScene() {
  if (LoadBar) LoadBar->SetFillAmount(0);
  else ReportLevelFault(*this, "LoadBar is not set; the way back to the menu loads without a bar");
  // A build without the menu scene logs that; the load then never finishes and the bar
  // stays full.
  const auto load = world().scenes().LoadSceneAsync(kMainMenu);
  while (!load->isDone) {
    // The fill grows by 0.02 a frame from 0, so the bar is full after about 50 frames however far
    // the load has come. The wait below lets a frame pass between steps; without it the loop would
    // never give the load a chance to finish.
    if (LoadBar) LoadBar->SetFillAmount(LoadBar->fillAmount() + kLoadBarStep);
    co_await engine::NextFrame{};
  }
}

void GameManager::GameOver() {
  SendEvent("game_over");
  world().time().SetTimeScale(0);
  SetShown(GameFailed, true);
}

void GameManager::ShowSkelton() { StartSequence(Reveal()); }

engine::Sequence GameManager::Reveal() {
  SetShown(FadeImage, true);
  // The fade image gets one second on screen before the player and its controls are swapped for
  // the skeleton and its camera. The skeleton then stays for four seconds before the level
  // completes.
  co_await engine::WaitSeconds{kFadeSeconds};
  SetShown(Skelton, true);
  SetShown(PlayerControll, false);
  SetShown(Player, false);
  SetShown(SkeltonCamera, true);
  co_await engine::WaitSeconds{kSkeltonSeconds};
  GameCompleted();
  // No wait stands between completion and this line, so the fade image goes in the same step that
  // stops time and brings up the end panel.
  SetShown(FadeImage, false);
}

void GameManager::GameCompleted() {
  SendEvent("game_complete ");
  // With the counter back at 0, the next level start enables Task entry 0 again. RestartGame
  // leaves the counter alone, so a restart after completion also begins from the first task.
  world().Get<engine::Preferences>().SetInt(kTaskCounterKey, 0);
  world().time().SetTimeScale(0);
  SetShown(GameComplete, true);
}

// Plays the click and changes no setting. The switch is read on each call, so a change to it
// counts from the next press.
void GameManager::ClickEnable() { PlayClick(ClickAudioSource.get(), world().Get<engine::Preferences>()); }

// Can be called repeatedly: music that already matches its switch is left as it is, so a running
// track does not start over.
void GameManager::MusicEnable() { FollowMusicSwitch(MusicAudioSource.get(), world().Get<engine::Preferences>()); }

void GameManager::ShowCharacterPicture() {
  if (!CharacterImage) {
    ReportLevelFault(*this, "CharacterImage is not set; the character picture cannot follow the tasks");
    return;
  }
  // A counter of 3 still gives picture 0, and 4 gives picture 1. With a single sprite in the list,
  // counter 4 is reported below and the old picture stays.
  const size_t picture = ReadTaskCounter(world().Get<engine::Preferences>()) <= kFirstPictureLastTask ? 0 : 1;
  if (picture >= CharacterSprites.size()) {
    ReportLevelFault(*this, "CharacterSprites has no entry " + std::to_string(picture) +
                                "; the character picture is left as it is");
    return;
  }
  CharacterImage->sprite = CharacterSprites[picture];
}

void GameManager::SetTaskText(const std::string& text, engine::GameObject* Tempitem) {
  if (TaskText) TaskText->text = text;
  // The target is replaced before the arrow is worked out, because the arrow depends on the new
  // object's marker. A null Tempitem clears the target and so hides the arrow.
  item = engine::Ref<engine::GameObject>(Tempitem);
  if (AdsArrow) {
    bool hinted = false;
    if (item) {
      if (const auto* marker = item->GetComponent<engine::OffscreenIndicator>()) hinted = marker->enabled();
      else ReportLevelFault(*this, "task object \"" + item->label() + "\" has no OffscreenIndicator to hint with");
    }
    // An object whose marker is already on has had its hint, so reporting the same task again does
    // not bring the arrow back.
    AdsArrow->SetActive(item && !hinted);
  } else {
    ReportLevelFault(*this, "AdsArrow is not set; the hint arrow cannot show");
  }
  ShowCharacterPicture();
  // The number is the counter as stored at this moment: with 2 stored, the event is
  // "task_complete2".
  SendEvent("task_complete" + std::to_string(ReadTaskCounter(world().Get<engine::Preferences>())));
}

void GameManager::EnableTask() {
  ShowCharacterPicture();
  const int counter = ReadTaskCounter(world().Get<engine::Preferences>());
  // The negative test comes first because the cast to size_t would turn -1 into a huge index. With
  // five entries, counters 0 to 4 pass and 5 is reported, as is an entry that is empty.
  if (counter < 0 || counter >= static_cast<int>(Task.size()) || !Task[static_cast<size_t>(counter)]) {
    ReportLevelFault(*this, "Task has no object for task counter " + std::to_string(counter) +
                                "; no task is shown");
    return;
  }
  Task[static_cast<size_t>(counter)]->SetActive(true);
}

void GameManager::ShowAds() {
  ClickEnable();
  auto ads = AdsManager::Of(world());
  if (!ads) return;
  // The reward can arrive after the level has been left, so the callback holds a Ref and does
  // nothing once the manager is gone. The event below counts the request, whether or not a reward
  // follows.
  ads->ShowRewardedInterstitial([self = engine::Ref<GameManager>(this)] {
    if (self) self->showIndicator();
  });
  SendEvent("hint_task" + std::to_string(ReadTaskCounter(world().Get<engine::Preferences>())));
}

void GameManager::showIndicator() {
  // The arrow and the panel go even when there is no target to mark.
  SetShown(AdsArrow, false);
  SetShown(AdsPanel, false);
  if (!item) return;
  if (auto* marker = item->GetComponent<engine::OffscreenIndicator>()) marker->SetEnabled(true);
  else ReportLevelFault(*this, "task object \"" + item->label() + "\" has no OffscreenIndicator to hint with");
}

namespace {
// How far the level's task chain can advance: one step per item with a follow-up object.
// Items belong to the player's folder, which builds on this one, so they are read through
// the registry.
int ChainedItems(const engine::Scene& scene) {
  const auto& registry = engine::TypeRegistry::Get();
  int chained = 0;
  for (const auto& obj : scene.objects())
    for (const auto& c : obj->components()) {
      const engine::TypeInfo* type = registry.Of(*c);
      // Matched by exact type name, so a component registered under another name is not counted,
      // even if it derives from this one.
      if (!type || type->name != "Item") continue;
      if (const engine::FieldInfo* next = type->FindField("Enable_obj"); next && !next->isUnset(*c)) ++chained;
    }
  return chained;
}

void LintGameManager(const GameManager& m, engine::LintReport& r) {
  // The first element is spelled out as a std::pair to fix the list's type; the braced ones after
  // it convert to that.
  for (auto [field, unset] : {std::pair{"ObjectivePanel", !m.ObjectivePanel}, {"AdsPanel", !m.AdsPanel},
                              {"AdsArrow", !m.AdsArrow}, {"AdsText", !m.AdsText},
                              {"CharacterImage", !m.CharacterImage}, {"LoadBar", !m.LoadBar}})
    if (unset) r.Add(field, "is required but not set");
  if (m.CharacterSprites.size() < 2) r.Add("CharacterSprites", "needs two pictures, for early and late tasks");
  // The counter starts at 0 and each chained item moves it on by one, so the range includes its
  // end: three chained items mean values 0 to 3 and four Task entries. kLastTask caps it for
  // levels with more items.
  const int last = std::min(kLastTask, ChainedItems(m.gameObject().scene()));
  for (int counter = 0; counter <= last; ++counter) {
    const size_t i = static_cast<size_t>(counter);
    if (i >= m.Task.size() || !m.Task[i])
      r.Add("Task", "the task counter can reach " + std::to_string(counter) + " but Task has no object for it");
    else if (!m.Task[i]->GetComponent<engine::OffscreenIndicator>())
      r.Add("Task", "task object \"" + m.Task[i]->label() + "\" has no OffscreenIndicator to hint with");
  }
}
}  // namespace

// The strings are the names that level data and buttons use, so renaming one cuts off the levels
// that refer to it. A new operation for a button needs a Method line here.
CRYPT_REGISTER_TYPE(GameManager) {
  t.Field("Crypt_Level", &GameManager::Crypt_Level);
  t.Field("Task", &GameManager::Task);
  t.Field("ObjectivePanel", &GameManager::ObjectivePanel);
  t.Field("AdsPanel", &GameManager::AdsPanel);
  t.Field("AdsArrow", &GameManager::AdsArrow);
  t.Field("PausePanel", &GameManager::PausePanel);
  t.Field("GameFailed", &GameManager::GameFailed);
  t.Field("GameComplete", &GameManager::GameComplete);
  t.Field("TaskText", &GameManager::TaskText);
  t.Field("AdsText", &GameManager::AdsText);
  t.Field("CharacterImage", &GameManager::CharacterImage);
  t.Field("CharacterSprites", &GameManager::CharacterSprites);
  t.Field("Loading", &GameManager::Loading);
  t.Field("LoadBar", &GameManager::LoadBar);
  t.Field("Player", &GameManager::Player);
  t.Field("PlayerControll", &GameManager::PlayerControll);
  t.Field("item", &GameManager::item);
  t.Field("Skelton", &GameManager::Skelton);
  t.Field("SkeltonCamera", &GameManager::SkeltonCamera);
  t.Field("ClickAudioSource", &GameManager::ClickAudioSource);
  t.Field("MusicAudioSource", &GameManager::MusicAudioSource);
  t.Field("FadeImage", &GameManager::FadeImage);
  t.Method("ShowPanel", &GameManager::ShowPanel);
  t.Method("PauseGame", &GameManager::PauseGame);
  t.Method("ResumeGame", &GameManager::ResumeGame);
  t.Method("RestartGame", &GameManager::RestartGame);
  t.Method("BackToHome", &GameManager::BackToHome);
  t.Method("GameOver", &GameManager::GameOver);
  t.Method("ShowSkelton", &GameManager::ShowSkelton);
  t.Method("GameCompleted", &GameManager::GameCompleted);
  t.Method("ClickEnable", &GameManager::ClickEnable);
  t.Method("MusicEnable", &GameManager::MusicEnable);
  t.Method("EnableTask", &GameManager::EnableTask);
  t.Method("ShowAds", &GameManager::ShowAds);
  t.Method("showIndicator", &GameManager::showIndicator);
  t.Rule(LintGameManager);
}

}  // namespace game
