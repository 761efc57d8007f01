#include "engine/core/Random.h"

#include <cmath>

namespace engine {
namespace {
// splitmix64-seeded xorshift64*: fast, small and the same on every platform.
uint64_t state = 0x9E3779B97F4A7C15ull;
}

void Random::Seed(uint64_t seed) {
    uint64_t z = seed + 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    state = (z ^ (z >> 31)) | 1;
}

uint64_t Random::Next() {
    state ^= state >> 12;
    state ^= state << 25;
    state ^= state >> 27;
    return state * 0x2545F4914F6CDD1Dull;
}

float Random::Value() {
    // 24 random bits over 2^24 - 1 so that both 0 and 1 can come out.
    return static_cast<float>(Next() >> 40) / 16777215.0f;
}

float Random::Range(float a, float b) {
    if (!std::isfinite(a) || !std::isfinite(b)) return std::isfinite(a) ? a : (std::isfinite(b) ? b : 0.0f);
    if (a == b) return a;
    float lo = a < b ? a : b, hi = a < b ? b : a;
    float v = lo + (hi - lo) * Value();
    return v > hi ? hi : v;
}

int Random::Range(int a, int b) {
    if (a == b) return a;
    // Reversed bounds are swapped: the draw is from [min, max).
    int64_t lo = a < b ? a : b;
    int64_t hi = a < b ? b : a;
    uint64_t span = static_cast<uint64_t>(hi - lo);
    return static_cast<int>(lo + static_cast<int64_t>(Next() % span));
}

}  // namespace engine
