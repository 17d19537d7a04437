/*
 * Spawns an object for each node of a model and derives joint matrices and world bounds from their
 * transforms. SetModel replaces the old objects, and SpawnNodes fills nodes_ and sizes nodeWorld_
 * in the model's node order, so one node index serves all three lists. JointMatrices and bounds
 * refresh nodeWorld_ on each call, while PartToWorld asks the transform directly. The model must
 * list parents before their children.
 */
#include "engine/render/Renderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace engine {
namespace {

// The box around `local` placed by `toWorld`, grown into `world` (`any` false: `world` starts there).
void EncapsulateBox(const Bounds& local, const Mat4& toWorld, Bounds& world, bool& any) {
    const Vec3 lo = local.min(), hi = local.max();
    for (int corner = 0; corner < 8; ++corner) {
        // Each bit of `corner` picks hi or lo on one axis: 5 (binary 101) is hi.x, lo.y, hi.z. All
        // eight are needed because a rotation can make any of them the outermost.
        const Vec3 p = Vec3(toWorld * Vec4(corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z, 1.0f));
        if (any) {
            world.Encapsulate(p);
        } else {
            world = {p, Vec3(0.0f)};
            any = true;
        }
    }
}

}  // namespace

void Renderer::SetModel(std::shared_ptr<const Model> model, std::string path) {
    for (const Ref<GameObject>& root : spawnedRoots_) {
        // A root that was already destroyed reads empty and is skipped.
        if (root) scene().Destroy(*root);
    }
    spawnedRoots_.clear();
    nodes_.clear();
    model_ = std::move(model);
    modelPath_ = model_ ? std::move(path) : std::string();
    if (model_) SpawnNodes();
}

void Renderer::SpawnNodes() {
    nodes_.reserve(model_->nodes.size());
    nodeWorld_.assign(model_->nodes.size(), Mat4(1.0f));
    for (const ModelNode& node : model_->nodes) {
        // The parent's entry exists already only because parents come first in the list.
        Transform* parent = node.parent >= 0 ? nodes_[static_cast<std::size_t>(node.parent)].get() : &transform();
        GameObject& child = scene().CreateObject(node.name, parent);
        child.transform().SetLocalPosition(node.position);
        child.transform().SetLocalRotation(node.rotation);
        child.transform().SetLocalScale(node.scale);
        nodes_.emplace_back(child.transform());
        if (node.parent < 0) spawnedRoots_.emplace_back(child);
    }
}

const Mesh* Renderer::primitiveMesh() const {
    return model_ ? nullptr : PrimitiveMesh(mesh);
}

Mat4 Renderer::PartToWorld(const ModelPart& part) const {
    // A part without a node, or whose node was destroyed, falls back to this object's transform.
    if (part.node >= 0) {
        if (const Transform* node = nodes_[static_cast<std::size_t>(part.node)].get()) return node->localToWorldMatrix();
    }
    return transform().localToWorldMatrix();
}

void Renderer::UpdateNodeWorldMatrices() const {
    const Mat4 own = transform().localToWorldMatrix();
    for (std::size_t i = 0; i < nodes_.size(); ++i) {
        const Transform* node = nodes_[i].get();
        if (!node) {
            // A destroyed node still needs a matrix, as a skin may name it as a joint.
            nodeWorld_[i] = own;
            continue;
        }
        const int parent = model_->nodes[i].parent;
        const Transform* expected = parent >= 0 ? nodes_[static_cast<std::size_t>(parent)].get() : &transform();
        // The one-product shortcut holds only while the node still hangs under its model parent.
        if (!expected || node->parent() != expected) {
            nodeWorld_[i] = node->localToWorldMatrix();
            continue;
        }
        // Scale applies first, then rotation, then translation.
        const Mat4 local = glm::translate(Mat4(1.0f), node->localPosition()) * glm::mat4_cast(node->localRotation()) *
                           glm::scale(Mat4(1.0f), node->localScale());
        // The parent's matrix was computed earlier in this same loop.
        nodeWorld_[i] = (parent >= 0 ? nodeWorld_[static_cast<std::size_t>(parent)] : own) * local;
    }
}

void Renderer::JointMatrices(const ModelSkin& skin, Mat4* out) const {
    UpdateNodeWorldMatrices();
    for (std::size_t j = 0; j < skin.joints.size(); ++j) {
        // `out` must have room for one matrix per joint. The inverse bind matrix applies first,
        // taking a vertex into the joint's own space.
        out[j] = nodeWorld_[static_cast<std::size_t>(skin.joints[j])] * skin.inverseBind[j];
    }
}

Bounds Renderer::bounds() const {
    Bounds world{transform().position(), Vec3(0.0f)};
    bool any = false;
    if (const Mesh* primitive = primitiveMesh()) EncapsulateBox(primitive->bounds, transform().localToWorldMatrix(), world, any);
    if (!model_) return world;
    UpdateNodeWorldMatrices();
    for (const ModelPart& part : model_->parts) {
        if (part.skin < 0) {
            EncapsulateBox(part.mesh.bounds, PartToWorld(part), world, any);
            continue;
        }
        const ModelSkin& skin = model_->skins[static_cast<std::size_t>(part.skin)];
        for (std::size_t j = 0; j < skin.joints.size(); ++j) {
            // A joint that moves no vertices would otherwise stretch the box to where nothing is
            // drawn.
            if (!part.jointHasVertices[j]) continue;
            // No inverse bind matrix here: the joint's box is already in the joint's space.
            EncapsulateBox(part.jointBounds[j], nodeWorld_[static_cast<std::size_t>(skin.joints[j])], world, any);
        }
    }
    return world;
}

}  // namespace engine
