#pragma once
// Declares the fields, operations and statics of one registered component type. Returned by
// TypeRegistry::Add<T>(); each call adds one entry and returns the builder for the next:
//
//   registry.Add<Door>("Door")
//       .Field("speed", &Door::speed)                        // any type ValueCodec.h lists
//       .Enum("state", &Door::state, {{"Closed", Door::State::Closed}, {"Open", Door::State::Open}})
//       .Property("volume", &Door::volume, &Door::SetVolume)  // read and set through methods
//       .State("swingTimer", &Door::swingTimer)               // dumped, set by input scripts only
//       .ReadOnly("isOpen", &Door::isOpen)                    // dumped, never set
//       .Asset("creak", &Door::creakPath, &Door::LoadCreak)  // a file inside the content folder
//       .Event("onOpened", [](Door& d, OperationCall call) { d.onOpened.AddListener(...call...); })
//       .Operation("Open", &Door::Open)                       // void(), or void(bool|int|float|string)
//       .Static("doorsOpened", &Door::doorsOpened)            // dumped under "statics"
//       .Field("hinge", &Door::hinge).Required()              // a scene must set it
//       .Field("lock", &Door::lock).RequiredWhen("locked")   // ... while the bool field "locked" is true
//       .RequireComponent<Rigidbody>()                        // the object must also carry one
//       .SaveKeyField("saveId");                              // its value is a key of the save store
//
// Fields and operations of base classes are registered the same way (&Base::member).
//
// Configuration is a Field (or Enum, Property, Asset): what a scene file or template gives the component.
// What the component works out as it runs is State when a test or a designer may still want to poke it
// through an input script's "set" (a velocity, a timer, a flag), and ReadOnly when it is derived and
// setting it would make no sense (whether a sound is playing, the path status). A scene file that sets
// either is refused: "field is runtime state" for State, "is read-only" for ReadOnly.

#include <cassert>
#include <concepts>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/registry/AssetFile.h"
#include "engine/registry/TypeInfo.h"

namespace engine {

// An asset path of a scene file resolved inside the content folder; nullopt with `problem` set when the
// path leaves it.
std::optional<AssetFile> ResolveAssetFile(const std::string& relative, std::string& problem);

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class C, class M>
    requires std::derived_from<T, C> && SceneValue<M> TypeBuilder& Field(std::string name, M C::*member) {
        return Add(
            std::move(name),
            [member](Component& c, const Json& value, const ValueContext& context, std::string& problem) {
                return ValueCodec<M>::Read(value, Self(c).*member, context, problem);
            },
            [member](const Component& c, const ValueContext& context) {
                return Json(ValueCodec<M>::Write(Self(c).*member, context));
            });
    }

    // A member the component keeps up as it runs: read and dumped like a field, set by input scripts, and
    // refused in scene files and templates.
    template <class C, class M>
    requires std::derived_from<T, C> && SceneValue<M> TypeBuilder& State(std::string name, M C::*member) {
        Field(std::move(name), member);
        info_.fields.back().isState = true;
        return *this;
    }

    // An enum written by the name of its value, or by its number, in files; by name in dumps.
    template <class C, class E>
    requires std::derived_from<T, C> && std::is_enum_v<E> TypeBuilder& Enum(
        std::string name, E C::*member, std::initializer_list<std::pair<std::string_view, E>> values) {
        std::vector<std::pair<std::string, E>> table(values.begin(), values.end());
        return Add(
            std::move(name),
            [member, table](Component& c, const Json& value, const ValueContext&, std::string& problem) {
                for (const auto& [valueName, enumValue] : table) {
                    const bool byName = value.is_string() && value.get_ref<const std::string&>() == valueName;
                    const bool byNumber = value.is_number_integer() &&
                                          value.get<long long>() == static_cast<long long>(enumValue);
                    if (byName || byNumber) {
                        Self(c).*member = enumValue;
                        return true;
                    }
                }
                problem = "expected one of ";
                for (const auto& entry : table) {
                    problem += (&entry == &table.front() ? "\"" : ", \"") + entry.first + "\"";
                }
                return false;
            },
            [member, table](const Component& c, const ValueContext&) {
                for (const auto& [valueName, enumValue] : table) {
                    if (Self(c).*member == enumValue) return Json(valueName);
                }
                return Json(static_cast<long long>(Self(c).*member));
            });
    }

