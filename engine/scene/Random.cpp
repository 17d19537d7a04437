#include "engine/scene/Random.h"

namespace engine {

void Random::InitState(std::uint64_t seed) {
    state_ = seed;
    Next();  // decorrelates small consecutive seeds
}

// splitmix64: tiny, fast, and its output is defined by this code alone.
std::uint64_t Random::Next() {
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    // Multiply-shift maps 32 random bits onto the span without a modulo bias worth speaking of.
    std::uint64_t pick = ((Next() >> 32) * span) >> 32;
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(pick));
}

float Random::value() {
    constexpr std::uint64_t kSteps = (1u << 24) - 1;  // 0 and kSteps both reachable: a closed range
    std::uint64_t bits = Next() >> 40;                  // 24 bits
    return static_cast<float>(bits > kSteps ? kSteps : bits) / static_cast<float>(kSteps);
}

float Random::Range(float min, float max) { return min + (max - min) * value(); }

}  // namespace engine
