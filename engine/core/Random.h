#pragma once
#include <cstdint>

namespace engine {

/// The one seedable random source of the game.
/// Range(float, float) includes both ends; Range(int, int) excludes the upper one.
/// Bounds may come in either order, and equal bounds give that bound.
class Random {
public:
    static void Seed(uint64_t seed);
    static float Range(float a, float b);
    static int Range(int a, int b);
    /// Uniform in [0, 1].
    static float Value();

private:
    static uint64_t Next();
};

}  // namespace engine
