// Bows, arrows, blows and voices of the battlefield.
#include <cmath>

#include "content/sounds/Instruments.h"
#include "content/sounds/SoundRecipe.h"
#include "engine/audio/synth/Noise.h"
#include "engine/audio/synth/StateVariableFilter.h"

namespace content::sounds {
namespace {
using engine::AudioClip;
using engine::FilterMode;
using engine::Noise;
using engine::StateVariableFilter;

// The string's snap, the arrow leaving, and the wood of the bow answering.
AudioClip BowTwang(const char* name, float stringHz, uint32_t seed) {
    // The buffer starts at zero because the instruments add their samples to what is already
    // there. That lets the layers below stack in one buffer.
    Buffer s(static_cast<size_t>(Frames(0.45f)), 0.0f);
    Buffer string(s.size(), 0.0f);
    Pluck(string, stringHz, 1.0f, 0.85f, 0.28f, seed);
    for (size_t i = 0; i < s.size(); ++i) s[i] += string[i] * 0.8f;
    // The layers take `seed`, `seed + 1` and `seed + 2` so that their noise differs. The callers'
    // seeds (11, 23, 37) lie far enough apart that no two variants share one.
    NoiseHit(s, 1800.0f, 6000.0f, 0.015f, 0.35f, seed + 1);
    // The wood is tuned from the string, so it follows the variant's pitch: 110 Hz gives a knock
    // gliding from 198 toward 132 Hz.
    Thump(s, stringHz * 1.8f, stringHz * 1.2f, 0.02f, 0.08f, 0.35f);
    // Swish stretches over the whole span it is given, so this one sweeps until the clip's end and
    // peaks 0.035 s into the clip.
    Swish(From(s, 0.005f), 2200.0f, 700.0f, 0.03f, 0.3f, seed + 2);
    // MonoClip rescales the mix to this peak, so the gains above only set the balance between
    // layers, not the loudness of the clip.
    return MonoClip(name, std::move(s), 0.75f);
}

AudioClip BowTwang1() {
    return BowTwang("BowTwang1", 110.0f, 11);
}
AudioClip BowTwang2() {
    return BowTwang("BowTwang2", 123.0f, 23);
}
AudioClip BowTwang3() {
    return BowTwang("BowTwang3", 98.0f, 37);
}

// A dull, wet thud: low and short, no ring.
AudioClip ArrowHitFlesh() {
    Buffer s(static_cast<size_t>(Frames(0.25f)), 0.0f);
    Thump(s, 150.0f, 55.0f, 0.03f, 0.14f, 1.0f);
    // The noise gets its own buffer so that the band-pass below shapes it alone; filtering `s`
    // would colour the thump as well.
    Buffer squelch(s.size(), 0.0f);
    NoiseHit(squelch, 300.0f, 1500.0f, 0.07f, 0.8f, 41);
    StateVariableFilter body(FilterMode::BandPass, 650.0f, 2.0f);
    for (size_t i = 0; i < s.size(); ++i) s[i] += body.Process(squelch[i]) * 1.4f;
    NoiseHit(s, 3000.0f, 8000.0f, 0.004f, 0.25f, 42);
    return MonoClip("ArrowHitFlesh", std::move(s), 0.7f);
}

// A hard knock with the ringing modes of a plank, and the shaft quivering after.
AudioClip ArrowHitWood() {
    Buffer s(static_cast<size_t>(Frames(0.4f)), 0.0f);
    NoiseHit(s, 2500.0f, 9000.0f, 0.006f, 0.6f, 51);
    // Each row is frequency in Hz, decay in seconds, strength. Bell takes strength before decay,
    // hence `m[2]` ahead of `m[1]` in the call.
    static const float modes[][3] = {
        {380.0f, 0.12f, 1.0f}, {830.0f, 0.08f, 0.6f}, {1460.0f, 0.05f, 0.4f}, {2310.0f, 0.03f, 0.25f}};
    for (const auto& m : modes) {
        // One ratio per call gives each mode the decay from its row; passing several ratios at
        // once would make Bell derive the decays from one value.
        const float ratio[] = {1.0f};
        Bell(s, m[0], m[2] * 0.5f, m[1], ratio);
    }
    Thump(s, 220.0f, 160.0f, 0.01f, 0.07f, 0.5f);
    Buffer quiver(s.size(), 0.0f);
    // Equal start and end pitch means no glide, just a steady 95 Hz tone. It is kept out of `s` so
    // that the wobble below leaves the knock alone.
    Thump(From(quiver, 0.01f), 95.0f, 95.0f, 0.01f, 0.35f, 0.3f);
    for (size_t i = 0; i < s.size(); ++i) {
        // The gain swings between 0 and 1, 28 times a second.
        float wobble = 0.5f + 0.5f * std::sin(6.2831853f * 28.0f * Seconds(static_cast<int>(i)));
        s[i] += quiver[i] * wobble;
    }
    return MonoClip("ArrowHitWood", std::move(s), 0.7f);
}

// Vowel formants (F1, F2, F3) of the voices.
constexpr float Uh[3] = {640.0f, 1190.0f, 2390.0f};
constexpr float Eh[3] = {530.0f, 1840.0f, 2480.0f};
constexpr float Ah[3] = {730.0f, 1090.0f, 2440.0f};
constexpr float Oh[3] = {570.0f, 840.0f, 2410.0f};

// The buffer length sets the timing, since Voice spreads its pitch fall and fade over the whole
// span. Grunt1 drops from 135 toward 108 Hz in 0.28 s.
AudioClip Grunt(const char* name, float hz, const float (&vowel)[3], uint32_t seed) {
    Buffer s(static_cast<size_t>(Frames(0.28f)), 0.0f);
    Voice(s, hz, hz * 0.8f, vowel, 1.0f, 0.006f, seed);
    NoiseHit(s, 400.0f, 3000.0f, 0.03f, 0.15f, seed + 1);  // the blow that forced it out
    return MonoClip(name, std::move(s), 0.6f);
}

AudioClip Grunt1() {
    return Grunt("Grunt1", 135.0f, Uh, 61);
}
AudioClip Grunt2() {
    return Grunt("Grunt2", 155.0f, Eh, 62);
}
AudioClip Grunt3() {
    return Grunt("Grunt3", 115.0f, Ah, 63);
}

// Longer and with a deeper fall than a grunt: DieGroan1 sinks from 140 toward 77 Hz over 0.75 s,
// with no noise burst for a blow.
AudioClip DieGroan(const char* name, float hz, const float (&vowel)[3], uint32_t seed) {
    Buffer s(static_cast<size_t>(Frames(0.75f)), 0.0f);
    Voice(s, hz, hz * 0.55f, vowel, 1.0f, 0.01f, seed);
    return MonoClip(name, std::move(s), 0.6f);
}

AudioClip DieGroan1() {
    return DieGroan("DieGroan1", 140.0f, Oh, 71);
}
AudioClip DieGroan2() {
    return DieGroan("DieGroan2", 120.0f, Uh, 72);
}

// Steel on steel: the inharmonic modes of a struck bar over a short scrape.
AudioClip SwordHit() {
    Buffer s(static_cast<size_t>(Frames(0.45f)), 0.0f);
    static const float bar[] = {1.0f, 2.76f, 5.40f, 8.93f};
    Bell(s, 520.0f, 0.8f, 0.4f, bar);
    // 1237 Hz is no whole multiple of 520 Hz, so these two partials (1237 and about 3414 Hz) fall
    // between those of the first bell.
    const float shimmer[] = {1.0f, 2.76f};
    Bell(s, 1237.0f, 0.3f, 0.25f, shimmer);
    NoiseHit(s, 2000.0f, 12000.0f, 0.02f, 0.8f, 81);
    Thump(s, 180.0f, 90.0f, 0.02f, 0.06f, 0.4f);
    return MonoClip("SwordHit", std::move(s), 0.7f);
}

// A sharp crack, the body of the blast, and a short echo off the hills.
AudioClip GunShot() {
    Buffer s(static_cast<size_t>(Frames(0.6f)), 0.0f);
    NoiseHit(s, 1000.0f, 14000.0f, 0.025f, 1.0f, 91);
    NoiseHit(s, 80.0f, 1500.0f, 0.16f, 0.8f, 92);
    Thump(s, 110.0f, 50.0f, 0.03f, 0.12f, 0.7f);
    // The echo is a duller, quieter burst that starts 90 ms in; From shifts the span, so NoiseHit
    // needs no delay of its own.
    NoiseHit(From(s, 0.09f), 200.0f, 1200.0f, 0.35f, 0.15f, 93);
    return MonoClip("GunShot", std::move(s), 0.75f);
}

// A bullet or a thrown rock striking the wall: click, thud, grit.
AudioClip BulletHit() {
    Buffer s(static_cast<size_t>(Frames(0.25f)), 0.0f);
    NoiseHit(s, 3000.0f, 10000.0f, 0.005f, 0.6f, 101);
    Thump(s, 120.0f, 80.0f, 0.02f, 0.09f, 0.8f);
    Buffer grit(s.size(), 0.0f);
    NoiseHit(grit, 600.0f, 4000.0f, 0.12f, 0.5f, 102);
    Noise sparse(103);
    // A draw below 0.3 lets the sample through whole, otherwise a fifth of it remains, which
    // breaks the smooth noise into grains.
    for (size_t i = 0; i < s.size(); ++i) s[i] += grit[i] * (sparse.Unit() < 0.3f ? 1.0f : 0.2f);
    return MonoClip("BulletHit", std::move(s), 0.65f);
}

// A sub-bass boom under a blast of noise whose brightness closes, then falling debris.
AudioClip Explosion() {
    Buffer s(static_cast<size_t>(Frames(1.7f)), 0.0f);
    Thump(s, 90.0f, 32.0f, 0.15f, 0.9f, 1.0f);
    Noise noise(111);
    StateVariableFilter low(FilterMode::LowPass, 6000.0f, 0.8f);
    float level = 1.0f;
    // Per-sample factor for a 60 dB fall in 1.6 s, just short of the 1.7 s buffer, so the blast
    // has faded before the clip ends.
    const float fall = std::exp(std::log(0.001f) / (1.6f * Rate));
    for (size_t i = 0; i < s.size(); ++i) {
        float t = Seconds(static_cast<int>(i));
        // The cutoff falls from 6150 Hz toward 150 Hz and is near 331 Hz after one second.
        // Updating it every 16 samples saves an `exp` on the others.
        if ((i & 15) == 0) low.SetCutoff(150.0f + 6000.0f * std::exp(-t * 3.5f));
        // The noise starts at full level, so a 40-sample ramp keeps it from clicking.
        float onset = std::min(1.0f, static_cast<float>(i) / 40.0f);
        s[i] += low.Process(noise.Next()) * level * onset * 1.2f;
        level *= fall;
    }
    Noise debris(112);
    Buffer crackle(s.size(), 0.0f);
    for (int k = 0; k < 30; ++k) {
        // Multiplying two draws crowds the pieces toward the start: 0.5 and 0.5 give 0.3 s, not
        // 0.5 s. With draws from 0 to 1, `at` stays within 0.9, so the gain `1 - at` below never
        // reaches zero.
        float at = 0.1f + 0.8f * debris.Unit() * debris.Unit();
        NoiseHit(From(crackle, at), 500.0f, 3500.0f, 0.03f, 0.3f * (1.0f - at),
                 120 + static_cast<uint32_t>(k));
    }
    for (size_t i = 0; i < s.size(); ++i) s[i] += crackle[i];
    return MonoClip("Explosion", std::move(s), 0.85f);
}

// Earth heaving as a burrower comes up: a low swell with crumbling dirt.
AudioClip BurrowRumble() {
    Buffer s(static_cast<size_t>(Frames(0.9f)), 0.0f);
    Noise noise(131);
    StateVariableFilter low(FilterMode::LowPass, 140.0f, 1.2f);
    for (size_t i = 0; i < s.size(); ++i) {
        float t = Seconds(static_cast<int>(i));
        // Rises for 0.15 s, then falls in a straight line to zero at 0.15 + 0.75 = 0.9 s, the
        // buffer's length. Change these numbers together with the length.
        float env = std::min(1.0f, t / 0.15f) * std::max(0.0f, 1.0f - (t - 0.15f) / 0.75f);
        // The 140 Hz low-pass removes most of the noise's energy; the factor 3 brings the swell
        // back up against the crumbs.
        s[i] += low.Process(noise.Next()) * env * 3.0f;
    }
    Noise crumbs(132);
    for (int k = 0; k < 18; ++k)
        NoiseHit(From(s, 0.08f + 0.6f * crumbs.Unit()), 500.0f, 2500.0f, 0.04f, 0.25f,
                 140 + static_cast<uint32_t>(k));
    return MonoClip("BurrowRumble", std::move(s), 0.7f);
}
}  // namespace

// The table pairs names with functions, so nothing is synthesised here. Each name is repeated
// inside its function as the clip's name; keep the two in step.
std::vector<SoundRecipe> CombatRecipes() {
    return {
        {"BowTwang1", SoundKind::Hit, BowTwang1},
        {"BowTwang2", SoundKind::Hit, BowTwang2},
        {"BowTwang3", SoundKind::Hit, BowTwang3},
        {"ArrowHitFlesh", SoundKind::Hit, ArrowHitFlesh},
        {"ArrowHitWood", SoundKind::Hit, ArrowHitWood},
        {"Grunt1", SoundKind::Hit, Grunt1},
        {"Grunt2", SoundKind::Hit, Grunt2},
        {"Grunt3", SoundKind::Hit, Grunt3},
        {"DieGroan1", SoundKind::Effect, DieGroan1},
        {"DieGroan2", SoundKind::Effect, DieGroan2},
        {"SwordHit", SoundKind::Hit, SwordHit},
        {"GunShot", SoundKind::Hit, GunShot},
        {"BulletHit", SoundKind::Hit, BulletHit},
        {"Explosion", SoundKind::Hit, Explosion},
        {"BurrowRumble", SoundKind::Effect, BurrowRumble},
    };
}

}  // namespace content::sounds
