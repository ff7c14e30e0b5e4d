// Overrides: a prefab instance's "Type.field" values on its root and "child/Type.field"
// values on one of its objects, set after the prefab's own fields.
#include <string>

#include "engine/level/LoadSteps.h"
#include "engine/reflect/TypeRegistry.h"

namespace engine::loading {

// Each value is read with the context set to its instance, so an id inside it is looked up among
// that prefab's own ids before the level's.
void ApplyOverrides(LoadState& load) {
  for (const auto& instance : load.instances) {
    const Json* overrides = Member(*instance->def, "overrides");
    if (!overrides) continue;
    load.ctx.SetInstance(instance.get());
    for (auto& [key, value] : overrides->items()) {
      load.At(ObjectWhere(instance->id), "", "overrides");
      const size_t slash = key.find('/');
      const std::string child = slash == std::string::npos ? "" : key.substr(0, slash);
      const std::string path = slash == std::string::npos ? key : key.substr(slash + 1);
      const size_t dot = path.find('.');
      // "lamp/Light.color" splits into child "lamp", type "Light" and field "color". "Light",
      // ".color" and "Light." are all refused here.
      if (dot == std::string::npos || dot == 0 || dot + 1 == path.size())
        load.Fail("\"" + key + "\" is not \"Type.field\" or \"child/Type.field\"");
      std::string target = instance->id;
      if (!child.empty()) {
        // The map also holds the prefab root's own id when it has one, so the root can be named
        // that way as well as by leaving the child out.
        auto it = instance->local.find(child);
        if (it == instance->local.end())
          load.Fail("prefab \"" + instance->prefab->name + "\" has no object \"" + child + "\"");
        target = it->second;
      }
      // at() finds every target, because PlaceInstance declares all the ids it puts in the map
      // before it stores the instance.
      const Decl& d = load.decls[load.ids.at(target)];
      const std::string typeName = path.substr(0, dot);
      const std::string fieldName = path.substr(dot + 1);
      load.At(d.where, typeName, fieldName);
      const TypeInfo* type = TypeRegistry::Get().Find(typeName);
      if (!type) load.Fail("unknown component type");
      Component* component = nullptr;
      // The first match in file order is taken. The field is then looked up on the component's
      // actual type, which need not be the type named in the key.
      for (auto& [c, def] : d.components)
        if (type->isInstance(*c)) {
          component = c;
          break;
        }
      if (!component) load.Fail("the object has no " + typeName + " to override");
      const FieldInfo* field = TypeRegistry::Get().Of(*component)->FindField(fieldName);
      if (!field) load.Fail("unknown field");
      field->read(*component, value, load.ctx);
    }
  }
  // Later lookups must not resolve against the last instance's ids.
  load.ctx.SetInstance(nullptr);
}

}  // namespace engine::loading
