#include "game/frontend/AdsConsentFirstController.h"

#include "engine/core/World.h"
#include "engine/platform/AppServices.h"
#include "engine/platform/Preferences.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/common/PrefKeys.h"

namespace game {

namespace {
constexpr float kFirstWait = 4;
constexpr float kStep = 0.01f;
constexpr float kStepSeconds = 0.1f;
// The main menu's place in the build list.
constexpr int kMainMenuIndex = 1;
}  // namespace

void AdsConsentFirstController::Start() {
  // The waits run on scaled time, and a level left paused may have stopped it.
  world().time().SetTimeScale(1);
  if (!engine::TypeRegistry::Get().Complete(*this)) return;
  if (world().Get<engine::Preferences>().GetInt(kConsentKey, 0) == 0) {
    Consent1Load();
    return;
  }
  consentpanel->SetActive(false);
  Loading->SetActive(true);
  StartSequence(WaitForMainMenu());
}

void AdsConsentFirstController::Okbutton() {
  Loading->SetActive(true);
  consentpanel->SetActive(false);
  world().Get<engine::Preferences>().SetInt(kConsentKey, 1);
  StartSequence(WaitForMainMenu());
}

void AdsConsentFirstController::PrivacyOpen() { world().Get<engine::AppServices>().OpenLink(PrivacyLink); }

void AdsConsentFirstController::Consent1Load() { Loading->SetActive(false); }

engine::Sequence AdsConsentFirstController::WaitForMainMenu() {
  LoadBar->SetFillAmount(0);
  co_await engine::WaitSeconds{kFirstWait};
  // The fill adds up in single precision and is compared in double: ninety steps leave it
  // just below 0.9, so the menu opens after the 91st, with the bar at about 0.91.
  while (static_cast<double>(LoadBar->fillAmount()) < 0.9) {
    LoadBar->SetFillAmount(LoadBar->fillAmount() + kStep);
    co_await engine::WaitSeconds{kStepSeconds};
  }
  world().scenes().LoadScene(kMainMenuIndex);
}

CRYPT_REGISTER_TYPE(AdsConsentFirstController) {
  t.Field("consentpanel", &AdsConsentFirstController::consentpanel).Required();
  t.Field("Loading", &AdsConsentFirstController::Loading).Required();
  t.Field("LoadBar", &AdsConsentFirstController::LoadBar).Required();
  t.Field("PrivacyLink", &AdsConsentFirstController::PrivacyLink);
  t.Method("Okbutton", &AdsConsentFirstController::Okbutton);
  t.Method("PrivacyOpen", &AdsConsentFirstController::PrivacyOpen);
  t.Method("Consent1Load", &AdsConsentFirstController::Consent1Load);
}

}  // namespace game
