#pragma once
// How each kind of field value reads from and writes to JSON. A new value kind (an asset
// handle, an enum) adds a specialisation or uses the helpers at the bottom.
//
//   bool, int, float, text         true, 3, 1.5, "door"
//   optional text                  "text" or null (none)
//   Vec2, Vec3, Color              [x, y], [x, y, z], [r, g, b] or [r, g, b, a]
//   Quat                           Euler degrees [x, y, z]
//   LayerMask                      a bit mask (int) or a list of layer numbers
//   enums                          a name ("chest") or a number
//   Ref<GameObject>                "#id", or null
//   Ref<Component type>            "#id.Type" or "#id" (the first of that type), or null
//   list of any of these           [ ... ]
//   asset handle                   the asset's name, or null
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Color.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/reflect/LoadContext.h"
#include "engine/reflect/Numbers.h"

namespace engine {

class Component;
class GameObject;
class Transform;

namespace detail {
// Implemented beside the registry, so this header need not include it.
GameObject* ResolveObject(const nlohmann::json& j, LoadContext& ctx, std::string* typePart);
Component* ResolveComponent(GameObject& obj, const std::string& typeName, std::type_index wanted);
Transform* TransformOf(GameObject& obj);
std::string TypeNameOf(std::type_index type);
nlohmann::json RefText(const Object* target);
[[noreturn]] void Expected(const std::string& what, const nlohmann::json& got);
}  // namespace detail

template <class T, class Enable = void> struct FieldCodec;

template <> struct FieldCodec<bool> {
  static void Read(const nlohmann::json& j, bool& v, LoadContext&) {
    if (!j.is_boolean()) detail::Expected("true or false", j);
    v = j.get<bool>();
  }
  static nlohmann::json Write(bool v) { return v; }
  static bool IsUnset(bool) { return false; }
  static std::string Name() { return "bool"; }
};

template <> struct FieldCodec<int> {
  static void Read(const nlohmann::json& j, int& v, LoadContext&) {
    if (!j.is_number_integer()) detail::Expected("a whole number", j);
    v = FitWhole<int>(j, "an int");
  }
  static nlohmann::json Write(int v) { return v; }
  static bool IsUnset(int) { return false; }
  static std::string Name() { return "int"; }
};

template <> struct FieldCodec<float> {
  static void Read(const nlohmann::json& j, float& v, LoadContext&) {
    if (!j.is_number()) detail::Expected("a number", j);
    v = FitFloat(j);
  }
  static nlohmann::json Write(float v) { return v; }
  static bool IsUnset(float) { return false; }
  static std::string Name() { return "float"; }
};

template <> struct FieldCodec<std::string> {
  static void Read(const nlohmann::json& j, std::string& v, LoadContext&) {
    if (!j.is_string()) detail::Expected("a text", j);
    v = j.get<std::string>();
  }
  static nlohmann::json Write(const std::string& v) { return v; }
  static bool IsUnset(const std::string& v) { return v.empty(); }
  static std::string Name() { return "text"; }
};

template <> struct FieldCodec<std::optional<std::string>> {
  static void Read(const nlohmann::json& j, std::optional<std::string>& v, LoadContext&) {
    if (j.is_null()) v.reset();
    else if (j.is_string()) v = j.get<std::string>();
    else detail::Expected("a text or null", j);
  }
  static nlohmann::json Write(const std::optional<std::string>& v) { return v ? nlohmann::json(*v) : nlohmann::json(); }
  static bool IsUnset(const std::optional<std::string>& v) { return !v; }
  static std::string Name() { return "text or none"; }
};

namespace detail {
template <int N> void ReadFloats(const nlohmann::json& j, float* out, const char* what, int minCount = N) {
  if (!j.is_array() || static_cast<int>(j.size()) < minCount || static_cast<int>(j.size()) > N) Expected(what, j);
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) Expected(what, j);
    out[i] = FitFloat(j[i]);
  }
}
}  // namespace detail

template <> struct FieldCodec<Vec2> {
  static void Read(const nlohmann::json& j, Vec2& v, LoadContext&) { detail::ReadFloats<2>(j, &v.x, "[x, y]"); }
  static nlohmann::json Write(const Vec2& v) { return {v.x, v.y}; }
  static bool IsUnset(const Vec2&) { return false; }
  static std::string Name() { return "vector2"; }
};

template <> struct FieldCodec<Vec3> {
  static void Read(const nlohmann::json& j, Vec3& v, LoadContext&) { detail::ReadFloats<3>(j, &v.x, "[x, y, z]"); }
  static nlohmann::json Write(const Vec3& v) { return {v.x, v.y, v.z}; }
  static bool IsUnset(const Vec3&) { return false; }
  static std::string Name() { return "vector3"; }
};

template <> struct FieldCodec<Quat> {
  static void Read(const nlohmann::json& j, Quat& v, LoadContext&) {
    Vec3 e;
    detail::ReadFloats<3>(j, &e.x, "Euler degrees [x, y, z]");
    v = FromEuler(e);
  }
  static nlohmann::json Write(const Quat& v) {
    const Vec3 e = ToEuler(v);
    return {e.x, e.y, e.z};
  }
  static bool IsUnset(const Quat&) { return false; }
  static std::string Name() { return "rotation"; }
};

template <> struct FieldCodec<Color> {
  static void Read(const nlohmann::json& j, Color& v, LoadContext&) {
    float c[4] = {1, 1, 1, 1};
    detail::ReadFloats<4>(j, c, "[r, g, b] or [r, g, b, a]", 3);
    v = {c[0], c[1], c[2], c[3]};
  }
  static nlohmann::json Write(const Color& v) { return {v.r, v.g, v.b, v.a}; }
  static bool IsUnset(const Color&) { return false; }
  static std::string Name() { return "colour"; }
};

