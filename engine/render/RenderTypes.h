#pragma once
// Registration of the render components (lights, render settings, renderers, animator).

namespace engine {

class TypeRegistry;

void RegisterRenderTypes(TypeRegistry& registry);

}  // namespace engine
