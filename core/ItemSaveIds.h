#pragma once
// The two save ids of an item: `id` (1 = used up) and `id2` (1 = carried at the last loss of focus).
// Items carry this base so that id assignment finds them without knowing the item class.

#include <string>

namespace game {

class ItemSaveIds {
public:
    virtual ~ItemSaveIds() = default;

    std::string id;
    std::string id2;
};

}  // namespace game
