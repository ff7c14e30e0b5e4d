/*
 * Holds the place, key readers and lookups that the loading steps share. A step calls At to say
 * where it is, then reads keys through the readers, which end in Fail and throw a LevelError with
 * that place, so At has to come before the read it describes. LevelContext looks up objects and
 * assets in the state's own containers by reference, and so sees whatever has been declared up to
 * that moment.
 */
#include "engine/level/LoadState.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/level/LevelJson.h"

namespace engine::loading {

// With instance "cart1" set, "wheel" becomes "cart1/wheel" if the prefab has such an object;
// otherwise the id is looked up in the level as it stands. An unknown id gives null.
GameObject* LevelContext::FindObject(std::string_view id) {
  std::string key(id);
  if (instance_)
    if (auto it = instance_->local.find(key); it != instance_->local.end()) key = it->second;
  auto it = ids_.find(key);
  return it == ids_.end() ? nullptr : decls_[it->second].object;
}

std::shared_ptr<const Asset> LevelContext::FindAsset(std::string_view kind, std::string_view name) {
  auto it = assets_.find({std::string(kind), std::string(name)});
  return it == assets_.end() ? nullptr : it->second;
}

// ctx is the last member, so the containers it refers to are built before it and destroyed after
// it.
LoadState::LoadState(Scene& scene, const std::string& file, std::filesystem::path levelsDir)
    : scene(scene), levelsDir(std::move(levelsDir)), ctx(ids, decls, assets) {
  place.file = file;
}

// Never returns, so callers go on to use the value they tested without an else.
void LoadState::Fail(const std::string& problem) const { throw LevelError(FormatFault(place, problem)); }

// Replaces all but the file: an omitted type or field is cleared, not kept from the previous
// place.
void LoadState::At(std::string where, std::string type, std::string field) {
  place.where = std::move(where);
  place.type = std::move(type);
  place.field = std::move(field);
}

void LoadState::CheckKeys(const Json& j, const std::vector<std::string>& allowed, const char* what) const {
  for (auto& [key, value] : j.items())
    if (std::find(allowed.begin(), allowed.end(), key) == allowed.end())
      Fail("unknown " + std::string(what) + " key \"" + key + "\" (expected " + Join(allowed) + ")");
}

// An optional key that is absent and one written as "" both give an empty text. A caller that must
// tell them apart asks Member first, as Make does for "tag".
std::string LoadState::Text(const Json& j, const char* key, bool required) const {
  const Json* v = Member(j, key);
  if (!v) {
    if (required) Fail("needs \"" + std::string(key) + "\"");
    return {};
  }
  if (!v->is_string()) Fail("\"" + std::string(key) + "\" must be a text, got " + Quote(*v));
  return v->get<std::string>();
}

bool LoadState::Flag(const Json& j, const char* key, bool fallback) const {
  const Json* v = Member(j, key);
  if (!v) return fallback;
  if (!v->is_boolean()) Fail("\"" + std::string(key) + "\" must be true or false, got " + Quote(*v));
  return v->get<bool>();
}

// The empty list is static because a reference to it is returned.
const Json& LoadState::List(const Json& doc, const char* key) const {
  static const Json empty = Json::array();
  const Json* v = Member(doc, key);
  if (!v) return empty;
  if (!v->is_array()) Fail("\"" + std::string(key) + "\" must be a list, got " + Quote(*v));
  return *v;
}

// Ids name objects in references ("#id", "#id.Type") and in console commands, and the
// loader builds "instance/child" for prefab objects: none of those characters fit.
void LoadState::CheckId(const std::string& id) const {
  if (id.empty()) Fail("an id cannot be empty");
  if (id[0] == '@') Fail("id \"" + id + "\" cannot start with '@' (kept for objects made in code)");
  // Unsigned, so that bytes of UTF-8 letters, 0x80 and up, do not turn negative and count as
  // control characters.
  for (unsigned char c : id)
    if (c == '.' || c == '#' || c == '/' || c <= ' ' || c == 0x7f)
      Fail("id \"" + id + "\" cannot contain '.', '#', '/', spaces or control characters");
}

// A key written as null is still found, so "active": null is a fault in Flag and does not fall
// back.
const Json* Member(const Json& j, const char* key) {
  auto it = j.find(key);
  return it == j.end() ? nullptr : &*it;
}

std::string Join(const std::vector<std::string>& words) {
  std::string out;
  for (const auto& w : words) out += (out.empty() ? "" : ", ") + w;
  return out;
}

std::string ObjectWhere(const std::string& id) { return "object \"" + id + "\""; }

}  // namespace engine::loading
