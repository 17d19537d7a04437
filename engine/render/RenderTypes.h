#pragma once
// Registers the render components (camera, lights, render settings, renderers, animator), one line per type
// in RenderTypes.cpp; each type's fields are registered beside its class (e.g. engine/render/Camera.cpp).

namespace engine {

class TypeRegistry;

void RegisterRenderTypes(TypeRegistry& registry);

}  // namespace engine
