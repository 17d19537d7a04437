#include "engine/render/Animator.h"

#include <cstdint>

namespace engine {

int Animator::StringToHash(std::string_view name) {
    // 32-bit FNV-1a: fixed constants, so ids are the same in every run and build.
    std::uint32_t hash = 2166136261u;
    for (char c : name) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return static_cast<int>(hash);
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

}  // namespace engine
