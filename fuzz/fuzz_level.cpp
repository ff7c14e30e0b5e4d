// Bytes as a level file, loaded into a fresh world: the loader must turn anything into
// either a level or a LevelError, without crashing, hanging or leaking.
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/level/LevelLoader.h"
#include "engine/reflect/AssetTypes.h"
#include "engine/reflect/Event.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine {
namespace {

enum class Shade { Dark = 0, Dim = 1 };

}  // namespace

template <> struct EnumNames<Shade> {
  static constexpr std::pair<const char*, int> values[] = {{"dark", 0}, {"dim", 1}};
};

namespace {

struct Chime : Asset {
  static constexpr const char* kAssetKind = "chime";
};

// A field of every kind, so that the seed corpus reaches every codec.
class FuzzProbe : public Component {
 public:
  bool flag = false;
  int count = 0;
  float speed = 0;
  std::string label;
  std::optional<std::string> task;
  Vec2 range{0};
  Vec3 offset{0};
  Quat turn = Identity();
  Color tint;
  LayerMask mask;
  Shade shade = Shade::Dark;
  Ref<GameObject> target;
  Ref<Transform> anchor;
  Ref<FuzzProbe> partner;
  std::vector<Ref<Transform>> points;
  Event onUse;
  std::shared_ptr<const Chime> chime;
  void Ping(int) {}
};

}  // namespace

CRYPT_REGISTER_TYPE(FuzzProbe) {
  t.Field("flag", &FuzzProbe::flag);
  t.Field("count", &FuzzProbe::count);
  t.Field("speed", &FuzzProbe::speed).Range(0, 10);
  t.Field("label", &FuzzProbe::label);
  t.Field("task", &FuzzProbe::task);
  t.Field("range", &FuzzProbe::range);
  t.Field("offset", &FuzzProbe::offset);
  t.Field("turn", &FuzzProbe::turn);
  t.Field("tint", &FuzzProbe::tint);
  t.Field("mask", &FuzzProbe::mask);
  t.Field("shade", &FuzzProbe::shade);
  t.Field("target", &FuzzProbe::target);
  t.Field("anchor", &FuzzProbe::anchor);
  t.Field("partner", &FuzzProbe::partner);
  t.Field("points", &FuzzProbe::points);
  t.Field("onUse", &FuzzProbe::onUse);
  t.Field("chime", &FuzzProbe::chime);
  t.Method("Ping", &FuzzProbe::Ping);
}

CRYPT_REGISTER_ASSET_KIND("chime", [](const nlohmann::json& def, LoadContext&) -> std::shared_ptr<Asset> {
  if (def.contains("loud") && !def["loud"].is_boolean()) throw FieldError("\"loud\" must be true or false");
  return std::make_shared<Chime>();
});

namespace {

// One data folder for the whole run, so that no world reads the player's own.
struct Sandbox {
  std::filesystem::path dir;
  Sandbox() {
    std::string pattern = (std::filesystem::temp_directory_path() / "crypt-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data())) dir = pattern;
    log::SetStderrLevel(log::Level::Error);
  }
  ~Sandbox() {
    std::error_code ec;
    if (!dir.empty()) std::filesystem::remove_all(dir, ec);
  }
};

}  // namespace
}  // namespace engine

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace engine;
  static const Sandbox sandbox;
  WorldConfig config;
  config.app.dataDir = sandbox.dir;
  World world(config);
  try {
    LoadLevel(world.activeScene(), std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json");
  } catch (const LevelError&) {
    // The expected answer to most inputs.
  }
  return 0;
}
