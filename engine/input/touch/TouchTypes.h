#pragma once
// Registers the on-screen joystick and look pad, one line per type in TouchTypes.cpp; each type's fields are
// registered beside its class (e.g. engine/input/touch/TouchJoystick.cpp).

namespace engine {

class TypeRegistry;

void RegisterTouchTypes(TypeRegistry& registry);

}  // namespace engine
