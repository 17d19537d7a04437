#pragma once
// Who keeps a press of the primary pointer.

namespace engine {

enum class PressOwner {
    Game,             // over nothing of the interface: the game's, and a held press turns the view
    GameWithoutLook,  // over an interface element or an on-screen control: the game sees it, no look
    Interface,        // a button, toggle or slider took it: the game never sees it
};

}  // namespace engine
