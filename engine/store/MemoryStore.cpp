/*
 * Entries live in a map ordered by key, and each write replaces the key's whole entry, kind
 * included.
 */
#include "engine/store/MemoryStore.h"

namespace engine {

int MemoryStore::GetInt(std::string_view key, int defaultValue) {
    // The map's transparent comparator lets find take the string_view without building a string.
    auto it = entries_.find(key);
    return it != entries_.end() && it->second.kind == Kind::Int ? it->second.intValue : defaultValue;
}

void MemoryStore::SetInt(std::string_view key, int value) {
    // After this, GetFloat on a key that held 1.5 gives its default.
    entries_.insert_or_assign(std::string(key), Entry{std::string(key), Kind::Int, value, 0.0f});
}

float MemoryStore::GetFloat(std::string_view key, float defaultValue) {
    auto it = entries_.find(key);
    return it != entries_.end() && it->second.kind == Kind::Float ? it->second.floatValue : defaultValue;
}

void MemoryStore::SetFloat(std::string_view key, float value) {
    entries_.insert_or_assign(std::string(key), Entry{std::string(key), Kind::Float, 0, value});
}

std::vector<KeyValueStore::Entry> MemoryStore::Entries() {
    std::vector<Entry> all;
    all.reserve(entries_.size());
    // Map order already gives the sorting that Entries() promises.
    for (const auto& [key, entry] : entries_) all.push_back(entry);
    return all;
}

}  // namespace engine
