#pragma once
// Gives every door and item of the scene fresh save ids when first enabled, replacing the ones they had:
// progress stored under the old ids no longer applies to anything. Doors and items on inactive objects
// are included, so that no door or item keeps a stale or empty id. Other save ids and object-name keys
// are left alone.

#include <string>
#include <string_view>

#include "engine/scene/Behaviour.h"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

class AssignIDs : public engine::Behaviour {
public:
    static constexpr int kIdLength = 11;
    static constexpr std::string_view kPool =
        "QWE-RTYUIO-PASD-FGHJKL-ZXCVB-NMqw-ertyu-iopasd-fghjkl-zxcv-bnm1-2-3-456-78-90";
    static_assert(!kPool.empty(), "save ids are drawn from this pool: it must not be empty");

    // The characters save ids are drawn from: the letters and digits in keyboard order, with hyphens among
    // them. Fixed at construction, not configured in the scene.
    const std::string randomText{kPool};

    void Start() override;

    // kIdLength characters, each drawn uniformly from `pool` with engine::Random; repeats are allowed.
    // `nightwake assign-ids` draws the ids it writes into scene files with it too.
    static std::string NewId(std::string_view pool = kPool);
};

void RegisterAssignIDs(engine::TypeRegistry& registry);

}  // namespace game
