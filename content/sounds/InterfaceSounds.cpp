// Buttons, panels, coins, stars and the shop.
#include <algorithm>
#include <cmath>

#include "content/sounds/Instruments.h"
#include "content/sounds/SoundRecipe.h"
#include "engine/audio/synth/Oscillator.h"
#include "engine/audio/synth/StateVariableFilter.h"

namespace content::sounds {
namespace {
using engine::AudioClip;
using engine::FilterMode;
using engine::Oscillator;
using engine::StateVariableFilter;
using engine::Waveform;

// Notes of the interface, all in C major so that any two sounding together agree.
constexpr float C5 = 72, E5 = 76, G5 = 79, B5 = 83, C6 = 84, E6 = 88, G6 = 91, C7 = 96;

// A short tick: a high blip over a noise transient.
AudioClip Click() {
    Buffer s(static_cast<size_t>(Frames(0.04f)), 0.0f);
    Thump(s, 2600.0f, 1800.0f, 0.004f, 0.02f, 0.8f);
    NoiseHit(s, 4000.0f, 12000.0f, 0.003f, 0.5f, 601);
    return MonoClip("Click", std::move(s), 0.5f);
}

// Two soft square tones stepping down (pausing) - the same blip serves to resume.
AudioClip PauseBlip() {
    Buffer s(static_cast<size_t>(Frames(0.16f)), 0.0f);
    Oscillator square(Waveform::Square);
    StateVariableFilter soft(FilterMode::LowPass, 2500.0f, 0.7f);
    for (size_t i = 0; i < s.size(); ++i) {
        float t = Seconds(static_cast<int>(i));
        float hz = t < 0.06f ? Hz(E6) : Hz(B5);
        float local = t < 0.06f ? t : t - 0.06f;
        float env = std::min(1.0f, local / 0.002f) * std::exp(-local * 25.0f);
        s[i] += soft.Process(square.Next(hz)) * env;
    }
    return MonoClip("PauseBlip", std::move(s), 0.45f);
}

// Two bright chimes, the second a fourth higher: the sound of money.
AudioClip CoinCollect() {
    Buffer s(static_cast<size_t>(Frames(0.7f)), 0.0f);
    static const float metal[] = {1.0f, 2.0f, 3.0f, 5.04f};
    Bell(s, Hz(B5), 0.7f, 0.15f, metal);
    Bell(From(s, 0.07f), Hz(E6), 1.0f, 0.5f, metal);
    return MonoClip("CoinCollect", std::move(s), 0.6f);
}

// Each star a chime higher than the last, the third with a sparkle above it.
AudioClip Star(const char* name, float pitch, bool sparkle) {
    Buffer s(static_cast<size_t>(Frames(1.0f)), 0.0f);
    Chime(s, Hz(pitch), 1.0f, 0.9f);
    Chime(From(s, 0.01f), Hz(pitch + 12.0f), 0.25f, 0.5f);
    if (sparkle)
        for (int k = 0; k < 4; ++k)
            Chime(From(s, 0.08f + 0.06f * static_cast<float>(k)), Hz(C7 + 4.0f * static_cast<float>(k % 2)),
                  0.15f, 0.3f);
    return MonoClip(name, std::move(s), 0.6f);
}

AudioClip Star1() {
    return Star("Star1", C6, false);
}
AudioClip Star2() {
    return Star("Star2", E6, false);
}
AudioClip Star3() {
    return Star("Star3", G6, true);
}

AudioClip PanelOpen() {
    Buffer s(static_cast<size_t>(Frames(0.22f)), 0.0f);
    Swish(s, 700.0f, 2600.0f, 0.06f, 1.0f, 701);
    return MonoClip("PanelOpen", std::move(s), 0.45f);
}

AudioClip PanelHide() {
    Buffer s(static_cast<size_t>(Frames(0.22f)), 0.0f);
    Swish(s, 2600.0f, 600.0f, 0.05f, 1.0f, 702);
    return MonoClip("PanelHide", std::move(s), 0.45f);
}

// A panel sliding in, with a soft chime as it lands.
AudioClip ShowStagePanel() {
    Buffer s(static_cast<size_t>(Frames(0.7f)), 0.0f);
    Swish(s, 500.0f, 2000.0f, 0.12f, 0.8f, 703);
    Chime(From(s, 0.14f), Hz(G5), 0.5f, 0.5f);
    return MonoClip("ShowStagePanel", std::move(s), 0.5f);
}

// An archer joins: two harp notes up a fourth.
AudioClip AddArcher() {
    Buffer s(static_cast<size_t>(Frames(0.8f)), 0.0f);
    Pluck(s, Hz(G5 - 12.0f), 0.8f, 0.7f, 0.6f, 801);
    Pluck(From(s, 0.09f), Hz(C5), 1.0f, 0.7f, 0.7f, 802);
    Chime(From(s, 0.09f), Hz(C6), 0.2f, 0.4f);
    return MonoClip("AddArcher", std::move(s), 0.6f);
}

// An archer upgraded: a rising arpeggio that lands on a bell.
AudioClip UpgradeArcher() {
    Buffer s(static_cast<size_t>(Frames(1.0f)), 0.0f);
    const float notes[] = {C5, E5, G5};
    for (int k = 0; k < 3; ++k)
        Pluck(From(s, 0.07f * static_cast<float>(k)), Hz(notes[k]), 0.8f, 0.75f, 0.5f,
              810 + static_cast<uint32_t>(k));
    Chime(From(s, 0.21f), Hz(C6), 0.8f, 0.7f);
    return MonoClip("UpgradeArcher", std::move(s), 0.6f);
}

// A purchase: the coin, then a full major chord of chimes.
AudioClip Purchased() {
    Buffer s(static_cast<size_t>(Frames(1.0f)), 0.0f);
    static const float metal[] = {1.0f, 2.0f, 3.0f, 5.04f};
    Bell(s, Hz(B5), 0.5f, 0.12f, metal);
    for (float p : {C6, E6, G6}) Chime(From(s, 0.08f), Hz(p), 0.6f, 0.8f);
    return MonoClip("Purchased", std::move(s), 0.6f);
}

// A shop upgrade: a rising filtered sweep that ends on a high chime.
AudioClip Upgrade() {
    Buffer s(static_cast<size_t>(Frames(0.9f)), 0.0f);
    Oscillator saw(Waveform::Saw);
    StateVariableFilter filter(FilterMode::LowPass, 300.0f, 2.0f);
    const int sweep = Frames(0.28f);
    for (int i = 0; i < sweep; ++i) {
        float u = static_cast<float>(i) / static_cast<float>(sweep);
        filter.SetCutoff(300.0f * std::pow(15.0f, u));
        float env = std::min(1.0f, static_cast<float>(i) / 100.0f) * (1.0f - u * u);
        s[static_cast<size_t>(i)] += filter.Process(saw.Next(Hz(G5 - 24.0f) * (1.0f + u))) * env * 0.5f;
    }
    Chime(From(s, 0.26f), Hz(G6), 0.9f, 0.6f);
    Chime(From(s, 0.26f), Hz(C6), 0.4f, 0.6f);
    return MonoClip("Upgrade", std::move(s), 0.6f);
}

// Refused: two low buzzes, the second lower - unmistakably "no".
AudioClip NotEnoughCoins() {
    Buffer s(static_cast<size_t>(Frames(0.36f)), 0.0f);
    Oscillator square(Waveform::Square);
    StateVariableFilter soft(FilterMode::LowPass, 900.0f, 0.8f);
    for (size_t i = 0; i < s.size(); ++i) {
        float t = Seconds(static_cast<int>(i));
        bool second = t >= 0.18f;
        float local = second ? t - 0.18f : t;
        float gate =
            local < 0.12f ? std::min(1.0f, local / 0.003f) : std::max(0.0f, 1.0f - (local - 0.12f) / 0.02f);
        s[i] += soft.Process(square.Next(second ? 98.0f : 110.0f)) * gate;
    }
    return MonoClip("NotEnoughCoins", std::move(s), 0.5f);
}

// The game speed going up or back: a quick pitch glide with a blip at its end.
AudioClip SpeedGlide(const char* name, float fromHz, float toHz) {
    Buffer s(static_cast<size_t>(Frames(0.25f)), 0.0f);
    Oscillator sine(Waveform::Sine);
    const int glide = Frames(0.15f);
    for (int i = 0; i < glide; ++i) {
        float u = static_cast<float>(i) / static_cast<float>(glide);
        float env = std::min(1.0f, static_cast<float>(i) / 60.0f) * (1.0f - 0.5f * u);
        s[static_cast<size_t>(i)] += sine.Next(fromHz * std::pow(toHz / fromHz, u)) * env;
    }
    Thump(From(s, 0.15f), toHz, toHz, 0.01f, 0.08f, 0.6f);
    return MonoClip(name, std::move(s), 0.45f);
}

AudioClip TimeUp() {
    return SpeedGlide("TimeUp", 500.0f, 1500.0f);
}
AudioClip TimeDown() {
    return SpeedGlide("TimeDown", 1500.0f, 500.0f);
}
}  // namespace

std::vector<SoundRecipe> InterfaceRecipes() {
    return {
        {"Click", SoundKind::Hit, Click},
        {"PauseBlip", SoundKind::Hit, PauseBlip},
        {"CoinCollect", SoundKind::Chime, CoinCollect},
        {"Star1", SoundKind::Chime, Star1},
        {"Star2", SoundKind::Chime, Star2},
        {"Star3", SoundKind::Chime, Star3},
        {"PanelOpen", SoundKind::Effect, PanelOpen},
        {"PanelHide", SoundKind::Effect, PanelHide},
        {"ShowStagePanel", SoundKind::Effect, ShowStagePanel},
        {"AddArcher", SoundKind::Chime, AddArcher},
        {"UpgradeArcher", SoundKind::Chime, UpgradeArcher},
        {"Purchased", SoundKind::Chime, Purchased},
        {"Upgrade", SoundKind::Chime, Upgrade},
        {"NotEnoughCoins", SoundKind::Hit, NotEnoughCoins},
        {"TimeUp", SoundKind::Chime, TimeUp},
        {"TimeDown", SoundKind::Chime, TimeDown},
    };
}

}  // namespace content::sounds
