#include "app/catalog/AllTypes.h"

#include "core/CoreTypes.h"
#include "enemy/EnemyTypes.h"
#include "engine/animation/AnimationTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/input/touch/TouchTypes.h"
#include "engine/navigation/NavigationTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UiTypes.h"
#include "player/PlayerTypes.h"
#include "services/ServicesTypes.h"
#include "ui/MenuTypes.h"
#include "world/WorldTypes.h"

// To add a type: register it beside its class and add a line to its module's list (e.g. player/
// PlayerTypes.cpp). To add a module: include its list's header here, call it below (engine modules
// first, then game folders, each once), and add its library to DEPS in app/catalog/CMakeLists.txt.

namespace nightwake {

void RegisterAllTypes(engine::TypeRegistry& registry) {
    engine::RegisterPhysicsTypes(registry);
    engine::RegisterAudioTypes(registry);
    engine::RegisterRenderTypes(registry);
    engine::RegisterAnimationTypes(registry);
    engine::RegisterUiTypes(registry);
    engine::RegisterNavigationTypes(registry);
    engine::RegisterTouchTypes(registry);
    game::RegisterCoreTypes(registry);
    game::RegisterServicesTypes(registry);
    game::RegisterPlayerTypes(registry);
    game::RegisterWorldTypes(registry);
    game::RegisterEnemyTypes(registry);
    game::RegisterMenuTypes(registry);
}

engine::TypeRegistry& RegisteredTypes() {
    static const bool registered = (RegisterAllTypes(engine::TypeRegistry::Global()), true);
    (void)registered;
    return engine::TypeRegistry::Global();
}

}  // namespace nightwake
