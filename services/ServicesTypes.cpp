/*
 * Passes the registry on to RegisterGPGSManager, the one registration made here.
 */
#include "services/ServicesTypes.h"

#include "services/GPGSManager.h"

namespace game {

void RegisterServicesTypes(engine::TypeRegistry& registry) {
    RegisterGPGSManager(registry);
}

}  // namespace game
