#pragma once
// The save id of a door or gate (1 = open). Doors carry this base so that id assignment finds them
// without knowing the door class.

#include <string>

namespace game {

class DoorSaveId {
public:
    virtual ~DoorSaveId() = default;

    std::string saveId;
};

}  // namespace game
