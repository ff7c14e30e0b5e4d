/*
 * Loads and shows rewarded interstitial adverts through the mediation SDK, runs the caller's
 * reward when an advert is dismissed, and reports adverts, panels and events to attribution and
 * analytics. Control passes through SDK events: a load attaches three handlers and a show four
 * more, and the handlers detach those that an outcome has settled, so that a later advert's events
 * are not taken twice. A failed load is retried after a growing delay, while a failed display or a
 * dismissal leads to the next load. AdsManagerSlot holds the one live manager of a world, and
 * attribution set-up leads on to analytics.
 */
#include "game/ads/AdsManager.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/platform/AppServices.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/services/Services.h"
#include "game/ads/AdsKeys.h"
#include "game/ads/AdsManagerSlot.h"

namespace game {

namespace {
constexpr int kFrameRate = 60;
// Seconds from Start to InitializeAttribution, which reads the user's geography from the mediation
// SDK that Start has set going.
constexpr float kAttributionDelay = 2;
// The back-off stops doubling here: 2^6 = 64 seconds between retries.
constexpr int kMaxBackOffPower = 6;
constexpr int kAvailable = 0;
constexpr const char* kClickCheckId = "123";
constexpr const char* kCurrency = "USD";

// Attaches `handler` of the live manager `self` to `event`, as one more attachment.
template <class Handler> void AttachTo(engine::AdEvent& event, AdsManager* self, Handler handler) {
  // The attachment is filed under `self`, which is how Detach, DetachAll and Count find it again.
  // The lambda holds a Ref and not the bare pointer, so an event that fires after the manager is
  // gone does nothing.
  event.Attach(self, [ref = engine::Ref<AdsManager>(self), handler](const engine::AdEventArgs& e) {
    if (ref) (ref.get()->*handler)(e);
  });
}

// Gives the events by index and null past the end, which is what stops the loop in OnDestroy. An
// event this class attaches to must be listed here, or its handler stays attached when the manager
// is destroyed.
engine::AdEvent* AllEvents(engine::AdMediationSdk& sdk, size_t i) {
  engine::AdEvent* events[] = {&sdk.sdkInitialized,          &sdk.interstitialLoaded,
                               &sdk.interstitialLoadFailed,   &sdk.interstitialDisplayFailed,
                               &sdk.interstitialDisplayed,    &sdk.interstitialRevenuePaid,
                               &sdk.interstitialClicked,      &sdk.interstitialHidden};
  return i < std::size(events) ? events[i] : nullptr;
}
}  // namespace

// None of these three is registered as a field below, so level data does not set them through the
// registry.
AdsManager::AdsManager()
    : MediationSdkKey(keys::kMediationSdkKey),
      RewardedinterstitialId(keys::kRewardedInterstitialId),
      AppKey(keys::kAttributionAppKey) {}

// The result is empty both when the world has no slot yet and when the slot has no manager, so
// callers must test it.
engine::Ref<AdsManager> AdsManager::Of(engine::World& world) {
  const auto* slot = world.Find<AdsManagerSlot>();
  return slot ? slot->manager : nullptr;
}

// The first manager to wake takes the slot. A later one, as when its scene is loaded again,
// destroys its own object and returns before it touches the slot or the secrets.
void AdsManager::Awake() {
  auto& slot = world().Get<AdsManagerSlot>();
  if (slot.manager && slot.manager.get() != this) {
    world().Destroy(gameObject());
    return;
  }
  slot.manager = engine::Ref<AdsManager>(this);
  world().DontDestroyOnLoad(gameObject());
  auto& secrets = services().secrets();
  for (const auto* key : {&MediationSdkKey, &RewardedinterstitialId, &AppKey}) secrets.Add(*key);
}

void AdsManager::Start() {
  world().time().SetTargetFrameRate(kFrameRate);
  InitializeMediation();
  Invoke(&AdsManager::InitializeAttribution, kAttributionDelay);
}

// A duplicate turned away by Awake is not the slot's manager, so it leaves here without clearing
// the slot or the live manager's handlers.
void AdsManager::OnDestroy() {
  auto* slot = world().Find<AdsManagerSlot>();
  if (!slot || slot->manager.get() != this) return;
  slot->manager.Reset();
  if (auto* s = world().Find<engine::Services>())
    for (size_t i = 0; engine::AdEvent* event = AllEvents(s->mediation(), i); ++i) event->DetachAll(this);
}

engine::Services& AdsManager::services() { return world().Get<engine::Services>(); }
engine::AdMediationSdk& AdsManager::sdk() { return services().mediation(); }
bool AdsManager::Online() { return world().Get<engine::AppServices>().InternetReachable(); }

// Consent, the handler, test devices and the key are all in place before InitializeSdk, so nothing
// is missed even if the SDK answers at once.
void AdsManager::InitializeMediation() {
  auto& s = sdk();
  s.SetHasUserConsent(true);
  // The first load waits for this event. If there is no connection at that moment, none starts
  // here, and a later ShowRewardedInterstitial made online starts it instead.
  s.sdkInitialized.Attach(this, [ref = engine::Ref<AdsManager>(this)](const engine::AdEventArgs&) {
    if (ref && ref->Online()) ref->LoadRewardedInterstitial();
  });
  if (isTestMode && !TestDevices.empty()) s.SetTestDeviceAdvertisingIdentifiers(TestDevices);
  s.SetSdkKey(MediationSdkKey);
  s.InitializeSdk();
}

bool AdsManager::IsRewardedInterstitialAdReady() { return sdk().IsInterstitialReady(RewardedinterstitialId); }

// Can be called at any time: it does nothing offline, with an advert ready or with a load under
// way. The load-failed handler doubles as the mark of a load under way, since it is attached here
// and detached by both outcomes. A retry that comes due offline ends here and is not scheduled
// again.
void AdsManager::LoadRewardedInterstitial() {
  if (!Online() || IsRewardedInterstitialAdReady()) return;
  auto& s = sdk();
  // One load at a time: the SDK answers a load once, and a second attempt's handlers
  // would each take that answer (and its advert's display failure) as their own.
  if (s.interstitialLoadFailed.Count(this) > 0) return;
  AttachTo(s.interstitialLoaded, this, &AdsManager::OnRewardedInterstitialLoadedEvent);
  AttachTo(s.interstitialLoadFailed, this, &AdsManager::OnRewardedInterstitialFailedEvent);
  // This one outlives the load: it stays until the advert is displayed or fails to display.
  AttachTo(s.interstitialDisplayFailed, this, &AdsManager::RewardedInterstitialFailedToDisplayEvent);
  s.LoadInterstitial(RewardedinterstitialId);
}

void AdsManager::OnRewardedInterstitialLoadedEvent(const engine::AdEventArgs&) {
  // Back to zero, so that the next failure waits 2 seconds again and not the last long delay.
  RewardedinterstitialRetryAttempt = 0;
  auto& s = sdk();
  s.interstitialLoaded.Detach(this);
  // A loaded attempt cannot fail to load; only its advert's display failure is left to hear.
  s.interstitialLoadFailed.Detach(this);
}

void AdsManager::OnRewardedInterstitialFailedEvent(const engine::AdEventArgs&) {
  auto& s = sdk();
  // The attempt is over and has no advert to display: left attached, its handlers would
  // take the next attempt's events as well, and one display failure would start a load
  // per earlier failure.
  for (engine::AdEvent* event : {&s.interstitialLoadFailed, &s.interstitialLoaded, &s.interstitialDisplayFailed})
    event->Detach(this);
  ++RewardedinterstitialRetryAttempt;
  // The count is raised first, so failures 1, 2 and 3 wait 2, 4 and 8 seconds, and from the sixth
  // on the wait stays at 64.
  const double delay = std::pow(2.0, std::min(kMaxBackOffPower, RewardedinterstitialRetryAttempt));
  Invoke(&AdsManager::LoadRewardedInterstitial, static_cast<float>(delay));
}

// The callback is kept only if an advert is ready. Offline the call just opens the panel, if one
// is set, and without an advert it starts a load; in both cases the callback is dropped and the
// caller has to ask again.
void AdsManager::ShowRewardedInterstitial(RewardUserDelegate callback) {
  if (!Online()) {
    if (noInternetPanel) noInternetPanel->SetActive(true);
    return;
  }
  if (!IsRewardedInterstitialAdReady()) {
    LoadRewardedInterstitial();
    return;
  }
  // The reward and the handlers are set before ShowInterstitial, so they are ready even if the SDK
  // fires events during the call.
  NotifyReward = std::move(callback);
  RewardedinterReward = true;
  auto& s = sdk();
  AttachTo(s.interstitialDisplayed, this, &AdsManager::OnRewardedDisplayed);
  AttachTo(s.interstitialRevenuePaid, this, &AdsManager::OnRewardedInterstitialRevenuePaidEvent);
  AttachTo(s.interstitialClicked, this, &AdsManager::OnRewardedInterstitialAdClickedEvent);
  AttachTo(s.interstitialHidden, this, &AdsManager::OnRewardedInterstitialDismissedEvent);
  s.ShowInterstitial(RewardedinterstitialId);
  // Told as soon as the show is requested, without waiting for interstitialDisplayed.
  world().Get<AdsManagerSlot>().RewardedShown();
}

void AdsManager::OnRewardedDisplayed(const engine::AdEventArgs&) {
  auto& s = sdk();
  s.interstitialDisplayed.Detach(this);
  // The advert is on screen and can no longer fail to display: its load is over.
  s.interstitialDisplayFailed.Detach(this);
}

void AdsManager::RewardedInterstitialFailedToDisplayEvent(const engine::AdEventArgs&) {
  auto& s = sdk();
  s.interstitialDisplayFailed.Detach(this);
  // The attempt that failed will fire none of its show events; left attached, its handlers
  // would run again at the next show and report its impression, revenue and clicks twice.
  for (engine::AdEvent* event : {&s.interstitialDisplayed, &s.interstitialRevenuePaid, &s.interstitialClicked,
                                 &s.interstitialHidden})
    event->Detach(this);
  // Loading attaches a new display-failed handler, so the old one has to be gone by now, or one
  // failure would run this method twice.
  LoadRewardedInterstitial();
}

void AdsManager::OnRewardedInterstitialDismissedEvent(const engine::AdEventArgs&) {
  if (RewardedinterReward && NotifyReward) {
    // Lowered before the reward runs, because a reward that shows another advert raises it again
    // and that value must stand.
    RewardedinterReward = false;
    // Taken out first: the reward may ask for the next advert, which sets a new one.
    RewardUserDelegate reward = std::move(NotifyReward);
    // A moved-from callable need not test as empty, so it is cleared by hand, before reward() can
    // store a new one.
    NotifyReward = nullptr;
    reward();
  }
  // Set to 1 whatever it was before and whether or not a reward was due. It comes after the
  // reward, so a time scale the reward sets does not last.
  world().time().SetTimeScale(1);
  sdk().interstitialHidden.Detach(this);
  if (!IsRewardedInterstitialAdReady()) LoadRewardedInterstitial();
}

void AdsManager::OnRewardedInterstitialAdClickedEvent(const engine::AdEventArgs& e) {
  TrackAdClick(e.adUnitId, &e.info, 1);
  sdk().interstitialClicked.Detach(this);
}

void AdsManager::OnRewardedInterstitialRevenuePaidEvent(const engine::AdEventArgs& e) {
  TrackAdImpression(e.adUnitId, &e.info, 1);
  sdk().interstitialRevenuePaid.Detach(this);
}

// Returns true only if the event was handed to analytics. Offline, or while dependencyStatus is
// not kAvailable, the event is dropped and not kept for later.
bool AdsManager::LogEvent(const std::string& name) {
  if (!Online() || dependencyStatus != kAvailable) return false;
  services().analytics().LogEvent(name);
  return true;
}

// A click without an ad unit id is dropped, whereas TrackAdImpression records an impression with
// an empty one.
void AdsManager::TrackAdClick(const std::string& adUnitId, const engine::AdInfo* adInfo, int adtype) {
  if (!adInfo || adUnitId.empty()) return;
  services().attribution().TrackAdClick(
      {adInfo->networkName, adtype, adUnitId, sdk().MediationName(), kClickCheckId});
}

// The attribution record is sent without a connection check; the analytics event that follows
// makes its own and is skipped offline.
void AdsManager::TrackAdImpression(const std::string& adUnitId, const engine::AdInfo* adInfo, int adtype) {
  if (!adInfo) return;
  engine::AdImpressionRecord record;
  record.adNetwork = adInfo->networkName;
  record.mediationPlatform = sdk().MediationName();
  record.adUnit = adUnitId;
  record.adType = adtype;
  // eCPM is revenue per thousand impressions, so 0.012 for this one becomes 12.
  record.ecpm = adInfo->revenue * 1000;
  record.currency = kCurrency;
  record.rendered = true;
  services().attribution().TrackAdImpression(record);
  TrackAdRevenue(adInfo);
}

// Goes straight to analytics and not through LogEvent, so the connection is checked but
// dependencyStatus is not. The value sent is the revenue of the single impression, not the eCPM.
void AdsManager::TrackAdRevenue(const engine::AdInfo* adInfo) {
  if (!adInfo || !Online()) return;
  services().analytics().LogEvent("ad_impression", {{"ad_platform", sdk().VendorName()},
                                                    {"ad_source", adInfo->networkName},
                                                    {"ad_unit_name", adInfo->adUnitIdentifier},
                                                    {"ad_format", adInfo->adFormat},
                                                    {"value", adInfo->revenue},
                                                    {"currency", kCurrency}});
}

void AdsManager::OnPanelOpened(const std::string& panelName) { SendPanelEvent(panelName, "opened"); }
void AdsManager::OnPanelClosed(const std::string& panelName) { SendPanelEvent(panelName, "closed"); }

// Opening and closing share one event name and differ only in the action parameter. Offline the
// event is dropped.
void AdsManager::SendPanelEvent(const std::string& panelName, const char* action) {
  if (!Online()) return;
  services().attribution().TrackCustomEvent("panel_interaction", {{"panel_name", panelName}, {"action", action}});
}

// Offline this returns before InitializeAnalytics as well, so both services wait for another call.
void AdsManager::InitializeAttribution() {
  if (!Online()) return;
  auto& attribution = services().attribution();
  attribution.PreInitialize(AppKey);
  // An undetermined geography is treated like one outside the GDPR region. A value that matches no
  // case leaves attribution pre-initialised only, yet analytics is still started below.
  switch (sdk().GetSdkConfiguration().consentFlowUserGeography) {
    case static_cast<int>(engine::ConsentGeography::Undetermined):
    case static_cast<int>(engine::ConsentGeography::Other):
      attribution.Initialize(AppKey, {.debugMode = false, .logging = true, .gdprRegion = false});
      world().log().Error("This is not an EU User  ---- Hide Consent Form");
      break;
    case static_cast<int>(engine::ConsentGeography::Gdpr):
      attribution.Initialize(AppKey, {.debugMode = true, .logging = true, .gdprRegion = true});
      attribution.SetGdprRegion(true);
      world().log().Error("This is an EU User ---- Show Consent Form");
      break;
    default:
      break;
  }
  InitializeAnalytics();
}

void AdsManager::InitializeAnalytics() {
  if (!Online()) return;
  // The answer may arrive after the manager is destroyed, hence the Ref. The status is stored even
  // when it is bad, since LogEvent goes by it, and collection is switched on only once the
  // dependencies are available.
  services().CheckAnalyticsDependencies([ref = engine::Ref<AdsManager>(this)](int status) {
    if (!ref) return;
    ref->dependencyStatus = status;
    if (status != kAvailable) return;
    auto& analytics = ref->services().analytics();
    analytics.SetAnalyticsCollectionEnabled(true);
    analytics.UseDefaultInstance();
  });
}

// The names are plain strings, separate from the C++ members, so renaming a member does not change
// them, while changing a string breaks whatever refers to it. ShowRewardedInterstitial, which
// takes a callback, is not registered.
CRYPT_REGISTER_TYPE(AdsManager) {
  t.Field("TestDevices", &AdsManager::TestDevices);
  t.Field("isTestMode", &AdsManager::isTestMode);
  t.Field("noInternetPanel", &AdsManager::noInternetPanel);
  t.Method("LogEvent", &AdsManager::LogEvent);
  t.Method("LoadRewardedInterstitial", &AdsManager::LoadRewardedInterstitial);
  t.Method("InitializeAttribution", &AdsManager::InitializeAttribution);
  t.Method("InitializeAnalytics", &AdsManager::InitializeAnalytics);
  t.Method("OnPanelOpened", &AdsManager::OnPanelOpened);
  t.Method("OnPanelClosed", &AdsManager::OnPanelClosed);
}

}  // namespace game