    // A value read through `getter(const T&)` and set through `setter(T&, value)` (member functions or
    // callables), for fields whose setter does more than store (clamping, raising events). A setter that
    // returns a std::string refuses the value with that problem ("" when it took it).
    template <class Getter, class Setter>
    TypeBuilder& Property(std::string name, Getter getter, Setter setter) {
        using V = std::remove_cvref_t<std::invoke_result_t<Getter, const T&>>;
        static_assert(SceneValue<V>, "the property's type has no ValueCodec");
        return Add(
            std::move(name),
            [setter](Component& c, const Json& value, const ValueContext& context, std::string& problem) {
                V read{};
                if (!ValueCodec<V>::Read(value, read, context, problem)) return false;
                if constexpr (std::is_same_v<std::invoke_result_t<Setter, T&, V>, std::string>) {
                    problem = std::invoke(setter, Self(c), std::move(read));
                    return problem.empty();
                } else {
                    std::invoke(setter, Self(c), std::move(read));
                    return true;
                }
            },
            [getter](const Component& c, const ValueContext& context) {
                return Json(ValueCodec<V>::Write(std::invoke(getter, Self(c)), context));
            });
    }

    // A value shown in dumps only (playing state, visibility); a scene file that sets it is an error.
    template <class Getter>
    TypeBuilder& ReadOnly(std::string name, Getter getter) {
        using V = std::remove_cvref_t<std::invoke_result_t<Getter, const T&>>;
        static_assert(SceneValue<V>, "the property's type has no ValueCodec");
        return Add(std::move(name), nullptr, [getter](const Component& c, const ValueContext& context) {
            return Json(ValueCodec<V>::Write(std::invoke(getter, Self(c)), context));
        });
    }

    // A file inside the content folder, given as a relative path. The loader resolves it (refusing paths
    // that leave the folder) and calls `load(T&, const AssetFile&)`, which returns a problem ("" when
    // loaded); `getter(const T&)` gives the relative path back for dumps ("" for none).
    template <class Getter, class Loader>
    TypeBuilder& Asset(std::string name, Getter getter, Loader load) {
        FieldInfo& field = AddField(std::move(name));
        field.isAsset = true;
        field.read = [load](Component& c, const Json& value, const ValueContext&, std::string& problem) {
            if (value.is_null() || (value.is_string() && value.get_ref<const std::string&>().empty())) {
                problem = "";
                return true;
            }
            if (!value.is_string()) {
                problem = "expected a path inside the content folder";
                return false;
            }
            std::optional<AssetFile> file = ResolveAssetFile(value.get_ref<const std::string&>(), problem);
            if (!file) return false;
            problem = std::invoke(load, Self(c), *file);
            return problem.empty();
        };
        field.write = [getter](const Component& c, const ValueContext&) {
            std::string path = std::invoke(getter, Self(c));
            return path.empty() ? Json(nullptr) : Json(std::move(path));
        };
        return *this;
    }

    // An event that scene files bind to operations: "onClick": "Pause Menu#PauseMenu.Resume" (or a list;
    // OperationTarget.h gives every form, such as "Pause Menu.SetActive(false)").
    // `bind(T&, OperationCall)` adds one listener that forwards the event's value to the call.
    template <class Binder>
    TypeBuilder& Event(std::string name, Binder bind) {
        FieldInfo& field = AddField(std::move(name));
        field.bind = [bind](Component& c, OperationCall call) {
            std::invoke(bind, Self(c), std::move(call));
        };
        return *this;
    }

