#pragma once
// The process's one seedable random source. Same seed, same sequence, on every platform.

#include <cstdint>

namespace engine {

class Random {
public:
    static void InitState(std::uint64_t seed);
    // Uniform integer in [min, maxExclusive); min when the range is empty.
    static int Range(int min, int maxExclusive);
    // Uniform float in [min, max], both ends included.
    static float Range(float min, float max);
    // Uniform float in [0, 1], both ends included.
    static float value();

private:
    static std::uint64_t Next();
    static inline std::uint64_t state_ = 0x853c49e6748fea9bULL;
};

}  // namespace engine
