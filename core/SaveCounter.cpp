/*
 * Counts frames and periodically saves a rising number under two keys, going on from the number
 * Awake read.
 */
#include "core/SaveCounter.h"

#include "engine/registry/TypeRegistry.h"
#include "engine/scene/DebugLog.h"
#include "engine/store/SaveStatus.h"
#include "engine/store/Store.h"

namespace game {

void SaveCounter::Awake() {
    count = engine::Store::GetInt(key, 0);
}

void SaveCounter::Update() {
    // With everyFrames at 3, two calls return here and the third writes; at 1 or less every frame
    // writes.
    if (++framesSinceWrite_ < everyFrames) return;
    framesSinceWrite_ = 0;
    ++count;
    {
        // The inner block ends the batch's lifetime before savingFails is asked, so the log line
        // follows the finished batch.
        engine::Store::Batch batch;
        engine::Store::SetInt(key, count);
        engine::Store::SetInt(key + ".mirror", count);
    }
    // Only what the store took is said to be saved.
    if (!engine::SaveStatus::savingFails()) engine::DebugLog("save counter: " + std::to_string(count));
}

void RegisterSaveCounter(engine::TypeRegistry& registry) {
    registry.Add<SaveCounter>("SaveCounter")
        .Field("key", &SaveCounter::key)
        .Field("everyFrames", &SaveCounter::everyFrames)
        .ReadOnly("count", &SaveCounter::count);
}

}  // namespace game
