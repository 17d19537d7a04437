/*
 * Collects the live state of a scene into one JSON value and turns such a value into indented
 * text. DumpState visits the objects that are not destroyed and reads their components through the
 * registry's field writers, then adds the times, the store, the log and the registered statics.
 * DumpText needs only the finished JSON; its recursive writer picks a layout for each value by its
 * kind.
 */
#include "engine/content/StateDump.h"

#include <algorithm>
#include <map>
#include <string>

#include "engine/content/EventBindings.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/scene/DebugLog.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/store/Store.h"

namespace engine {
namespace {

Json DumpComponents(const GameObject& object, const ValueContext& context) {
    Json components = Json::object();
    std::map<std::string, int> seen;
    for (const auto& component : object.components()) {
        const TypeInfo* type = context.registry().Find(*component);
        if (!type) continue;
        // The postfix ++ gives the count before this component: 0 for the first of its type, which
        // keeps the plain name, and 1 for the second.
        const int index = seen[type->name]++;
        Json fields = Json::object();
        if (type->isBehaviour) fields["enabled"] = static_cast<const Behaviour&>(*component).isEnabled();
        for (const FieldInfo& field : type->fields) {
            if (field.write) {
                fields[field.name] = field.write(*component, context);
            } else if (field.bind) {
                // Without the bindings system the field becomes an empty list instead of going
                // missing, so a type shows the same fields either way.
                const EventBindings* bindings = object.scene().FindSystem<EventBindings>();
                fields[field.name] = bindings ? Json(bindings->Of(*component, field.name)) : Json::array();
            }
        }
        components[index == 0 ? type->name : type->name + "[" + std::to_string(index) + "]"] =
            std::move(fields);
    }
    return components;
}

Json DumpObject(const GameObject& object, const ValueContext& context) {
    const Transform& transform = object.transform();
    return Json{{"path", ValueContext::PathOf(object)},
                {"name", object.name},
                {"tag", object.tag},
                {"activeSelf", object.activeSelf()},
                {"activeInHierarchy", object.activeInHierarchy()},
                {"position", ValueCodec<Vec3>::Write(transform.position(), context)},
                {"rotation", ValueCodec<Quat>::Write(transform.rotation(), context)},
                {"euler", ValueCodec<Vec3>::Write(transform.eulerAngles(), context)},
                {"components", DumpComponents(object, context)}};
}

Json DumpStore() {
    Json store = Json::object();
    for (const KeyValueStore::Entry& entry : Store::Backend().Entries()) {
        const bool isInt = entry.kind == KeyValueStore::Kind::Int;
        // The kind is written beside the value so that a reader need not guess from the number how
        // it is stored.
        store[entry.key] = Json{{"type", isInt ? "int" : "float"},
                                {"value", isInt ? Json(entry.intValue) : FloatToJson(entry.floatValue)}};
    }
    return store;
}

// An empty list counts as plain too, as none_of is true when there are no elements.
bool IsPlainList(const Json& value) {
    return value.is_array() && std::none_of(value.begin(), value.end(), [](const Json& element) {
               return element.is_array() || element.is_object();
           });
}

// Appends `value` at the current position: the caller has already written the indent and key, and
// no newline follows the value.
void WriteText(const Json& value, int depth, std::string& out) {
    // Two spaces a level: at depth 1 the elements are indented by 4 and the closing bracket by 2.
    const std::string indent(static_cast<std::size_t>(depth + 1) * 2, ' ');
    const std::string closingIndent(static_cast<std::size_t>(depth) * 2, ' ');
    if (value.is_object() && !value.empty()) {
        out += "{\n";
        bool first = true;
        for (const auto& [key, element] : value.items()) {
            // Dumping the key as a JSON string adds the quotes and escapes special characters in
            // it.
            out += (first ? "" : ",\n") + indent + Json(key).dump() + ": ";
            WriteText(element, depth + 1, out);
            first = false;
        }
        out += "\n" + closingIndent + "}";
    } else if (value.is_array() && !value.empty() && !IsPlainList(value)) {
        out += "[\n";
        for (std::size_t i = 0; i < value.size(); ++i) {
            out += (i ? ",\n" : "") + indent;
            WriteText(value[i], depth + 1, out);
        }
        out += "\n" + closingIndent + "]";
    } else if (value.is_array()) {
        out += "[";
        // Nested lists were taken by the branch above, so the elements here are plain and the list
        // stays on one line, as in [1, 2, 3]. An empty list gives [].
        for (std::size_t i = 0; i < value.size(); ++i) out += (i ? ", " : "") + value[i].dump();
        out += "]";
    } else {
        // Plain values end here, and so does an empty object, which is written as {}.
        out += value.dump();
    }
}

}  // namespace

std::string DumpText(const Json& dump) {
    std::string text;
    WriteText(dump, 0, text);
    return text + "\n";
}

Json DumpState(const Scene& scene, const TypeRegistry& registry, const Json& sceneLabel,
               std::uint64_t frames) {
    const ValueContext context(registry, &scene);
    Json objects = Json::array();
    for (const auto& object : scene.objects()) {
        // Destroyed objects can still be in the scene's list, so they are filtered out here.
        if (!object->destroyed()) objects.push_back(DumpObject(*object, context));
    }
    Json statics = Json::object();
    for (const auto& type : registry.types()) {
        for (const StaticInfo& field : type->statics) statics[field.name] = field.write(context);
    }
    return Json{{"scene", sceneLabel},
                {"frames", frames},
                {"time", FloatToJson(Time::time())},
                {"sceneTime", FloatToJson(Time::timeSinceLevelLoad())},
                {"objects", std::move(objects)},
                {"store", DumpStore()},
                {"log", DebugLogLines()},
                {"statics", std::move(statics)}};
}

}  // namespace engine