template <> struct FieldCodec<LayerMask> {
  static void Read(const nlohmann::json& j, LayerMask& v, LoadContext&) {
    if (j.is_number_integer()) {
      // -1 reads as every layer, as a signed 32-bit mask would.
      v.bits = j.is_number_unsigned() || j.get<int64_t>() >= 0 ? FitWhole<uint32_t>(j, "a 32-bit mask")
                                                               : static_cast<uint32_t>(FitWhole<int32_t>(j, "a 32-bit mask"));
      return;
    }
    if (!j.is_array()) detail::Expected("a layer mask (bits, or a list of layers 0..31)", j);
    uint32_t bits = 0;
    for (const auto& layer : j) {
      if (!layer.is_number_integer() || (!layer.is_number_unsigned() && layer.get<int64_t>() < 0) ||
          layer.get<uint64_t>() > 31)
        detail::Expected("a list of layers 0..31", j);
      bits |= 1u << layer.get<uint64_t>();
    }
    v.bits = bits;
  }
  static nlohmann::json Write(const LayerMask& v) { return v.bits; }
  static bool IsUnset(const LayerMask& v) { return v.bits == 0; }
  static std::string Name() { return "layer mask"; }
};

// Enums read by name or number. A game enum opts in with:
//   template <> struct EnumNames<HidePlaceType> { static constexpr std::pair<const char*, int> values[] = {{"bed", 0}, {"chest", 1}}; };
template <class E> struct EnumNames;

template <class E> struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static void Read(const nlohmann::json& j, E& v, LoadContext&) {
    // A number must be one of the named values: nothing downstream expects any other.
    if (j.is_number_integer()) {
      const int number = FitWhole<int>(j, "an int");
      for (const auto& [name, value] : EnumNames<E>::values)
        if (number == value) {
          v = static_cast<E>(value);
          return;
        }
    }
    if (j.is_string())
      for (const auto& [name, value] : EnumNames<E>::values)
        if (j.get<std::string>() == name) {
          v = static_cast<E>(value);
          return;
        }
    detail::Expected(Name(), j);
  }
  static nlohmann::json Write(E v) {
    for (const auto& [name, value] : EnumNames<E>::values)
      if (value == static_cast<int>(v)) return name;
    return static_cast<int>(v);
  }
  static bool IsUnset(E) { return false; }
  static std::string Name() {
    std::string names = "one of";
    for (const auto& [name, value] : EnumNames<E>::values) names += std::string(" \"") + name + "\"";
    return names;
  }
};

template <class T> struct FieldCodec<Ref<T>> {
  static void Read(const nlohmann::json& j, Ref<T>& v, LoadContext& ctx) {
    if (j.is_null()) {
      v.Reset();
      return;
    }
    std::string typePart;
    GameObject* obj = detail::ResolveObject(j, ctx, &typePart);
    if constexpr (std::is_same_v<T, GameObject>) {
      if (!typePart.empty()) detail::Expected("a reference to an object (\"#id\")", j);
      v = Ref<T>(obj);
    } else if constexpr (std::is_same_v<T, Transform>) {
      if (!typePart.empty() && typePart != "Transform") detail::Expected("a reference to an object's transform", j);
      v = Ref<T>(detail::TransformOf(*obj));
    } else {
      v = Ref<T>(static_cast<T*>(detail::ResolveComponent(*obj, typePart, typeid(T))));
    }
  }
  static nlohmann::json Write(const Ref<T>& v) { return detail::RefText(v.get()); }
  static bool IsUnset(const Ref<T>& v) { return !v; }
  static std::string Name() { return "reference to " + detail::TypeNameOf(typeid(T)); }
};

template <class T> struct FieldCodec<std::vector<T>> {
  static void Read(const nlohmann::json& j, std::vector<T>& v, LoadContext& ctx) {
    if (!j.is_array()) detail::Expected("a list of " + FieldCodec<T>::Name(), j);
    std::vector<T> out(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      try {
        FieldCodec<T>::Read(j[i], out[i], ctx);
      } catch (const FieldError& e) {
        throw FieldError("element " + std::to_string(i) + ": " + e.what());
      }
    }
    v = std::move(out);
  }
  static nlohmann::json Write(const std::vector<T>& v) {
    nlohmann::json out = nlohmann::json::array();
    for (const auto& e : v) out.push_back(FieldCodec<T>::Write(e));
    return out;
  }
  static bool IsUnset(const std::vector<T>& v) { return v.empty(); }
  static std::string Name() { return "list of " + FieldCodec<T>::Name(); }
};

// Asset handles: std::shared_ptr<const T> where T derives from Asset and names its kind
// with `static constexpr const char* kAssetKind`.
template <class T> struct FieldCodec<std::shared_ptr<const T>, std::enable_if_t<std::is_base_of_v<Asset, T>>> {
  static void Read(const nlohmann::json& j, std::shared_ptr<const T>& v, LoadContext& ctx) {
    if (j.is_null()) {
      v.reset();
      return;
    }
    if (!j.is_string()) detail::Expected(Name(), j);
    auto asset = std::dynamic_pointer_cast<const T>(ctx.FindAsset(T::kAssetKind, j.get<std::string>()));
    if (!asset) throw FieldError(std::string("no ") + T::kAssetKind + " asset named \"" + j.get<std::string>() + "\"");
    v = std::move(asset);
  }
  static nlohmann::json Write(const std::shared_ptr<const T>& v) { return v ? nlohmann::json(v->name) : nlohmann::json(); }
  static bool IsUnset(const std::shared_ptr<const T>& v) { return !v; }
  static std::string Name() { return std::string("name of a ") + T::kAssetKind + " asset"; }
};

}  // namespace engine
