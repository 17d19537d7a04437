/*
 * Starts the exit door's opening and the player's escape once the body that enters is a player
 * holding the exit key.
 */
#include "world/WinTrigger.h"

#include <string_view>

#include "core/EscapeStarter.h"
#include "engine/physics/Collider.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "player/PlayerInteraction.h"

namespace game {
namespace {

constexpr std::string_view kExitKey = "Key";  // the object name of the exit key

}  // namespace

void WinTrigger::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& body = other.gameObject();
    if (!body.CompareTag("Player")) return;
    const auto* player = body.GetComponent<PlayerInteraction>();
    if (!player || player->HeldItemID() != kExitKey) return;
    // Runs on the door component, which owns the sequence, and with the default opener, Key. The
    // escape follows only if the player has an EscapeStarter.
    door->StartSequence(door->Door());
    if (auto* escape = body.GetComponent<EscapeStarter>()) escape->StartWin();
}

void RegisterWinTrigger(engine::TypeRegistry& registry) {
    registry.Add<WinTrigger>("WinTrigger").Field("door", &WinTrigger::door);
}

}  // namespace game
