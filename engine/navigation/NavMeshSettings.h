#pragma once
// The scene's navmesh settings: the agent's size and reach and the sampling grid. The navmesh is built
// when this component wakes, so that the build is part of loading the scene (every object exists by
// then: Awake runs only after the whole scene is built). Without one, defaults apply.

#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/scene/Component.h"

namespace engine {

class TypeRegistry;

class NavMeshSettings final : public Component, public NavMeshBuildSettings {
public:
    void Awake() override;
};

void RegisterNavMeshSettings(TypeRegistry& registry);

}  // namespace engine
