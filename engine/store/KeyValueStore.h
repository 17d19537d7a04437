#pragma once
// The saved game: string keys, each holding one 32-bit integer or one 32-bit float. A key read with the
// other type than it was written with gives the default.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class KeyValueStore {
public:
    enum class Kind { Int, Float };
    struct Entry {
        std::string key;
        Kind kind;
        std::int32_t intValue;
        float floatValue;
    };

    virtual ~KeyValueStore() = default;

    virtual int GetInt(std::string_view key, int defaultValue) = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual float GetFloat(std::string_view key, float defaultValue) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void DeleteAll() = 0;
    // Every entry, sorted by key.
    virtual std::vector<Entry> Entries() = 0;
    // Moves committed writes into the main file at a moment when a pause does not matter.
    virtual void Checkpoint() {}
    // The writes between BeginBatch and CommitBatch land together or not at all (batches nest; the
    // outermost commit commits). Use Store::Batch rather than calling these in pairs.
    virtual void BeginBatch() {}
    virtual void CommitBatch() {}
    // True once a write has failed since the store was opened (the first failure of a run of them is
    // logged when it happens, and the next success after it).
    virtual bool hadWriteError() const { return false; }
};

}  // namespace engine
