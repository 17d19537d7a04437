#pragma once
// Scenes by build index, as the build list orders them (0 menu, 1 game, 2 lose, 3 win).

namespace game::SceneIndex {

inline constexpr int kMenu = 0;
inline constexpr int kGame = 1;

}  // namespace game::SceneIndex
