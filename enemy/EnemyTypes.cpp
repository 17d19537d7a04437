/*
 * Passes the scene-file registry on to the registration function of each enemy component type.
 */
#include "enemy/EnemyTypes.h"

#include "enemy/Enemy.h"
#include "enemy/MonsterHeadLook.h"

namespace game {

void RegisterEnemyTypes(engine::TypeRegistry& registry) {
    RegisterEnemy(registry);
    RegisterMonsterHeadLook(registry);
}

}  // namespace game
