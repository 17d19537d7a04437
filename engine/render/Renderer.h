#pragma once
// What an object looks like: a primitive mesh by name ("box", "plane", "sphere", "capsule", "cylinder")
// or a model file, a material colour and an optional texture file, placed by its object's transform.

#include <filesystem>
#include <memory>
#include <string>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Behaviour.h"

namespace engine {

class Renderer : public Behaviour {
public:
    std::string mesh = "box";  // a primitive; ignored while a model is set
    Color color = Color::White();

    // The model drawn instead of the primitive (nullptr for none) and its path as the scene gave it.
    std::shared_ptr<const Mesh> model;
    std::string modelPath;
    // The texture file (empty for none): the path as the scene gave it and the file it resolved to.
    std::string texture;
    std::filesystem::path textureFile;

    // The mesh drawn: the model, else the primitive named by `mesh` (nullptr for an unknown name).
    const Mesh* sharedMesh() const;
    // The world-space box around the drawn mesh; a zero-size box at the object's position without a mesh.
    Bounds bounds() const;

protected:
    Renderer() = default;
};

}  // namespace engine
