/*
 * Creates the local services and drives their per-frame work. A readiness check is queued with its
 * callback, and the next Update phase collects the result, calls back, and then ticks the
 * mediation SDK.
 */
#include "engine/services/Services.h"

#include <exception>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/platform/AppServices.h"
#include "engine/services/LocalAdNetwork.h"
#include "engine/services/LocalAnalytics.h"
#include "engine/services/LocalAttribution.h"

namespace engine {

namespace {
// A missing file gives the defaults silently. An unreadable file, malformed JSON or settings
// rejected with an exception all end in the one handler, which logs and returns defaults.
AdNetworkSettings NetworkSettings(World& world) {
  auto& app = world.Get<AppServices>();
  if (!app.FileExists(Services::kSettingsFile)) return {};
  const std::string file = app.DataFile(Services::kSettingsFile).string();
  try {
    const auto text = app.ReadText(Services::kSettingsFile);
    if (!text) throw std::invalid_argument("cannot be read");
    return ReadAdNetworkSettings(nlohmann::json::parse(*text));
  } catch (const std::exception& e) {
    world.log().Error(file, ": ", e.what(), "; the advert network keeps its defaults");
    return {};
  }
}
}  // namespace

// Both recording services keep a reference to secrets_, so a secret added later still applies to
// what they record from then on.
Services::Services(World& world)
    : world_(world),
      mediation_(std::make_unique<LocalAdNetwork>(world, NetworkSettings(world))),
      analytics_(std::make_unique<LocalAnalytics>(world.Get<AppServices>().DataDir(), world.trace(), world.log(),
                                                  secrets_)),
      attribution_(std::make_unique<LocalAttribution>(world.Get<AppServices>().DataDir(), world.trace(),
                                                      world.log(), secrets_)) {}

void Services::CheckAnalyticsDependencies(std::function<void(int)> answer) {
  checks_.push_back({analytics_->CheckAndFixDependencies(), std::move(answer)});
}

void Services::Run(Phase phase) {
  if (phase != Phase::Update) return;
  std::vector<PendingCheck> due;
  // The queue is emptied before any callback runs. A callback that asks for another check
  // therefore adds to checks_, not to the list being walked, and gets its answer in a later
  // Update.
  due.swap(checks_);
  for (auto& check : due) {
    // This status stands if get throws or the future has no state; only the throw is logged.
    int status = static_cast<int>(DependencyStatus::UnavailableOther);
    try {
      if (check.status.valid()) status = check.status.get();
    } catch (const std::exception& e) {
      world_.log().Error("the analytics readiness check failed: ", e.what());
    }
    check.answer(status);
  }
  mediation_->Tick(world_.time().unscaledDeltaTime());
}

}  // namespace engine
