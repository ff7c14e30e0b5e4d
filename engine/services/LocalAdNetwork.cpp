/*
 * Simulates interstitials moving through three single slots, loading, ready and showing, which all
 * ad units share. Requests change the slots or queue events; Tick runs the timers, then delivers
 * the queue. Chances come from one seeded generator, so within one build the same calls and ticks
 * repeat the same outcomes.
 */
#include "engine/services/LocalAdNetwork.h"

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/platform/AppServices.h"

namespace engine {

namespace {
constexpr const char* kFormat = "INTER";
// Sixty steps of 1/60 s do not add up to exactly one second in floats.
constexpr float kTimeSlack = 1e-4f;
}

LocalAdNetwork::LocalAdNetwork(World& world, AdNetworkSettings settings)
    : world_(world), settings_(std::move(settings)), random_(settings_.seed) {}

void LocalAdNetwork::InitializeSdk() {
  if (initialized_ || initPending_) return;
  if (!keySet_) world_.log().Warning("the advert network was started without an SDK key");
  initPending_ = true;
}

bool LocalAdNetwork::IsInterstitialReady(const std::string& adUnitId) const {
  return ready_ && ready_->adUnitIdentifier == adUnitId;
}

void LocalAdNetwork::LoadInterstitial(const std::string& adUnitId) {
  // Dropped without an event: a load already running, for whichever unit, or an advert already
  // waiting for this one.
  if (loading_ || IsInterstitialReady(adUnitId)) return;
  if (!initialized_) {
    due_.push_back({&interstitialLoadFailed, {adUnitId, {}, "the SDK is not initialised"}, "load_failed"});
  } else if (!world_.Get<AppServices>().InternetReachable()) {
    due_.push_back({&interstitialLoadFailed, {adUnitId, {}, "no connection"}, "load_failed"});
  } else {
    loading_ = Loading{adUnitId, settings_.loadSeconds};
    world_.trace().Emit("advert", {{"event", "loading"}});
  }
}

void LocalAdNetwork::ShowInterstitial(const std::string& adUnitId) {
  if (showing_) {
    due_.push_back({&interstitialDisplayFailed, {adUnitId, {}, "an advert is already showing"}, "display_failed"});
    return;
  }
  if (!IsInterstitialReady(adUnitId)) {
    due_.push_back({&interstitialDisplayFailed, {adUnitId, {}, "no advert is ready"}, "display_failed"});
    return;
  }
  // The advert is used up before the roll, so a failed display needs a new load as well.
  AdInfo info = *ready_;
  ready_.reset();
  if (Roll(settings_.displayFailRate)) {
    due_.push_back({&interstitialDisplayFailed, {adUnitId, info, "the advert failed to display"}, "display_failed"});
    return;
  }
  showing_ = Showing{info, 0};
  presented_ = false;
  due_.push_back({&interstitialDisplayed, {adUnitId, info, ""}, "shown"});
  due_.push_back({&interstitialRevenuePaid, {adUnitId, info, ""}, "paid"});
}

void LocalAdNetwork::Click() {
  if (showing_) due_.push_back({&interstitialClicked, {showing_->info.adUnitIdentifier, showing_->info, ""}, "clicked"});
}

bool LocalAdNetwork::Close() {
  // With showSeconds at 5, an elapsed time of 4.99995 counts as finished, since the slack lifts it
  // to 5.00005.
  if (!showing_ || showing_->elapsed + kTimeSlack < settings_.showSeconds) return false;
  const AdInfo info = showing_->info;
  showing_.reset();
  due_.push_back({&interstitialHidden, {info.adUnitIdentifier, info, ""}, "closed"});
  return true;
}

void LocalAdNetwork::Tick(float unscaledDt) {
  if (initPending_) {
    initPending_ = false;
    // Set before the event fires, so that a handler can start a load straight away; that load's
    // timer already counts this tick.
    initialized_ = true;
    world_.trace().Emit("services", {{"service", "mediation"}, {"state", "started"}});
    sdkInitialized.Fire({});
  }
  if (loading_ && (loading_->remaining -= unscaledDt) <= kTimeSlack) {
    // Copied first, because the reset destroys the string.
    const std::string unit = loading_->adUnitId;
    loading_.reset();
    if (Roll(settings_.fillRate)) {
      ready_ = AdInfo{unit, kFormat, settings_.networkName, settings_.revenue, "USD"};
      due_.push_back({&interstitialLoaded, {unit, *ready_, ""}, "loaded"});
    } else {
      due_.push_back({&interstitialLoadFailed, {unit, {}, "no fill"}, "load_failed"});
    }
  }
  if (showing_) {
    showing_->elapsed += unscaledDt;
    // Close refuses until the countdown is over. When it succeeds, its event is delivered later in
    // this same Tick. Clearing the flag afterwards means the window must present the advert again
    // before the next Tick to keep it open.
    if (!presented_) Close();
    presented_ = false;
  }
  // Handlers may ask for more (a load after a failure): that waits for the next Tick.
  std::vector<Due> now;
  // Swapping also keeps the loop on its own vector, which handlers that queue more events cannot
  // reallocate.
  now.swap(due_);
  for (auto& d : now) Deliver(*d.event, std::move(d.args), d.what);
}

void LocalAdNetwork::Deliver(const AdEvent& event, AdEventArgs args, const char* what) {
  TraceLine line = {{"event", what}};
  if (!args.error.empty()) line["error"] = args.error;
  // Traced before the handlers run, so the event's line precedes anything they trace themselves.
  world_.trace().Emit("advert", std::move(line));
  event.Fire(args);
}

bool LocalAdNetwork::Roll(double chance) {
  // Certain outcomes draw no number and so leave the random sequence where it was. Otherwise a
  // chance of 0.25 succeeds on a draw of 0.2 and fails on 0.25.
  if (chance >= 1) return true;
  if (chance <= 0) return false;
  return std::uniform_real_distribution<double>(0, 1)(random_) < chance;
}

}  // namespace engine
