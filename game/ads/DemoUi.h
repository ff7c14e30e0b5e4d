#pragma once
// A developer's test panel for adverts and analytics, drawn with the immediate GUI over
// whatever scene holds it: show the rewarded advert with a test reward, and send the
// panel event as opened or closed. It acts only through the live AdsManager.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class DemoUi : public engine::Component {
 public:
  // Pixels between the panel and the screen's left, right and top edges.
  static constexpr int Margin = 200;
  engine::Vec2 scrollPosition{0, 0};

  void OnGui() override;

  void ShowReward_Interstitial();
  void ShowPanelOn();
  void ShowPanelClose();
  // The test reward: one line in the log.
  void Rewarded();

 private:
  void CreateButton(const std::string& buttonText, const std::function<void()>& onClickHandler);
};

}  // namespace game
