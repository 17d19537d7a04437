#pragma once
// The process's saved-game store, as game code reaches it. Until a backend is installed, a memory store
// serves.

#include <memory>
#include <string_view>

#include "engine/store/KeyValueStore.h"

namespace engine {

class Store {
public:
    static int GetInt(std::string_view key, int defaultValue) { return Backend().GetInt(key, defaultValue); }
    static void SetInt(std::string_view key, int value) { Backend().SetInt(key, value); }
    static float GetFloat(std::string_view key, float defaultValue) {
        return Backend().GetFloat(key, defaultValue);
    }
    static void SetFloat(std::string_view key, float value) { Backend().SetFloat(key, value); }
    static void DeleteAll() { Backend().DeleteAll(); }
    static void Checkpoint() { Backend().Checkpoint(); }

    // While one lives, the process's writes land together or not at all: what one moment saves (a loss
    // of focus, a counter and its mirror) is never found half written after a crash.
    class Batch {
    public:
        Batch() { Backend().BeginBatch(); }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        ~Batch() { Backend().CommitBatch(); }
    };

    // Replaces the backend (the previous one is closed).
    static void Use(std::unique_ptr<KeyValueStore> backend);
    static KeyValueStore& Backend();

private:
    static std::unique_ptr<KeyValueStore>& Slot();
};

}  // namespace engine
