#pragma once
// How each field type is read from a scene file and written to a dump (JSON both ways).
//
//   bool, int, float, std::string     JSON booleans, integers, numbers, strings
//   Vec2, Vec3, Vec4                  [x, y] / [x, y, z] / [x, y, z, w]
//   Quat                              Euler degrees [x, y, z] in files (or [x, y, z, w]); [x, y, z, w] in
//   dumps Color                             [r, g, b] or [r, g, b, a], each 0 to 1 AnimationCurve [{"time":
//   t, "value": v, "interpolation": "linear"|"smooth"}, ...] Ref<GameObject>, Ref<Transform> "Path/To/Object"
//   or null Ref<AnyComponent>                 "Path/To/Object#Type", or "Path/To/Object" for its first
//   component of
//                                     the field's type, or null
//   std::vector<V>                    a JSON array of V
//   std::map<std::string, V>          a JSON object of V by name (dumps write it sorted by name)
//
// Read() returns false and sets `problem` (what was expected, without file or field: the loader adds
// those) when the value does not fit. Floats are written through their shortest exact decimal form so
// that dumps are short and byte-for-byte reproducible.

#include <cmath>
#include <concepts>
#include <map>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Math.h"
#include "engine/registry/ValueContext.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace engine {

// Keys keep their order: scene files are read, and dumps written, in a stable, readable order.
using Json = nlohmann::ordered_json;

// The shortest decimal that reads back as `value`; -0 written as 0 and non-finite values as null.
Json FloatToJson(float value);
bool ReadFloat(const Json& value, float& out, std::string& problem);
// Numbers in a fixed-length array ("expected [x, y, z]" style problems).
bool ReadFloats(const Json& value, float* out, int count, std::string_view expected, std::string& problem);
Json FloatsToJson(const float* values, int count);

template <class V>
struct ValueCodec;

template <>
struct ValueCodec<bool> {
    static bool Read(const Json& value, bool& out, const ValueContext&, std::string& problem);
    static Json Write(bool value, const ValueContext&) { return value; }
};

template <>
struct ValueCodec<int> {
    static bool Read(const Json& value, int& out, const ValueContext&, std::string& problem);
    static Json Write(int value, const ValueContext&) { return value; }
};

template <>
struct ValueCodec<float> {
    static bool Read(const Json& value, float& out, const ValueContext&, std::string& problem) {
        return ReadFloat(value, out, problem);
    }
    static Json Write(float value, const ValueContext&) { return FloatToJson(value); }
};

template <>
struct ValueCodec<std::string> {
    static bool Read(const Json& value, std::string& out, const ValueContext&, std::string& problem);
    static Json Write(const std::string& value, const ValueContext&) { return value; }
};

template <glm::length_t N>
struct ValueCodec<glm::vec<N, float, glm::defaultp>> {
    using Vector = glm::vec<N, float, glm::defaultp>;
    static bool Read(const Json& value, Vector& out, const ValueContext&, std::string& problem) {
        static constexpr const char* kExpected[] = {"", "", "[x, y]", "[x, y, z]", "[x, y, z, w]"};
        return ReadFloats(value, &out[0], N, kExpected[N], problem);
    }
    static Json Write(const Vector& value, const ValueContext&) { return FloatsToJson(&value[0], N); }
};

template <>
struct ValueCodec<Quat> {
    static bool Read(const Json& value, Quat& out, const ValueContext&, std::string& problem);
    static Json Write(const Quat& value, const ValueContext&);
};

template <>
struct ValueCodec<Color> {
    static bool Read(const Json& value, Color& out, const ValueContext&, std::string& problem);
    static Json Write(const Color& value, const ValueContext&);
};

template <>
struct ValueCodec<AnimationCurve> {
    static bool Read(const Json& value, AnimationCurve& out, const ValueContext&, std::string& problem);
    static Json Write(const AnimationCurve& value, const ValueContext&);
};

// The referenced type must be complete where the field registers: include its header there.
template <class X>
struct ValueCodec<Ref<X>> {
    static_assert(std::is_same_v<X, GameObject> || std::is_base_of_v<Component, X>,
                  "references name objects, transforms or components");

