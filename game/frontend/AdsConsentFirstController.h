#pragma once
// The boot screen: on the very first launch it asks for consent (with a way to read the
// privacy policy) and waits for the accept button; once accepted, this and every later
// launch show a loading bar that fills at a fixed pace and then open the main menu, build
// index 1. The acceptance is remembered in the preference "ConsentAd" and only gates the
// menu: the advert layer declares its own consent to its SDK.
#include <string>

#include "engine/core/Component.h"
#include "engine/ui/Image.h"

namespace game {

class AdsConsentFirstController : public engine::Component {
 public:
  // Active when the scene starts; this component only ever hides it.
  engine::Ref<engine::GameObject> consentpanel;
  engine::Ref<engine::GameObject> Loading;
  engine::Ref<engine::Image> LoadBar;
  std::string PrivacyLink;

  void Start() override;

  // The accept button.
  void Okbutton();
  // The privacy-policy button: opens the link, and nothing else changes.
  void PrivacyOpen();
  // Consent is still missing: the loading screen stays hidden.
  void Consent1Load();
  engine::Sequence WaitForMainMenu();
};

}  // namespace game
