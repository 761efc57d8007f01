#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

// The sounds every recipe is built from: a handful of instruments and the finishing steps that turn a
// buffer into a clip. Each instrument adds (never overwrites) into its buffer, so layers are just calls
// in a row.
namespace content::sounds {

using Buffer = std::vector<float>;
constexpr int Rate = engine::AudioClip::SampleRate;

int Frames(float seconds);
float Seconds(int frame);
/// Frequency of a MIDI note (69 = A 440 Hz).
float Hz(float midiPitch);

/// An additive bell: partials at `ratios` of `hz`, the higher ones dying faster. Starts at once.
void Bell(std::span<float> out, float hz, float velocity, float decay, std::span<const float> ratios);
/// A warm bell for chimes and coins.
void Chime(std::span<float> out, float hz, float velocity, float decay);
/// A plucked string (harp, guitar); rings for `decay` seconds.
void Pluck(std::span<float> out, float hz, float velocity, float brightness, float decay, uint32_t seed);
/// Soft chord pad: detuned saws through a low-pass, slow attack, held for `gate` frames.
void Pad(std::span<float> out, float hz, float velocity, int gate);
/// Brass for fanfares: a saw whose filter opens with the attack.
void Brass(std::span<float> out, float hz, float velocity, int gate);
/// Round bass: sine and a little saw, short attack.
void Bass(std::span<float> out, float hz, float velocity, int gate);
/// Square lead with delayed vibrato.
void Lead(std::span<float> out, float hz, float velocity, int gate);
void Kick(std::span<float> out, float velocity);
void Snare(std::span<float> out, float velocity, uint32_t seed);
void HiHat(std::span<float> out, float velocity, bool open, uint32_t seed);
void Tom(std::span<float> out, float hz, float velocity);
/// Noise through a band-pass swept from `fromHz` to `toHz` (exponentially), under an envelope that
/// swells to its peak at `peakAt` seconds and dies by the end of `out`.
void Swish(std::span<float> out, float fromHz, float toHz, float peakAt, float velocity, uint32_t seed);
/// A sine whose pitch glides exponentially from `fromHz` to `toHz` over `glide` seconds, with an
/// instant attack and a decay of `decay` seconds.
void Thump(std::span<float> out, float fromHz, float toHz, float glide, float decay, float velocity);
/// A burst of filtered noise with an instant attack.
void NoiseHit(std::span<float> out, float lowHz, float highHz, float decay, float velocity, uint32_t seed);
/// A voice: a buzzing source through three vowel formants, the pitch following `fromHz` to `toHz`.
void Voice(std::span<float> out, float fromHz, float toHz, const float (&formants)[3], float velocity,
           float attack, uint32_t seed);

/// A view of `out` from `seconds` on (empty past the end).
std::span<float> From(Buffer& out, float seconds);

/// Scales the buffer so that its largest sample is `peak`.
void Normalize(Buffer& samples, float peak);
/// Brings the last `seconds` smoothly to silence, so a clip never ends on a step.
void FadeOut(Buffer& samples, float seconds, int channels = 1);
/// Trims trailing near-silence (below -70 dB of the peak), keeping a short fade.
void TrimTail(Buffer& samples, int channels = 1);
/// A finished mono effect: trimmed, faded and normalised to `peak`.
engine::AudioClip MonoClip(std::string name, Buffer samples, float peak);
/// A finished stereo clip (interleaved); `trim` false keeps the exact length (loops).
engine::AudioClip StereoClip(std::string name, Buffer samples, float peak, bool trim);

}  // namespace content::sounds
