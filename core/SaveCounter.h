#pragma once
// A probe of the saved game for stop and soak tests: every `everyFrames` frames it adds one to the
// integer under `key` and writes the same number under `key` + ".mirror", both in one batch, then logs
// "save counter: N" when the store took it. A run stopped at any moment must leave the two equal (a batch lands whole) and the
// counter no lower than the last number logged (a committed write is kept).

#include <string>

#include "engine/scene/Behaviour.h"

namespace engine {
class TypeRegistry;
}  // namespace engine

namespace game {

class SaveCounter : public engine::Behaviour {
public:
    std::string key = "saveCounter";
    int everyFrames = 1;
    // The last number written (or read at creation).
    int count = 0;

    void Awake() override;
    void Update() override;

private:
    int framesSinceWrite_ = 0;
};

void RegisterSaveCounter(engine::TypeRegistry& registry);

}  // namespace game
