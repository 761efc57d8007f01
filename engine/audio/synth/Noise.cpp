/*
 * A 32-bit xorshift generator whose seed fixes the whole sequence.
 */
#include "engine/audio/synth/Noise.h"

namespace engine {

Noise::Noise(uint32_t seed) : state(seed * 2654435761u + 0x9E3779B9u) {
    // Xorshift turns zero into zero, so the output would never change.
    if (state == 0) state = 0x1234567u;
}

float Noise::Unit() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state >> 8) / 16777215.0f;
}

float Noise::Next() {
    return Unit() * 2.0f - 1.0f;
}

}  // namespace engine
