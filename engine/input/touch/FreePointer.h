#pragma once
// A scene that holds an enabled FreePointer keeps the desktop pointer free: its screens (menus, end
// scenes) are clicked, not looked around in, so a click beside the interface does not capture the
// pointer and neither does the capture key. Scenes without one start with the pointer captured for
// mouse look. The window reads wanted() every frame.

#include "engine/scene/Behaviour.h"

namespace engine {

class TypeRegistry;

class FreePointer final : public Behaviour {
public:
    void OnEnable() override { ++enabledCount_; }
    void OnDisable() override { --enabledCount_; }

    // Whether any enabled FreePointer of an active object exists now.
    static bool wanted() { return enabledCount_ > 0; }

private:
    static inline int enabledCount_ = 0;
};

void RegisterFreePointer(TypeRegistry& registry);

}  // namespace engine
