#pragma once
// FNV-1a, 64 bits: a stable hash of bytes, the same on every run and build (keys the navmesh cache).

#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>

namespace engine {

class Fnv1aHash {
public:
    void AddBytes(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < size; ++i) {
            value_ ^= bytes[i];
            value_ *= kPrime;
        }
    }
    template <class T>
    requires std::is_trivially_copyable_v<T>
    void Add(const T& value) { AddBytes(&value, sizeof(T)); }
    template <class T>
    requires std::is_trivially_copyable_v<T>
    void Add(std::span<const T> values) {
        Add(values.size());
        AddBytes(values.data(), values.size_bytes());
    }
    std::uint64_t value() const { return value_; }

private:
    static constexpr std::uint64_t kOffsetBasis = 14695981039346656037ull;
    static constexpr std::uint64_t kPrime = 1099511628211ull;
    std::uint64_t value_ = kOffsetBasis;
};

}  // namespace engine
