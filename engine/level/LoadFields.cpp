// Component fields: their types and names checked where a definition is read, so that a
// prefab nobody places is checked as well; their values set once every object exists, so
// that references resolve in any order.
#include <string>
#include <vector>

#include "engine/level/LevelJson.h"
#include "engine/level/LoadSteps.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine::loading {

// Checks key names and the value of "enabled" only; other values are checked when SetFields reads
// them. SetFields uses FindField's result without a null check, so it depends on this having
// passed for the definition.
void CheckComponentShapes(LoadState& load, const Json& def) {
  const Json* list = Member(def, "components");
  if (!list) return;
  if (!list->is_array()) load.Fail("\"components\" must be a list, got " + Quote(*list));
  // A copy, because At changes the place that this text comes from.
  const std::string where = load.place.where;
  for (const Json& c : *list) {
    // Drops the previous component's type and field, so a fault in this entry is not blamed on
    // them.
    load.At(where);
    if (!c.is_object()) load.Fail("a component is {\"type\": ..., fields...}, got " + Quote(c));
    const std::string typeName = load.Text(c, "type", true);
    load.At(where, typeName);
    const TypeInfo* type = TypeRegistry::Get().Find(typeName);
    if (!type) load.Fail("unknown component type");
    if (!type->create) load.Fail("cannot be added in a level");
    for (auto& [key, value] : c.items()) {
      if (key == "type") continue;
      load.At(where, typeName, key);
      if (key == "enabled") {
        if (!value.is_boolean()) load.Fail("expected true or false, got " + Quote(value));
        continue;
      }
      if (!type->FindField(key)) {
        std::vector<std::string> names;
        for (const FieldInfo* f : type->AllFields()) names.push_back(f->name);
        load.Fail("unknown field (" + typeName + " has " + (names.empty() ? "no fields" : Join(names)) + ")");
      }
    }
  }
  // Back to the object alone, so that later faults do not name the last component.
  load.At(where);
}

void SetFields(LoadState& load) {
  for (Decl& d : load.decls) {
    // Set for each declaration before its fields, since the readers receive it through ctx.
    load.ctx.SetInstance(d.instance);
    for (auto& [component, def] : d.components) {
      const TypeInfo* type = TypeRegistry::Get().Of(*component);
      for (auto& [key, value] : def->items()) {
        // These keys passed the shape check without a field lookup, so FindField may give null for
        // them.
        if (key == "type" || key == "enabled") continue;
        load.At(d.where, type->name, key);
        type->FindField(key)->read(*component, value, load.ctx);
      }
    }
  }
  // Cleared so that later steps do not run with the last declaration's instance.
  load.ctx.SetInstance(nullptr);
}

}  // namespace engine::loading
