#pragma once
// What an object looks like: a primitive mesh by name ("box", "plane", "sphere", "capsule", "cylinder")
// or a model file, a material colour and an optional texture file, placed by its object's transform.
//
// A glTF model's nodes become child objects of the renderer's object, named after the nodes and posed at
// their rest pose, so the game reaches a bone by path ("Monster/Armature/Spine/Neck") and an animator
// moves them. The renderer draws every mesh of the model at its node, and skinned meshes posed by their
// joints' transforms.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/render/Mesh.h"
#include "engine/render/Model.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Ref.h"

namespace engine {

class Renderer : public Behaviour, public AnimatedModelSource {
public:
    std::string mesh = "box";  // a primitive; ignored while a model is set
    Color color = Color::White();

    // The texture file (empty for none): the path as the scene gave it and the file it resolved to.
    std::string texture;
    std::filesystem::path textureFile;

    // The model drawn instead of the primitive (nullptr for none) and its path as the scene gave it.
    const std::shared_ptr<const Model>& model() const { return model_; }
    const std::string& modelPath() const { return modelPath_; }
    const AnimatedModel* animatedModel() const override { return model_.get(); }
    const std::string& animatedModelPath() const override { return modelPath_; }
    // Draws `model` from now on (nullptr: the primitive again). The child objects of the previous model's
    // nodes are destroyed, and new ones made for this model's nodes.
    void SetModel(std::shared_ptr<const Model> model, std::string path);
    // The transforms of the model's nodes, by node index (a destroyed one reads empty).
    const std::vector<Ref<Transform>>& modelNodes() const override { return nodes_; }

    // The primitive drawn without a model (nullptr for an unknown name or while a model is set).
    const Mesh* primitiveMesh() const;
    // Where a part of the model is drawn: its node's transform, or this object's when it has none.
    Mat4 PartToWorld(const ModelPart& part) const;
    // The matrix of each joint of `skin` this frame (the joint's world matrix times its inverse bind
    // matrix: mesh space at bind time to world space now), written into `out` (one per joint).
    void JointMatrices(const ModelSkin& skin, Mat4* out) const;
    // The world-space box around what is drawn (skinned parts as their joints pose them now); a zero-size
    // box at the object's position without a mesh.
    Bounds bounds() const;

protected:
    Renderer() = default;

private:
    void SpawnNodes();
    // The world matrices of the model's nodes as they stand now, in `nodeWorld_`: parents first, so each is
    // one product (a bone the game moved under another parent walks its own chain instead).
    void UpdateNodeWorldMatrices() const;

    std::shared_ptr<const Model> model_;
    std::string modelPath_;
    std::vector<Ref<Transform>> nodes_;
    std::vector<Ref<GameObject>> spawnedRoots_;
    mutable std::vector<Mat4> nodeWorld_;  // sized with the model: no allocation per frame
};

}  // namespace engine
