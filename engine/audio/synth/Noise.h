#pragma once
#include <cstdint>

namespace engine {

/// White noise from its own seeded generator, so that every synthesised clip comes out the same on every
/// run and never disturbs the game's random source.
class Noise {
  public:
    explicit Noise(uint32_t seed = 1);
    /// Uniform in -1..1.
    float Next();
    /// Uniform in 0..1.
    float Unit();

  private:
    uint32_t state;
};

}  // namespace engine
