#pragma once
// What the registry knows of one component type: how to add it to an object, its fields, its operations
// by name and the statics it reports.

#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/registry/OperationArgument.h"
#include "engine/registry/ValueCodec.h"

namespace engine {

class Component;
class GameObject;

// A field (or property) of a component, as files, input scripts and dumps see it.
struct FieldInfo {
    std::string name;
    // Sets the field from a value of a file or an input script; false with `problem` set when the value
    // does not fit. Empty for read-only fields, which only appear in dumps.
    std::function<bool(Component&, const Json&, const ValueContext&, std::string& problem)> read;
    // The field's current value as a dump writes it.
    std::function<Json(const Component&, const ValueContext&)> write;
    // Event fields take operation bindings (an OperationTarget.h form, or a list of them) instead of
    // values; `bind` adds one listener that calls the given operation.
    std::function<void(Component&, OperationCall)> bind;
    bool isSaveKey = false;
    // The component cannot run without it: a scene that leaves it empty (null, an empty list, or a list
    // with a null in it) is refused at load and by the checker.
    bool required = false;
    // When set, the field is required only while this bool field of the component is true (a letter's
    // text, which only letters show).
    std::string requiredWhen;
    // Runtime state: kept by the component as it runs, so scene files and templates may not set it, but
    // input scripts may (to poke a running scene into a state).
    bool isState = false;
    // A file of the content folder. Loaders set these first: a model's nodes become objects that other
    // fields of the scene may reference.
    bool isAsset = false;
};

// An operation reached by name: scene bindings, scripted "call" events, delayed calls by name.
struct OperationInfo {
    std::string name;
    // The argument type it takes: the index of an OperationArgument alternative (0 for none).
    std::size_t argumentIndex = 0;
    std::function<void(Component&, const OperationArgument&)> call;
};

// A static field of a class, reported in dumps under "statics" as "Type.name".
struct StaticInfo {
    std::string name;
    std::function<Json(const ValueContext&)> write;
};

// Another component the object must carry for this one to run (found with GetComponent as it starts).
struct RequiredComponent {
    std::type_index type;
    std::function<bool(const GameObject&)> present;
};

struct TypeInfo {
    TypeInfo(std::string typeName, std::type_index cppType) : name(std::move(typeName)), type(cppType) {}

    std::string name;
    std::type_index type;
    std::function<Component&(GameObject&)> addTo;
    std::vector<FieldInfo> fields;  // in registration order: files set them, and dumps list them, so
    std::vector<OperationInfo> operations;
    std::vector<StaticInfo> statics;
    std::vector<RequiredComponent> requiredComponents;
    bool isBehaviour = false;  // takes "enabled" in files and dumps
    bool objectNameIsSaveKey = false;

    const FieldInfo* FindField(std::string_view fieldName) const;
    const OperationInfo* FindOperation(std::string_view operationName) const;
};

}  // namespace engine