    static bool Read(const Json& value, Ref<X>& out, const ValueContext& context, std::string& problem) {
        if (value.is_null()) {
            out = nullptr;
            return true;
        }
        if (!value.is_string()) {
            problem = "expected a reference (a path string or null)";
            return false;
        }
        X* target = Resolve(value.get_ref<const std::string&>(), context, problem);
        out = target;
        return target != nullptr;
    }

    static Json Write(const Ref<X>& value, const ValueContext& context) {
        X* target = value.get();
        if (!target) return nullptr;
        if constexpr (std::is_same_v<X, GameObject>) {
            return ValueContext::PathOf(*target);
        } else if constexpr (std::is_same_v<X, Transform>) {
            return ValueContext::PathOf(target->gameObject());
        } else {
            return context.ReferenceTo(*target);
        }
    }

private:
    static X* Resolve(const std::string& text, const ValueContext& context, std::string& problem) {
        const bool namesComponent = text.find('#') != std::string::npos;
        if constexpr (std::is_same_v<X, GameObject> || std::is_same_v<X, Transform>) {
            if (namesComponent) {
                problem = "expected an object path, not a component: \"" + text + "\"";
                return nullptr;
            }
            GameObject* object = context.FindObject(text, problem);
            if (!object) return nullptr;
            if constexpr (std::is_same_v<X, GameObject>) {
                return object;
            } else {
                return &object->transform();
            }
        } else {
            static_assert(std::is_base_of_v<Component, X>,
                          "references name objects, transforms or components");
            if (namesComponent) {
                Component* component = context.FindComponent(text, problem);
                if (!component) return nullptr;
                auto* typed = dynamic_cast<X*>(component);
                if (!typed) problem = "\"" + text + "\" is not a " + context.TypeName(typeid(X));
                return typed;
            }
            GameObject* object = context.FindObject(text, problem);
            if (!object) return nullptr;
            X* found = object->GetComponent<X>();
            if (!found) problem = "object \"" + text + "\" has no " + context.TypeName(typeid(X));
            return found;
        }
    }
};

template <class V>
struct ValueCodec<std::vector<V>> {
    static bool Read(const Json& value, std::vector<V>& out, const ValueContext& context,
                     std::string& problem) {
        if (!value.is_array()) {
            problem = "expected a list";
            return false;
        }
        std::vector<V> read(value.size());
        for (std::size_t i = 0; i < value.size(); ++i) {
            V element{};
            if (!ValueCodec<V>::Read(value[i], element, context, problem)) {
                // Appended rather than prepended with operator+: GCC 12 at -O3 warns falsely (-Wrestrict)
                // about the insert at the front that "literal" + string compiles to.
                problem = std::string("[").append(std::to_string(i)).append("]: ").append(problem);
                return false;
            }
            read[i] = std::move(element);
        }
        out = std::move(read);
        return true;
    }
    static Json Write(const std::vector<V>& value, const ValueContext& context) {
        Json list = Json::array();
        for (const V& element : value) list.push_back(ValueCodec<V>::Write(element, context));
        return list;
    }
};

template <class V>
struct ValueCodec<std::map<std::string, V>> {
    static bool Read(const Json& value, std::map<std::string, V>& out, const ValueContext& context,
                     std::string& problem) {
        if (!value.is_object()) {
            problem = "expected {\"name\": value, ...}";
            return false;
        }
        std::map<std::string, V> read;
        for (const auto& [name, element] : value.items()) {
            if (!ValueCodec<V>::Read(element, read[name], context, problem)) {
                problem = name + ": " + problem;
                return false;
            }
        }
        out = std::move(read);
        return true;
    }
    static Json Write(const std::map<std::string, V>& value, const ValueContext& context) {
        Json object = Json::object();
        for (const auto& [name, element] : value) object[name] = ValueCodec<V>::Write(element, context);
        return object;
    }
};

// True for the types above, so that a field of any other type fails to compile at its registration.
template <class V>
concept SceneValue = requires(const Json& json, V& value, const ValueContext& context, std::string& problem) {
    { ValueCodec<V>::Read(json, value, context, problem) } -> std::same_as<bool>;
    { ValueCodec<V>::Write(value, context) } -> std::convertible_to<Json>;
};

}  // namespace engine
