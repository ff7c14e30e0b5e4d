/*
 * Ties the members of the test components to the names by which the type registry knows them,
 * along with their limits and needs, and adds a reader for the tone asset kind. Members left out
 * here, such as pings and probeAtAwake, are plain state for tests to inspect.
 */
#include "tests/support/Probe.h"

#include "engine/reflect/AssetTypes.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {

CRYPT_REGISTER_TYPE(Probe) {
  t.Field("flag", &Probe::flag);
  t.Field("count", &Probe::count);
  t.Field("speed", &Probe::speed).Range(0, 10);
  t.Field("label", &Probe::label);
  t.Field("task", &Probe::task);
  t.Field("range", &Probe::range);
  t.Field("offset", &Probe::offset);
  t.Field("turn", &Probe::turn);
  t.Field("tint", &Probe::tint);
  t.Field("mask", &Probe::mask);
  t.Field("mood", &Probe::mood);
  t.Field("target", &Probe::target);
  t.Field("anchor", &Probe::anchor);
  t.Field("partner", &Probe::partner);
  t.Field("points", &Probe::points);
  t.Field("onUse", &Probe::onUse);
  t.Field("tone", &Probe::tone);
  t.Method("Ping", &Probe::Ping);
  t.Rule([](const Probe& p, LintReport& r) {
    if (p.count < 0) r.Add("count", "cannot be negative");
  });
}

CRYPT_REGISTER_TYPE(Needy) { t.Field("partner", &Needy::partner).Required(); }

// Touch dereferences probe without checking it, so it depends on the required sibling. With two
// stops, the fewest MinCount accepts, one call adds 2 to the probe's pings.
CRYPT_REGISTER_TYPE(Guarded) {
  t.Sibling("probe", &Guarded::probe).Required();
  t.Field("stops", &Guarded::stops).MinCount(2, "stops");
  t.Needs<Waker>();
  t.Method("Touch", &Guarded::Touch);
}

CRYPT_REGISTER_TYPE(Waker) { t.Field("other", &Waker::other); }

CRYPT_REGISTER_ASSET_KIND("tone", [](const nlohmann::json& def, LoadContext&) -> std::shared_ptr<Asset> {
  auto tone = std::make_shared<Tone>();
  // Unknown keys are refused by name, so a misspelt "pich" is reported as such before the missing
  // pitch is.
  for (auto& [key, value] : def.items())
    if (key != "kind" && key != "name" && key != "pitch") throw FieldError("a tone has no \"" + key + "\"");
  // The contains test must come first: def is const, and indexing a const json object with an
  // absent key is undefined.
  if (!def.contains("pitch") || !def["pitch"].is_number()) throw FieldError("a tone needs a \"pitch\" number");
  tone->pitch = def["pitch"].get<float>();
  return tone;
});

}  // namespace engine
