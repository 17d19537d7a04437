#include "engine/render/Animator.h"

#include <cstdint>
#include <cstdio>
#include <unordered_map>

#include "engine/registry/TypeRegistry.h"

namespace engine {
namespace {

// The names behind the ids handed out, so that dumps can show parameters by name.
std::unordered_map<int, std::string>& KnownNames() {
    static std::unordered_map<int, std::string> names;
    return names;
}

}  // namespace

int Animator::StringToHash(std::string_view name) {
    // 32-bit FNV-1a: fixed constants, so ids are the same in every run and build.
    std::uint32_t hash = 2166136261u;
    for (char c : name) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    const int id = static_cast<int>(hash);
    KnownNames().try_emplace(id, name);
    return id;
}

void Animator::SetBool(int id, bool value) {
    for (Parameter& parameter : parameters_) {
        if (parameter.id == id) {
            parameter.value = value;
            return;
        }
    }
    parameters_.push_back({id, value});
}

bool Animator::GetBool(int id) const {
    for (const Parameter& parameter : parameters_) {
        if (parameter.id == id) return parameter.value;
    }
    return false;
}

std::map<std::string, bool> Animator::boolParameters() const {
    std::map<std::string, bool> byName;
    for (const Parameter& parameter : parameters_) {
        const auto known = KnownNames().find(parameter.id);
        if (known != KnownNames().end()) {
            byName.emplace(known->second, parameter.value);
        } else {
            // An id set without its name: shown as "#<id>". Built with a format, not string concatenation,
            // which g++ 12 wrongly flags at -O3.
            char unnamed[16];
            std::snprintf(unnamed, sizeof unnamed, "#%d", parameter.id);
            byName.emplace(unnamed, parameter.value);
        }
    }
    return byName;
}

void Animator::SetBoolParameters(const std::map<std::string, bool>& parameters) {
    for (const auto& [name, value] : parameters) SetBool(name, value);
}

void RegisterAnimator(TypeRegistry& registry) {
    registry.Add<Animator>("Animator")
        .Field("speed", &Animator::speed)
        .Property("parameters", &Animator::boolParameters, &Animator::SetBoolParameters);
}

}  // namespace engine
