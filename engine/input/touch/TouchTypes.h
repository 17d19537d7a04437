#pragma once
// Registration of the on-screen joystick and look pad.

namespace engine {

class TypeRegistry;

void RegisterTouchTypes(TypeRegistry& registry);

}  // namespace engine
