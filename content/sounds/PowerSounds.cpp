// The area powers and the boosts.
#include <algorithm>
#include <cmath>

#include "content/sounds/Instruments.h"
#include "content/sounds/SoundRecipe.h"
#include "engine/audio/synth/Noise.h"
#include "engine/audio/synth/Oscillator.h"
#include "engine/audio/synth/StateVariableFilter.h"

namespace content::sounds {
namespace {
using engine::AudioClip;
using engine::FilterMode;
using engine::Noise;
using engine::Oscillator;
using engine::StateVariableFilter;
using engine::Waveform;

// The crack of the strike, an electric buzz, crackling sparks, and thunder rolling away.
AudioClip LightningCrack() {
    // All four layers add into this one buffer, so their gains matter only relative to each other;
    // MonoClip sets the final peak.
    Buffer s(static_cast<size_t>(Frames(1.3f)), 0.0f);
    NoiseHit(s, 1500.0f, 16000.0f, 0.06f, 1.0f, 201);
    Oscillator buzz(Waveform::Saw);
    StateVariableFilter buzzBand(FilterMode::BandPass, 1800.0f, 1.5f);
    Noise jitter(202);
    // Stopping at 0.18 s leaves little step: the decay has fallen to exp(-3.24), about 0.04, by
    // then.
    for (int i = 0; i < Frames(0.18f); ++i) {
        float t = Seconds(i);
        // A new random pitch offset on each sample roughens the saw into an electrical buzz
        // instead of a steady note.
        float hz = 70.0f * (1.0f + 0.3f * jitter.Next());
        s[static_cast<size_t>(i)] += buzzBand.Process(buzz.Next(hz)) * std::exp(-t * 18.0f) * 0.9f;
    }
    Noise sparks(203);
    for (int k = 0; k < 25; ++k) {
        // Multiplying two draws crowds the sparks towards the strike. Draws of 0.5 and 0.5 give
        // 0.0625 s and a level of 0.6 * 0.8125, about 0.49. Widening the 0.25 s spread past a
        // third of a second would turn the level negative.
        float at = 0.25f * sparks.Unit() * sparks.Unit();
        NoiseHit(From(s, at), 3000.0f, 14000.0f, 0.008f, 0.6f * (1.0f - at * 3.0f),
                 210 + static_cast<uint32_t>(k));
    }
    Noise rumble(204);
    StateVariableFilter low(FilterMode::LowPass, 160.0f, 0.9f);
    for (size_t i = 0; i < s.size(); ++i) {
        float t = Seconds(static_cast<int>(i));
        // The 50 ms rise lets the crack be heard first, and the sine makes the roll swell between
        // half and full level about 3.7 times a second.
        float env = std::min(1.0f, t / 0.05f) * std::exp(-t * 3.0f) * (0.75f + 0.25f * std::sin(t * 23.0f));
        // The large gain makes up for how little of the noise passes a 160 Hz low-pass.
        s[i] += low.Process(rumble.Next()) * env * 3.5f;
    }
    return MonoClip("LightningCrack", std::move(s), 0.85f);
}

// A crack, then shards of ice: many short, high, glassy pings scattered and thinning out.
AudioClip IceShatter() {
    Buffer s(static_cast<size_t>(Frames(0.8f)), 0.0f);
    NoiseHit(s, 3000.0f, 16000.0f, 0.03f, 1.6f, 301);  // the crack leads: it is the hit
    Noise shards(302);
    for (int k = 0; k < 40; ++k) {
        // Shards start between 0.003 and 0.303 s, bunched early, so the level factor below stays
        // above 0.39. All shard values come from one noise stream, so an extra draw here changes
        // every later shard.
        float at = 0.003f + 0.3f * shards.Unit() * shards.Unit();
        float hz = 2500.0f + 4500.0f * shards.Unit();
        float level = (0.25f + 0.35f * shards.Unit()) * (1.0f - at * 2.0f);
        const float glass[] = {1.0f, 1.51f, 2.37f};
        Bell(From(s, at), hz, level, 0.04f + 0.1f * shards.Unit(), glass);
    }
    Buffer tail(s.size(), 0.0f);
    NoiseHit(tail, 5000.0f, 12000.0f, 0.35f, 0.25f, 303);
    for (size_t i = 0; i < s.size(); ++i) s[i] += tail[i];
    return MonoClip("IceShatter", std::move(s), 0.7f);
}

// A gas hiss with bubbles rising through it.
AudioClip PoisonHiss() {
    Buffer s(static_cast<size_t>(Frames(1.0f)), 0.0f);
    Noise noise(401);
    StateVariableFilter band(FilterMode::BandPass, 5200.0f, 0.9f);
    for (size_t i = 0; i < s.size(); ++i) {
        float t = Seconds(static_cast<int>(i));
        // Full level holds until 0.55 s, then falls in a straight line to zero at the buffer's 1 s
        // end; at 0.775 s it is half.
        float env =
            std::min(1.0f, t / 0.04f) * (t < 0.55f ? 1.0f : std::max(0.0f, 1.0f - (t - 0.55f) / 0.45f));
        s[i] += band.Process(noise.Next()) * env * (0.8f + 0.2f * std::sin(t * 40.0f));
    }
    Noise bubbles(402);
    for (int k = 0; k < 9; ++k) {
        float at = 0.05f + 0.75f * bubbles.Unit();
        float hz = 250.0f + 250.0f * bubbles.Unit();
        Buffer blip(static_cast<size_t>(Frames(0.05f)), 0.0f);
        double phase = 0.0;
        for (size_t i = 0; i < blip.size(); ++i) {
            float u = static_cast<float>(i) / static_cast<float>(blip.size());
            // Phase is summed in cycles because the pitch changes on every sample: a 300 Hz bubble
            // climbs towards 660 Hz.
            phase += hz * (1.0f + u * 1.2f) / Rate;  // a bubble's pitch rises as it bursts
            // The half-sine window starts and ends each bubble near zero, so it doesn't click.
            blip[i] = static_cast<float>(std::sin(6.2831853 * phase)) * std::sin(3.14159f * u) * 0.5f;
        }
        auto target = From(s, at);
        for (size_t i = 0; i < std::min(blip.size(), target.size()); ++i) target[i] += blip[i];
    }
    return MonoClip("PoisonHiss", std::move(s), 0.55f);
}

// A boost taking hold: air rushing up in pitch with a bright shimmer on top.
AudioClip BoostWhoosh() {
    Buffer s(static_cast<size_t>(Frames(0.6f)), 0.0f);
    Swish(s, 350.0f, 3500.0f, 0.28f, 1.0f, 501);
    Oscillator shimmer(Waveform::Sine);
    for (size_t i = 0; i < s.size(); ++i) {
        float u = static_cast<float>(i) / static_cast<float>(s.size());
        float env = std::sin(3.14159f * u);
        // The glide runs from 600 to 1800 Hz, and the squared envelope peaks at 0.3 s, just where
        // the bell enters.
        s[i] += shimmer.Next(600.0f * std::pow(3.0f, u)) * env * env * 0.12f;
    }
    const float sparkle[] = {1.0f, 2.0f};
    Bell(From(s, 0.3f), Hz(88.0f), 0.15f, 0.3f, sparkle);
    return MonoClip("BoostWhoosh", std::move(s), 0.65f);
}
}  // namespace

std::vector<SoundRecipe> PowerRecipes() {
    // The functions are listed, not called, so building this table renders no audio.
    return {
        {"LightningCrack", SoundKind::Hit, LightningCrack},
        {"IceShatter", SoundKind::Hit, IceShatter},
        {"PoisonHiss", SoundKind::Effect, PoisonHiss},
        {"BoostWhoosh", SoundKind::Effect, BoostWhoosh},
    };
}

}  // namespace content::sounds
