/*
 * Synthesises notes, drum hits, noises and voices as float samples and packs them into audio
 * clips. The instruments add to the span they are given, so a sound is built by layering calls on
 * a zeroed buffer, with `From` shifting a layer later in time. Decaying sounds fall by a constant
 * factor per sample and stop once inaudible, while held notes follow a gate given in frames.
 * MonoClip and StereoClip come last, because they trim, fade and rescale the finished mix.
 * Oscillators, filters and noise are local to each call, so calls share nothing but the buffer.
 */
#include "content/sounds/Instruments.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/synth/Envelope.h"
#include "engine/audio/synth/Noise.h"
#include "engine/audio/synth/Oscillator.h"
#include "engine/audio/synth/PluckedString.h"
#include "engine/audio/synth/StateVariableFilter.h"

namespace content::sounds {
using engine::Envelope;
using engine::FilterMode;
using engine::Noise;
using engine::Oscillator;
using engine::StateVariableFilter;
using engine::Waveform;

namespace {
constexpr float TwoPi = 6.28318530718f;

// Per-sample exponential decay factor that falls by 60 dB over `seconds`.
float DecayFactor(float seconds) {
    // 60 dB is a ratio of 0.001, so multiplying by this factor `seconds * Rate` times leaves a
    // thousandth of the level. The floor of 1 ms keeps a zero decay from dividing by zero.
    return std::exp(std::log(0.001f) / (std::max(seconds, 1e-3f) * Rate));
}

// How much of `out` a sound that falls 60 dB over `decay` seconds can reach before it is below -84 dB:
// rendering further would only add zeros, and the long tails are where synthesis time goes.
size_t Audible(std::span<float> out, float decaySeconds, int extraFrames = 0) {
    // 1.4 times the 60 dB time is 84 dB. Held notes pass their gate as `extraFrames`, because
    // their decay starts only when the key is let go. Capping at `out.size()` keeps the loops
    // inside the span.
    return std::min(out.size(), static_cast<size_t>(Frames(decaySeconds * 1.4f) + extraFrames));
}

// Gate envelope for sustained instruments: attack, hold at 1 while the key is down, then release.
float Gate(int i, int gate, float attackSeconds, float releaseFactor, float& release) {
    // The caller owns `release`, starts it at 1 and must call once per sample in order, since each
    // call past the gate multiplies it again. The attack stays in the product, so a key let go
    // early releases from the level it had reached instead of jumping to 1.
    float attack = std::min(1.0f, Seconds(i) / std::max(attackSeconds, 1e-4f));
    if (i < gate) return attack;
    release *= releaseFactor;
    return attack * release;
}
}  // namespace

int Frames(float seconds) {
    return static_cast<int>(std::lround(seconds * Rate));
}
float Seconds(int frame) {
    return static_cast<float>(frame) / Rate;
}
// Pitch 69 is 440 Hz and 12 steps double it, so 81 gives 880 Hz. Fractions of a step work too.
float Hz(float midiPitch) {
    return 440.0f * std::exp2((midiPitch - 69.0f) / 12.0f);
}

// A negative time counts as zero, and a start at or past the end gives an empty span, so a late
// layer writes nothing. The span is a view into `out` and must not outlive a resize of it.
std::span<float> From(Buffer& out, float seconds) {
    size_t at = static_cast<size_t>(std::max(0, Frames(seconds)));
    if (at >= out.size()) return {};
    return std::span<float>(out).subspan(at);
}

void Bell(std::span<float> out, float hz, float velocity, float decay, std::span<const float> ratios) {
    for (size_t p = 0; p < ratios.size(); ++p) {
        float partialHz = hz * ratios[p];
        // A partial above half the sample rate would fold back as a wrong, lower tone. The loop
        // skips it and goes on, since the ratios need not be in rising order.
        if (partialHz > 0.45f * Rate) continue;
        float amplitude = velocity / (1.0f + 0.8f * static_cast<float>(p));
        float factor = DecayFactor(decay / (1.0f + 0.7f * static_cast<float>(p)));
        float level = amplitude;
        // Phase steps by a rotating complex number: one multiply per sample instead of a sine.
        float c = std::cos(TwoPi * partialHz / Rate), s = std::sin(TwoPi * partialHz / Rate);
        // The output is `y`, so starting at (1, 0) starts the sine at zero.
        float x = 1.0f, y = 0.0f;
        const size_t n = Audible(out, decay / (1.0f + 0.7f * static_cast<float>(p)));
        for (size_t i = 0; i < n; ++i) {
            // A 1 ms ramp keeps the start clean without softening the strike.
            float onset = std::min(1.0f, static_cast<float>(i) / 44.0f);
            out[i] += y * level * onset;
            // `y` needs the old `x`, so the new one waits in `nx` until both are computed.
            float nx = x * c - y * s;
            y = x * s + y * c;
            x = nx;
            level *= factor;
            if ((i & 1023) == 0) {  // keep the rotation on the unit circle
                // Float rounding slowly changes the length of (x, y), which would alter the
                // loudness beyond the intended decay.
                float r = 1.0f / std::sqrt(x * x + y * y);
                x *= r, y *= r;
            }
        }
    }
}

void Chime(std::span<float> out, float hz, float velocity, float decay) {
    // The upper ratios sit slightly off whole numbers, which makes the tone metallic: at 440 Hz
    // the third partial is 1324.4 Hz instead of 1320.
    static const float ratios[] = {1.0f, 2.0f, 3.01f, 4.17f, 5.43f};
    Bell(out, hz, velocity, decay, ratios);
}

void Pluck(std::span<float> out, float hz, float velocity, float brightness, float decay, uint32_t seed) {
    engine::PluckedString string(hz, brightness, decay, seed);
    // The same `decay` goes to the string and to the cut-off, so rendering stops where the string
    // should have died away.
    const size_t n = Audible(out, decay);
    for (size_t i = 0; i < n; ++i) {
        float onset = std::min(1.0f, static_cast<float>(i) / 22.0f);
        out[i] += string.Next() * velocity * onset;
    }
}

// Three saws start at different phases and are slightly detuned, so they drift against each other:
// at 440 Hz the second runs at 441.76 Hz and beats with the first about 1.8 times a second. The
// factor 0.33 averages them.
void Pad(std::span<float> out, float hz, float velocity, int gate) {
    Oscillator a(Waveform::Saw, 0.0f), b(Waveform::Saw, 0.33f), c(Waveform::Saw, 0.71f);
    StateVariableFilter filter(FilterMode::LowPass, std::min(hz * 4.0f, 1400.0f), 0.6f);
    float release = 1.0f, releaseFactor = DecayFactor(1.2f);
    const size_t n = Audible(out, 1.2f, gate);
    // Pads are the bulk of the music's samples: render the saws in blocks at their steady pitch.
    constexpr size_t Block = 256;
    float sa[Block], sb[Block], sc[Block];
    for (size_t start = 0; start < n; start += Block) {
        // The last block may be short: 600 samples go as 256, 256 and 88.
        const size_t count = std::min(Block, n - start);
        a.Fill(std::span<float>(sa, count), hz);
        b.Fill(std::span<float>(sb, count), hz * 1.004f);
        c.Fill(std::span<float>(sc, count), hz * 0.9965f);
        for (size_t k = 0; k < count; ++k) {
            const size_t i = start + k;
            float env = Gate(static_cast<int>(i), gate, 0.6f, releaseFactor, release);
            out[i] += filter.Process(sa[k] + sb[k] + sc[k]) * env * velocity * 0.33f;
        }
    }
}

// Two detuned saws pass a low-pass whose cutoff follows the note, so the brightness is alike
// across pitches.
void Brass(std::span<float> out, float hz, float velocity, int gate) {
    Oscillator a(Waveform::Saw), b(Waveform::Saw, 0.5f);
    StateVariableFilter filter(FilterMode::LowPass, hz, 0.9f);
    float release = 1.0f, releaseFactor = DecayFactor(0.35f);
    // Values are multiples of `hz`: a 220 Hz note opens from 220 to 1320 Hz in 0.06 s and settles
    // to 770 Hz by 0.4 s.
    Envelope brightness({{0.0f, 1.0f}, {0.06f, 6.0f, 3.0f}, {0.4f, 3.5f, 2.0f}});
    const size_t n = Audible(out, 0.35f, gate);
    float vibrato = 1.0f;
    for (size_t i = 0; i < n; ++i) {
        float t = Seconds(static_cast<int>(i));
        // Cutoff and vibrato change slowly, so they are refreshed every 16 samples. The vibrato
        // fades in over the first half second and reaches 0.4% of the pitch.
        if ((i & 15) == 0) {
            filter.SetCutoff(std::min(hz * brightness.At(t), 9000.0f));
            vibrato = 1.0f + 0.004f * std::sin(TwoPi * 5.5f * t) * std::min(1.0f, t * 2.0f);
        }
        float v = a.Next(hz * vibrato) + 0.6f * b.Next(hz * 1.003f * vibrato);
        float env = Gate(static_cast<int>(i), gate, 0.025f, releaseFactor, release);
        out[i] += filter.Process(v) * env * velocity * 0.5f;
    }
}

// The sine carries the body unfiltered; the saw adds a quieter edge below about 500 Hz.
void Bass(std::span<float> out, float hz, float velocity, int gate) {
    Oscillator sine(Waveform::Sine), saw(Waveform::Saw);
    StateVariableFilter filter(FilterMode::LowPass, 500.0f, 0.8f);
    float release = 1.0f, releaseFactor = DecayFactor(0.12f);
    const size_t n = Audible(out, 0.12f, gate);
    constexpr size_t Block = 256;
    float body[Block], edge[Block];
    // Gives the start of the note an accent: the gain begins at 1, is about 0.78 after 0.1 s and
    // approaches 0.6.
    const float pluckFall = std::exp(-8.0f / Rate);
    float pluck = 1.0f;
    for (size_t start = 0; start < n; start += Block) {
        const size_t count = std::min(Block, n - start);
        sine.Fill(std::span<float>(body, count), hz);
        saw.Fill(std::span<float>(edge, count), hz);
        for (size_t k = 0; k < count; ++k) {
            const size_t i = start + k;
            float v = body[k] + 0.35f * filter.Process(edge[k]);
            float env = Gate(static_cast<int>(i), gate, 0.006f, releaseFactor, release);
            out[i] += v * (0.6f + 0.4f * pluck) * env * velocity;
            pluck *= pluckFall;
        }
    }
}

void Lead(std::span<float> out, float hz, float velocity, int gate) {
    Oscillator square(Waveform::Square), sub(Waveform::Triangle);
    square.SetPulseWidth(0.35f);
    StateVariableFilter filter(FilterMode::LowPass, std::min(hz * 5.0f, 6000.0f), 0.7f);
    float release = 1.0f, releaseFactor = DecayFactor(0.25f);
    const size_t n = Audible(out, 0.25f, gate);
    float f = hz;
    for (size_t i = 0; i < n; ++i) {
        float t = Seconds(static_cast<int>(i));
        if ((i & 15) == 0) {
            // No vibrato for 0.2 s, then it grows to 0.6% of the pitch by about 0.53 s; at 0.4 s
            // it is 0.36%. Short notes therefore stay steady.
            float depth = std::clamp((t - 0.2f) * 3.0f, 0.0f, 1.0f) * 0.006f;
            f = hz * (1.0f + depth * std::sin(TwoPi * 5.0f * t));
        }
        float v = filter.Process(square.Next(f)) * 0.6f + sub.Next(f) * 0.4f;
        out[i] += v * Gate(static_cast<int>(i), gate, 0.01f, releaseFactor, release) * velocity * 0.6f;
    }
}

void Kick(std::span<float> out, float velocity) {
    Thump(out, 150.0f, 45.0f, 0.06f, 0.35f, velocity);
}

void Snare(std::span<float> out, float velocity, uint32_t seed) {
    Thump(out, 240.0f, 180.0f, 0.02f, 0.12f, velocity * 0.5f);
    NoiseHit(out, 1200.0f, 9000.0f, 0.18f, velocity * 0.7f, seed);
}

// Open and closed differ only in decay, 0.25 s against 0.05 s.
void HiHat(std::span<float> out, float velocity, bool open, uint32_t seed) {
    NoiseHit(out, 7000.0f, 16000.0f, open ? 0.25f : 0.05f, velocity, seed);
}

// The pitch starts half as high again as `hz` and glides down to it.
void Tom(std::span<float> out, float hz, float velocity) {
    Thump(out, hz * 1.5f, hz, 0.05f, 0.4f, velocity);
}

// Unlike the decaying hits, it fills the whole span and fades to zero at its end. `peakAt` must
// lie inside the span to keep the envelope's points in order, and both frequencies must be
// positive for the sweep.
void Swish(std::span<float> out, float fromHz, float toHz, float peakAt, float velocity, uint32_t seed) {
    Noise noise(seed);
    StateVariableFilter band(FilterMode::BandPass, fromHz, 1.4f);
    const float length = Seconds(static_cast<int>(out.size()));
    Envelope env({{0.0f, 0.0f}, {peakAt, 1.0f, -1.5f}, {length, 0.0f, 2.5f}});
    for (size_t i = 0; i < out.size(); ++i) {
        float u = static_cast<float>(i) / static_cast<float>(out.size());
        // Equal ratios per step sound like an even sweep: halfway from 2200 to 700 Hz the band is
        // at about 1241 Hz, not 1450.
        if ((i & 7) == 0) band.SetCutoff(fromHz * std::pow(toHz / fromHz, u));
        out[i] += band.Process(noise.Next()) * env.At(Seconds(static_cast<int>(i))) * velocity;
    }
}

void Thump(std::span<float> out, float fromHz, float toHz, float glide, float decay, float velocity) {
    double phase = 0.0;
    float level = velocity, factor = DecayFactor(decay);
    const size_t n = Audible(out, decay);
    for (size_t i = 0; i < n; ++i) {
        float t = Seconds(static_cast<int>(i));
        // After `glide` seconds 37% of the distance is left: a kick from 150 to 45 Hz is then near
        // 84 Hz.
        float hz = toHz + (fromHz - toHz) * std::exp(-t / std::max(glide, 1e-3f));
        // The phase is summed step by step because the pitch moves; computing it as time times the
        // current pitch would give a wrong frequency.
        phase += hz / Rate;
        // Starting at a quarter cycle in would click; start at zero and ramp over half a millisecond.
        float onset = std::min(1.0f, static_cast<float>(i) / 22.0f);
        // Keeping only the fraction of a cycle preserves precision when the value is narrowed to
        // float.
        phase -= std::floor(phase);
        out[i] += std::sin(TwoPi * static_cast<float>(phase)) * level * onset;
        level *= factor;
    }
}

// A high-pass followed by a low-pass leaves the band between `lowHz` and `highHz`, so `lowHz`
// should be the smaller.
void NoiseHit(std::span<float> out, float lowHz, float highHz, float decay, float velocity, uint32_t seed) {
    Noise noise(seed);
    StateVariableFilter high(FilterMode::HighPass, lowHz, 0.7f), low(FilterMode::LowPass, highHz, 0.7f);
    float level = velocity, factor = DecayFactor(decay);
    const size_t n = Audible(out, decay);
    for (size_t i = 0; i < n; ++i) {
        float onset = std::min(1.0f, static_cast<float>(i) / 10.0f);
        out[i] += low.Process(high.Process(noise.Next())) * level * onset;
        level *= factor;
    }
}

// A buzzing saw plus breath noise runs through three band-passes side by side. The formants stay
// fixed while the pitch moves, so the vowel holds through the fall.
void Voice(std::span<float> out, float fromHz, float toHz, const float (&formants)[3], float velocity,
           float attack, uint32_t seed) {
    Oscillator source(Waveform::Saw);
    Noise breath(seed);
    StateVariableFilter f1(FilterMode::BandPass, formants[0], 6.0f),
        f2(FilterMode::BandPass, formants[1], 8.0f), f3(FilterMode::BandPass, formants[2], 10.0f);
    const float length = Seconds(static_cast<int>(out.size()));
    // The points need `attack` below 35% of the length: a 0.28 s grunt has 0.098 s of room and
    // uses 0.006 s.
    Envelope env({{0.0f, 0.0f}, {attack, 1.0f, 2.0f}, {length * 0.35f, 0.8f}, {length, 0.0f, 2.5f}});
    for (size_t i = 0; i < out.size(); ++i) {
        float t = Seconds(static_cast<int>(i));
        // From 135 to 108 Hz, the pitch at `u` = 0.2 is 135 - 5.4 + 16.2 = 145.8 Hz, the top of
        // the rise; from `u` = 0.4 on only the fall remains.
        float u = t / length;
        // Pitch rises a little on the push of breath, then falls toward `toHz`.
        float hz =
            fromHz + (toHz - fromHz) * u + fromHz * 0.12f * std::sin(3.14159f * std::min(u * 2.5f, 1.0f));
        float x = source.Next(hz) * 0.8f + breath.Next() * 0.25f;
        float v = f1.Process(x) + 0.5f * f2.Process(x) + 0.25f * f3.Process(x);
        out[i] += v * env.At(t) * velocity;
    }
}

// Scales quiet buffers up as well as loud ones down. A silent or empty buffer is left alone, since
// dividing by its peak would blow up.
void Normalize(Buffer& samples, float peak) {
    float largest = 0.0f;
    for (float s : samples) largest = std::max(largest, std::fabs(s));
    if (largest < 1e-9f) return;
    float scale = peak / largest;
    for (float& s : samples) s *= scale;
}

void FadeOut(Buffer& samples, float seconds, int channels) {
    // Samples are interleaved, so a frame is one sample per channel, and all channels of a frame
    // get the same gain.
    const int frames = static_cast<int>(samples.size()) / channels;
    const int fade = std::min(frames, Frames(seconds));
    for (int f = 0; f < fade; ++f) {
        // Counts back from the end: `f` = 0 is the last frame and becomes exactly zero. A buffer
        // shorter than the fade is faded over its whole length.
        float g = static_cast<float>(f) / static_cast<float>(fade);
        for (int c = 0; c < channels; ++c) samples[static_cast<size_t>((frames - 1 - f) * channels + c)] *= g;
    }
}

void TrimTail(Buffer& samples, int channels) {
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    // About 70 dB below the peak. In an all-zero buffer this is 0 and no sample is below it, so
    // silence keeps its length.
    const float floor = peak * 3e-4f;
    size_t end = samples.size();
    while (end > 0 && std::fabs(samples[end - 1]) < floor) --end;
    // Keeps 10 ms past the last audible sample, as far as the buffer reaches, to give the fade a
    // quiet stretch to work on.
    size_t keep = std::min(samples.size(), end + static_cast<size_t>(Frames(0.01f) * channels));
    // `end` can fall in the middle of a frame; rounding down to whole frames keeps the channels
    // aligned.
    keep -= keep % static_cast<size_t>(channels);
    samples.resize(keep);
}

// The order matters: the fade must act on the trimmed end, and scaling comes last so that the peak
// is exact even if the fade lowered the loudest sample.
engine::AudioClip MonoClip(std::string name, Buffer samples, float peak) {
    TrimTail(samples);
    FadeOut(samples, 0.01f);
    Normalize(samples, peak);
    return engine::AudioClip(std::move(name), 1, std::move(samples));
}

// Without `trim` the length and the ending stay as rendered and only the level changes.
engine::AudioClip StereoClip(std::string name, Buffer samples, float peak, bool trim) {
    if (trim) {
        TrimTail(samples, 2);
        FadeOut(samples, 0.02f, 2);
    }
    Normalize(samples, peak);
    return engine::AudioClip(std::move(name), 2, std::move(samples));
}

}  // namespace content::sounds
