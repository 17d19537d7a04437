/*
 * Turns the store's default value into an empty optional, so callers need no comparison with
 * kAbsent.
 */
#include "core/PresenceRead.h"

#include "core/SaveKeys.h"
#include "engine/store/Store.h"

namespace game {

std::optional<int> PresenceRead(std::string_view key) {
    int value = engine::Store::GetInt(key, SaveKeys::kAbsent);
    if (value == SaveKeys::kAbsent) return std::nullopt;
    return value;
}

}  // namespace game
