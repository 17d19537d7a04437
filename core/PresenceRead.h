#pragma once
// The presence read: an integer read with the default 666, where 666 stands for "absent". A stored 666
// cannot be told from absence.

#include <optional>
#include <string_view>

namespace game {

// The integer under `key`, or nullopt when it is absent (or holds 666).
std::optional<int> PresenceRead(std::string_view key);

}  // namespace game
