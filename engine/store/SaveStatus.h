#pragma once
// What the player is to be told about the saved game, for the menu and the HUD to show: that the game's
// own store was found damaged and set aside (a fresh one started in its place), and whether saving fails
// right now (a full disk, a folder that cannot be written: the last good save is what stays). The log has
// the details; these say that something is to be shown. A session starts with both clear.

#include <filesystem>

namespace engine {

class SaveStatus {
public:
    // Where the damaged store was moved when this run opened it; empty when nothing was moved.
    static const std::filesystem::path& setAsideFile();
    // True from a write that failed until one succeeds again.
    static bool savingFails();

    static void NoteSetAside(std::filesystem::path movedTo);
    static void NoteSavingFails(bool fails);
    static void Reset();
};

}  // namespace engine
