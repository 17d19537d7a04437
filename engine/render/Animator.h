#pragma once
// The state of an animation controller: boolean parameters by name or by hashed id, and the playback
// speed. The renderer's animation reads them; nothing else is animated here.

#include <string_view>
#include <vector>

#include "engine/scene/Behaviour.h"

namespace engine {

class Animator : public Behaviour {
public:
    float speed = 1.0f;

    // A stable id of a parameter name (the same in every run and on every platform).
    static int StringToHash(std::string_view name);

    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    void SetBool(int id, bool value);
    // False for a parameter never set.
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    bool GetBool(int id) const;

private:
    struct Parameter {
        int id;
        bool value;
    };
    std::vector<Parameter> parameters_;
};

}  // namespace engine