    template <class C>
    requires std::derived_from<T, C> TypeBuilder& Operation(std::string name, void (C::*method)()) {
        info_.operations.push_back(
            {std::move(name), 0, [method](Component& c, const OperationArgument&) { (Self(c).*method)(); }});
        return *this;
    }

    template <class C, class A>
    requires std::derived_from<T, C> TypeBuilder& Operation(std::string name, void (C::*method)(A)) {
        using Argument = std::remove_cvref_t<A>;
        constexpr std::size_t index = ArgumentIndex<Argument>();
        info_.operations.push_back(
            {std::move(name), index, [method](Component& c, const OperationArgument& a) {
                 if (const auto* value = std::get_if<Argument>(&a)) {
                     (Self(c).*method)(*value);
                 } else {
                     (Self(c).*method)(Argument{});
                 }
             }});
        return *this;
    }

    template <class S>
    requires SceneValue<S> TypeBuilder& Static(std::string name, S* field) {
        info_.statics.push_back({info_.name + "." + name, [field](const ValueContext& context) {
                                     return Json(ValueCodec<S>::Write(*field, context));
                                 }});
        return *this;
    }

    // The field registered just before must be set by every scene: the component dereferences it
    // without a test, so a scene that leaves it empty would crash once it runs.
    TypeBuilder& Required() {
        assert(!info_.fields.empty() && "Required follows the field it marks");
        info_.fields.back().required = true;
        return *this;
    }

    // As Required, for a field the component dereferences only while its bool field `flag` (registered
    // before this call) is true.
    TypeBuilder& RequiredWhen(std::string flag) {
        assert(info_.FindField(flag) && "RequiredWhen names a field registered before it");
        Required();
        info_.fields.back().requiredWhen = std::move(flag);
        return *this;
    }

    // The object must also carry a C, which the component finds for itself and dereferences.
    template <class C>
    requires std::derived_from<C, Component> TypeBuilder& RequireComponent() {
        info_.requiredComponents.push_back(
            {typeid(C), [](const GameObject& object) { return object.GetComponent<C>() != nullptr; }});
        return *this;
    }

    // The named field (registered before this call) holds a key of the save store.
    TypeBuilder& SaveKeyField(std::string_view fieldName) {
        for (FieldInfo& field : info_.fields) {
            if (field.name == fieldName) field.isSaveKey = true;
        }
        assert(info_.FindField(fieldName) && "SaveKeyField names a field registered before it");
        return *this;
    }

    // The name of an object carrying this component is a key of the save store.
    TypeBuilder& SaveKeyObjectName() {
        info_.objectNameIsSaveKey = true;
        return *this;
    }

private:
    static T& Self(Component& c) { return static_cast<T&>(c); }
    static const T& Self(const Component& c) { return static_cast<const T&>(c); }

    template <class A>
    static constexpr std::size_t ArgumentIndex() {
        if constexpr (std::is_same_v<A, bool>)
            return 1;
        else if constexpr (std::is_same_v<A, int>)
            return 2;
        else if constexpr (std::is_same_v<A, float>)
            return 3;
        else if constexpr (std::is_same_v<A, std::string>)
            return 4;
        else
            static_assert(std::is_same_v<A, bool>,
                          "operations take nothing, a bool, an int, a float or a string");
    }

    FieldInfo& AddField(std::string name) {
        assert(!info_.FindField(name) && "each field registers once");
        FieldInfo& field = info_.fields.emplace_back();
        field.name = std::move(name);
        return field;
    }

    template <class Read, class Write>
    TypeBuilder& Add(std::string name, Read read, Write write) {
        FieldInfo& field = AddField(std::move(name));
        if constexpr (!std::is_null_pointer_v<Read>) field.read = std::move(read);
        field.write = std::move(write);
        return *this;
    }

    TypeInfo& info_;
};

}  // namespace engine
