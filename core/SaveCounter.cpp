#include "core/SaveCounter.h"

#include "engine/registry/TypeRegistry.h"
#include "engine/scene/DebugLog.h"
#include "engine/store/Store.h"

namespace game {

void SaveCounter::Awake() {
    count = engine::Store::GetInt(key, 0);
}

void SaveCounter::Update() {
    if (++framesSinceWrite_ < everyFrames) return;
    framesSinceWrite_ = 0;
    ++count;
    {
        engine::Store::Batch batch;
        engine::Store::SetInt(key, count);
        engine::Store::SetInt(key + ".mirror", count);
    }
    engine::DebugLog("save counter: " + std::to_string(count));
}

void RegisterSaveCounter(engine::TypeRegistry& registry) {
    registry.Add<SaveCounter>("SaveCounter")
        .Field("key", &SaveCounter::key)
        .Field("everyFrames", &SaveCounter::everyFrames)
        .ReadOnly("count", &SaveCounter::count);
}

}  // namespace game
