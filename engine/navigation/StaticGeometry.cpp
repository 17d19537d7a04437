/*
 * Walks all objects and components of a scene and appends the matching colliders to the build
 * input, which it does not clear first. Shapes are handed over in local space together with the
 * object's matrix.
 */
#include "engine/navigation/StaticGeometry.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/scene/Scene.h"

namespace engine {

// The enabled, solid, navigation-static box and mesh colliders of active objects, in world space.
void GatherStaticGeometry(const Scene& scene, NavMeshBuildInput& input) {
    for (const auto& object : scene.objects()) {
        if (object->destroyed() || !object->activeInHierarchy()) continue;
        for (const auto& component : object->components()) {
            // Gives null for components that are not colliders, which the next test skips.
            const auto* collider = dynamic_cast<const Collider*>(component.get());
            if (!collider || !collider->navigationStatic || collider->isTrigger || !collider->isEnabled())
                continue;
            const Mat4 toWorld = object->transform().localToWorldMatrix();
            // Colliders of other shapes match neither branch and add nothing to the navmesh.
            if (const auto* box = dynamic_cast<const BoxCollider*>(collider)) {
                input.AddBox(toWorld, box->center, box->size);
            } else if (const auto* mesh = dynamic_cast<const MeshCollider*>(collider)) {
                input.AddMesh(toWorld, mesh->vertices, mesh->indices);
            }
        }
    }
}

}  // namespace engine
