#pragma once
// The state of an animation controller: boolean parameters by name or by hashed id, and the playback
// speed. The renderer's animation reads them; nothing else is animated here.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/Behaviour.h"

namespace engine {

class TypeRegistry;

class Animator : public Behaviour {
public:
    float speed = 1.0f;

    // A stable id of a parameter name (the same in every run and on every platform). The name is
    // remembered, so that parameters set by id are shown by name.
    static int StringToHash(std::string_view name);

    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    void SetBool(int id, bool value);
    // False for a parameter never set.
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    bool GetBool(int id) const;

    // Every parameter set so far by name, sorted (one whose name was never hashed here as "#id"), for
    // dumps; setting it sets each listed parameter.
    std::map<std::string, bool> boolParameters() const;
    void SetBoolParameters(const std::map<std::string, bool>& parameters);

private:
    struct Parameter {
        int id;
        bool value;
    };
    std::vector<Parameter> parameters_;
};

void RegisterAnimator(TypeRegistry& registry);

}  // namespace engine
