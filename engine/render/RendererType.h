#pragma once
// The fields every renderer type registers: the primitive mesh, the colour, and the model and texture
// files.

#include <string>
#include <utility>

#include "engine/registry/AssetFile.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/render/Renderer.h"

namespace engine {

// Sets the primitive a renderer draws; the problem naming the value when no primitive has that name (a
// model file named here instead of in "model" would otherwise draw nothing, silently).
std::string SetPrimitive(Renderer& renderer, std::string name);
// Load a renderer's model or texture file; the problem naming the file, or "" when loaded. A model's
// nodes become child objects at once, so references later in the scene file can name them.
std::string LoadRendererModel(Renderer& renderer, const AssetFile& file);
std::string LoadRendererTexture(Renderer& renderer, const AssetFile& file);

template <class T>
void AddRendererFields(TypeBuilder<T>& type) {
    type.Property(
            "mesh", [](const T& r) { return r.mesh; }, SetPrimitive)
        .Field("color", &Renderer::color)
        .Asset(
            "model", [](const T& r) { return r.modelPath(); }, LoadRendererModel)
        .Asset(
            "texture", [](const T& r) { return r.texture; }, LoadRendererTexture);
}

}  // namespace engine
