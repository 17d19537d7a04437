#pragma once
// A throw-away store that lives as long as the process (":memory:").

#include <map>

#include "engine/store/KeyValueStore.h"

namespace engine {

class MemoryStore final : public KeyValueStore {
public:
    int GetInt(std::string_view key, int defaultValue) override;
    void SetInt(std::string_view key, int value) override;
    float GetFloat(std::string_view key, float defaultValue) override;
    void SetFloat(std::string_view key, float value) override;
    void DeleteAll() override { entries_.clear(); }
    std::vector<Entry> Entries() override;

private:
    std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace engine
