/*
 * Passes the one registry through the registration function of each player component in turn; a
 * new component type joins them by adding its own call here, beside the include of its header.
 */
#include "player/PlayerTypes.h"

#include "player/Crosshair.h"
#include "player/FirstPersonController.h"
#include "player/Footsteps.h"
#include "player/HeadBobber.h"
#include "player/HeldItem.h"
#include "player/HoldTorch.h"
#include "player/Interactable.h"
#include "player/PlayerInteraction.h"

namespace game {

void RegisterPlayerTypes(engine::TypeRegistry& registry) {
    RegisterHeldItem(registry);
    RegisterPlayerInteraction(registry);
    RegisterInteractable(registry);
    RegisterHoldTorch(registry);
    RegisterFirstPersonController(registry);
    RegisterFootsteps(registry);
    RegisterHeadBobber(registry);
    RegisterCrosshair(registry);
}

}  // namespace game
