// The looping themes, the victory and failure stingers, the boss's horn call and the main menu's jingle.
#include <cmath>

#include "content/sounds/Instruments.h"
#include "content/sounds/SoundRecipe.h"
#include "engine/audio/synth/Echo.h"
#include "engine/audio/synth/Sequencer.h"

namespace content::sounds {
namespace {
using engine::AudioClip;
using engine::Echo;
using engine::Sequencer;
using Span = std::span<float>;

// The band: every instrument the music uses, registered on one sequencer.
struct Band {
    int pad, pluck, bell, bass, lead, brass, kick, snare, hat, openHat, tom;
};

Band Register(Sequencer& seq) {
    Band b{};
    b.pad = seq.AddInstrument([](Span o, float hz, float v, int gate) { Pad(o, hz, v, gate); }, 1.7);
    b.pluck = seq.AddInstrument([](Span o, float hz, float v,
                                   int) { Pluck(o, hz, v, 0.55f, 1.1f, static_cast<uint32_t>(hz * 7.0f)); },
                                1.6);
    b.bell = seq.AddInstrument([](Span o, float hz, float v, int) { Chime(o, hz, v, 1.6f); }, 2.3);
    b.bass = seq.AddInstrument([](Span o, float hz, float v, int gate) { Bass(o, hz, v, gate); }, 0.3);
    b.lead = seq.AddInstrument([](Span o, float hz, float v, int gate) { Lead(o, hz, v, gate); }, 0.5);
    b.brass = seq.AddInstrument([](Span o, float hz, float v, int gate) { Brass(o, hz, v, gate); }, 0.6);
    b.kick = seq.AddInstrument([](Span o, float, float v, int) { Kick(o, v); }, 0.4);
    b.snare = seq.AddInstrument([](Span o, float, float v, int) { Snare(o, v, 901); }, 0.3);
    b.hat = seq.AddInstrument([](Span o, float, float v, int) { HiHat(o, v, false, 902); }, 0.08);
    b.openHat = seq.AddInstrument([](Span o, float, float v, int) { HiHat(o, v, true, 903); }, 0.3);
    b.tom = seq.AddInstrument([](Span o, float hz, float v, int) { Tom(o, hz, v); }, 0.45);
    return b;
}

struct Chord {
    float bass;
    float tones[3];
};

// Calm menu music in F major at 80 beats a minute: eight bars, 24 seconds. Harp arpeggios over a soft
// pad and a walking bass; a bell melody in the second half.
AudioClip MenuTheme() {
    Sequencer seq(80.0);
    Band b = Register(seq);
    const Chord bars[8] = {{41, {65, 69, 72}}, {38, {62, 65, 69}}, {46, {58, 62, 65}}, {36, {60, 64, 67}},
                           {41, {65, 69, 72}}, {38, {62, 65, 69}}, {46, {58, 62, 65}}, {36, {60, 64, 67}}};
    for (int bar = 0; bar < 8; ++bar) {
        const Chord& c = bars[bar];
        const double at = bar * 4.0;
        for (float tone : c.tones) seq.Add({at, 4.0, tone, 0.35f, 0.0f, b.pad});
        seq.Add({at, 1.9, c.bass, 0.55f, 0.0f, b.bass});
        seq.Add({at + 2.0, 1.9, c.bass + 7.0f, 0.45f, 0.0f, b.bass});
        const float arpeggio[8] = {c.tones[0],      c.tones[2], c.tones[1] + 12, c.tones[2],
                                   c.tones[0] + 12, c.tones[2], c.tones[1] + 12, c.tones[2]};
        for (int step = 0; step < 8; ++step)
            seq.Add({at + step * 0.5, 0.5, arpeggio[step], step % 4 == 0 ? 0.5f : 0.35f,
                     step % 2 == 0 ? -0.35f : 0.35f, b.pluck});
    }
    const Sequencer::Note melody[] = {
        {16.0, 2.0, 81}, {18.0, 2.0, 84}, {20.0, 1.5, 86}, {21.5, 0.5, 84}, {22.0, 2.0, 81},
        {24.0, 1.0, 77}, {25.0, 1.0, 79}, {26.0, 2.0, 81}, {28.0, 3.0, 79}, {31.0, 1.0, 76},
    };
    for (Sequencer::Note n : melody) {
        n.velocity = 0.3f;
        n.pan = 0.15f;
        n.instrument = b.bell;
        seq.Add(n);
    }
    std::vector<float> loop = seq.RenderLoop(32.0);
    Echo(static_cast<float>(seq.SecondsPerBeat() * 0.75), 0.35f, 0.3f).ApplyToLoop(loop);
    return StereoClip("MenuTheme", std::move(loop), 0.6f, false);
}

// The world map's travelling tune in D major at 96 beats a minute: eight bars, 20 seconds. A plucked
// walking line over a pad, a light beat of kick and hat, and a bell answer in the last four bars.
AudioClip MapTheme() {
    Sequencer seq(96.0);
    Band b = Register(seq);
    const Chord bars[8] = {{38, {62, 66, 69}}, {43, {62, 67, 71}}, {45, {61, 64, 69}}, {38, {62, 66, 69}},
                           {47, {62, 66, 71}}, {43, {62, 67, 71}}, {45, {61, 64, 69}}, {38, {62, 66, 69}}};
    for (int bar = 0; bar < 8; ++bar) {
        const Chord& c = bars[bar];
        const double at = bar * 4.0;
        for (float tone : c.tones) seq.Add({at, 4.0, tone, 0.28f, 0.0f, b.pad});
        for (int beat = 0; beat < 4; ++beat) {
            const float walk[4] = {c.bass, c.bass + 7.0f, c.bass + 12.0f, c.bass + 7.0f};
            seq.Add({at + beat, 0.9, walk[beat], 0.45f, 0.0f, b.bass});
            if (beat % 2 == 0) seq.Add({at + beat, 0.1, 0, 0.35f, 0.0f, b.kick});
            seq.Add({at + beat + 0.5, 0.1, 0, 0.18f, 0.3f, b.hat});
        }
        const float line[6] = {c.tones[0], c.tones[1], c.tones[2], c.tones[1] + 12, c.tones[2], c.tones[1]};
        const double steps[6] = {0.0, 0.5, 1.0, 2.0, 2.5, 3.0};
        for (int k = 0; k < 6; ++k)
            seq.Add({at + steps[k], 0.5, line[k], k == 0 ? 0.5f : 0.36f, k % 2 == 0 ? -0.3f : 0.3f, b.pluck});
    }
    const Sequencer::Note answer[] = {{16.0, 1.0, 81}, {17.0, 1.0, 83}, {18.0, 2.0, 85}, {20.0, 2.0, 86},
                                      {22.0, 2.0, 83}, {24.0, 1.5, 81}, {25.5, 0.5, 79}, {26.0, 2.0, 78},
                                      {28.0, 4.0, 81}};
    for (Sequencer::Note n : answer) {
        n.velocity = 0.28f;
        n.pan = -0.15f;
        n.instrument = b.bell;
        seq.Add(n);
    }
    std::vector<float> loop = seq.RenderLoop(32.0);
    Echo(static_cast<float>(seq.SecondsPerBeat() * 0.5), 0.3f, 0.25f).ApplyToLoop(loop);
    return StereoClip("MapTheme", std::move(loop), 0.6f, false);
}

// Battle music: twelve bars of steady drums and a pulsing bass, brass stabs, then a lead tune; a tom
// fill in the last bar runs back into the top. Each world plays it in its own key and pace: A minor
// at 120 beats a minute on the green hills (24 seconds), D minor at 108 in the desert, E minor at 96
// in the snow, where the lead is a bell.
AudioClip BattleMusic(const char* name, double bpm, float transpose, bool bellLead) {
    Sequencer seq(bpm);
    Band b = Register(seq);
    const Chord bars[12] = {{45, {57, 60, 64}}, {41, {57, 60, 65}}, {48, {55, 60, 64}}, {43, {55, 59, 62}},
                            {45, {57, 60, 64}}, {41, {57, 60, 65}}, {43, {55, 59, 62}}, {40, {56, 59, 64}},
                            {45, {57, 60, 64}}, {41, {57, 60, 65}}, {38, {57, 62, 65}}, {40, {56, 59, 64}}};
    for (int bar = 0; bar < 12; ++bar) {
        Chord c = bars[bar];
        c.bass += transpose;
        for (float& tone : c.tones) tone += transpose;
        const double at = bar * 4.0;
        for (float tone : c.tones) seq.Add({at, 4.0, tone, 0.22f, 0.0f, b.pad});
        for (int step = 0; step < 8; ++step)
            seq.Add({at + step * 0.5, 0.45, c.bass + (step % 4 == 3 ? 12.0f : 0.0f),
                     step % 2 == 0 ? 0.6f : 0.45f, 0.0f, b.bass});
        if (bar < 4 || bar >= 8)
            for (double stab : {0.0, 1.5, 3.0})
                for (float tone : c.tones) seq.Add({at + stab, 0.4, tone, 0.28f, -0.2f, b.brass});
        seq.Add({at, 0.5, 0, 0.9f, 0.0f, b.kick});
        seq.Add({at + 2.0, 0.5, 0, 0.85f, 0.0f, b.kick});
        seq.Add({at + 2.5, 0.5, 0, 0.6f, 0.0f, b.kick});
        seq.Add({at + 1.0, 0.5, 0, 0.55f, 0.1f, b.snare});
        if (bar != 11) seq.Add({at + 3.0, 0.5, 0, 0.55f, 0.1f, b.snare});
        for (int step = 0; step < 8; ++step)
            seq.Add({at + step * 0.5, 0.25, 0, step == 7 ? 0.22f : (step % 2 ? 0.16f : 0.25f), 0.4f,
                     step == 7 ? b.openHat : b.hat});
    }
    const float fill[4] = {200.0f, 170.0f, 140.0f, 110.0f};
    for (int k = 0; k < 4; ++k) {
        float pitch = 69.0f + 12.0f * std::log2(fill[k] / 440.0f);  // the tom's drum pitch as a note
        seq.Add({44.0 + 3.0 + k * 0.25, 0.25, pitch, 0.7f, -0.3f + 0.2f * k, b.tom});
    }
    const Sequencer::Note tune[] = {
        {16, 1, 69},   {17, 1, 72},     {18, 1.5, 76}, {19.5, 0.5, 74},  // Am
        {20, 2, 72},   {22, 1, 69},     {23, 1, 72},                     // F
        {24, 1.5, 71}, {25.5, 0.5, 74}, {26, 2, 79},                     // G
        {28, 1, 68},   {29, 1, 71},     {30, 2, 76},                     // E
        {32, 1.5, 81}, {33.5, 0.5, 79}, {34, 2, 76},                     // Am
        {36, 1, 77},   {37, 1, 76},     {38, 2, 72},                     // F
        {40, 1, 74},   {41, 1, 77},     {42, 2, 81},                     // Dm
        {44, 2, 80},   {46, 1.5, 76},                                    // E, back to the top
    };
    for (Sequencer::Note n : tune) {
        n.pitch += transpose;
        n.velocity = 0.32f;
        n.pan = 0.2f;
        n.instrument = bellLead ? b.bell : b.lead;
        seq.Add(n);
    }
    std::vector<float> loop = seq.RenderLoop(48.0);
    Echo(static_cast<float>(seq.SecondsPerBeat() * 0.75), 0.25f, 0.2f).ApplyToLoop(loop);
    return StereoClip(name, std::move(loop), 0.6f, false);
}

AudioClip BattleTheme() {
    return BattleMusic("BattleTheme", 120.0, 0, false);
}
AudioClip DesertTheme() {
    return BattleMusic("DesertTheme", 108.0, 5, false);
}
AudioClip SnowTheme() {
    return BattleMusic("SnowTheme", 96.0, 7, true);
}

// Victory: a brass call up the C major chord, a dominant (G) bar, and the home chord held with bells.
AudioClip VictoryStinger() {
    Sequencer seq(132.0);
    Band b = Register(seq);
    const Sequencer::Note call[] = {{0.0, 0.5, 67}, {0.5, 0.5, 72}, {1.0, 0.5, 76}, {1.5, 1.0, 79},
                                    {2.5, 0.5, 76}, {3.0, 1.0, 79}, {4.0, 3.0, 84}};
    for (Sequencer::Note n : call) {
        n.velocity = 0.8f;
        n.instrument = b.brass;
        seq.Add(n);
    }
    for (float tone : {55.0f, 59.0f, 62.0f}) seq.Add({2.5, 1.5, tone, 0.45f, -0.3f, b.brass});
    seq.Add({2.5, 1.5, 43, 0.7f, 0.0f, b.bass});
    for (float tone : {60.0f, 64.0f, 67.0f, 72.0f}) seq.Add({4.0, 3.0, tone, 0.5f, -0.3f, b.brass});
    seq.Add({4.0, 3.0, 48, 0.8f, 0.0f, b.bass});
    seq.Add({4.0, 3.0, 36, 0.5f, 0.0f, b.bass});
    seq.Add({4.0, 1.0, 72, 0.4f, 0.4f, b.bell});
    seq.Add({4.0, 1.0, 84, 0.35f, 0.4f, b.bell});
    seq.Add({4.0, 1.0, 45.0f, 0.8f, 0.0f, b.tom});
    std::vector<float> clip = seq.RenderOnce();
    Echo(0.2f, 0.2f, 0.15f).Apply(clip);
    return StereoClip("VictoryStinger", std::move(clip), 0.7f, true);
}

// Failure: a falling line over F minor and G, settling on a low C minor chord.
AudioClip FailureStinger() {
    Sequencer seq(84.0);
    Band b = Register(seq);
    for (float tone : {53.0f, 56.0f, 60.0f}) seq.Add({0.0, 2.0, tone, 0.45f, 0.0f, b.pad});
    seq.Add({0.0, 2.0, 41, 0.6f, 0.0f, b.bass});
    for (float tone : {55.0f, 59.0f, 62.0f}) seq.Add({2.0, 1.0, tone, 0.45f, 0.0f, b.pad});
    seq.Add({2.0, 1.0, 43, 0.6f, 0.0f, b.bass});
    const Sequencer::Note line[] = {
        {0.0, 1.0, 68}, {1.0, 1.0, 67}, {2.0, 0.5, 65}, {2.5, 0.5, 62}, {3.0, 2.5, 60}};
    for (Sequencer::Note n : line) {
        n.velocity = 0.55f;
        n.instrument = b.brass;
        seq.Add(n);
    }
    for (float tone : {48.0f, 55.0f, 60.0f, 63.0f}) seq.Add({3.0, 2.5, tone, 0.4f, 0.0f, b.pad});
    seq.Add({3.0, 2.5, 36, 0.7f, 0.0f, b.bass});
    seq.Add({3.0, 1.0, 0, 0.5f, 0.0f, b.kick});
    std::vector<float> clip = seq.RenderOnce();
    Echo(0.3f, 0.2f, 0.15f).Apply(clip);
    return StereoClip("FailureStinger", std::move(clip), 0.7f, true);
}

// The main menu's welcome: a harp and bell arpeggio up to the home chord.
AudioClip MenuJingle() {
    Sequencer seq(120.0);
    Band b = Register(seq);
    const float notes[] = {72, 76, 79};
    for (int k = 0; k < 3; ++k) {
        seq.Add({k * 0.5, 0.5, notes[k], 0.7f, -0.3f + 0.3f * k, b.pluck});
        seq.Add({k * 0.5, 0.5, notes[k] + 12.0f, 0.25f, 0.3f, b.bell});
    }
    for (float tone : {60.0f, 64.0f, 67.0f, 72.0f, 84.0f}) seq.Add({1.5, 2.0, tone, 0.45f, 0.0f, b.pluck});
    seq.Add({1.5, 2.0, 84, 0.5f, 0.2f, b.bell});
    seq.Add({1.5, 2.0, 48, 0.6f, 0.0f, b.bass});
    std::vector<float> clip = seq.RenderOnce();
    return StereoClip("MenuJingle", std::move(clip), 0.65f, true);
}
// A boss comes out: a low horn call over war drums, rising a fourth onto D and held.
AudioClip BossHorn() {
    Sequencer seq(92.0);
    Band b = Register(seq);
    const Sequencer::Note call[] = {{0.0, 0.75, 45}, {0.75, 0.25, 45}, {1.0, 2.5, 50}};
    for (Sequencer::Note n : call) {
        n.velocity = 0.7f;
        n.instrument = b.brass;
        seq.Add(n);
        n.pitch -= 12.0f;
        n.velocity = 0.45f;
        seq.Add(n);
    }
    for (double beat : {0.0, 0.5, 0.75, 1.0}) seq.Add({beat, 0.25, 43, 0.8f, 0.0f, b.tom});
    seq.Add({1.0, 2.5, 38, 0.6f, 0.0f, b.bass});
    for (float tone : {50.0f, 53.0f, 57.0f}) seq.Add({1.0, 2.5, tone, 0.3f, 0.0f, b.pad});
    seq.Add({1.0, 1.0, 0, 0.6f, 0.0f, b.kick});
    std::vector<float> clip = seq.RenderOnce();
    Echo(0.25f, 0.2f, 0.12f).Apply(clip);
    return StereoClip("BossHorn", std::move(clip), 0.7f, true);
}
}  // namespace

std::vector<SoundRecipe> MusicRecipes() {
    constexpr int C = 0, D = 2;
    return {
        {"MenuTheme", SoundKind::Loop, MenuTheme},
        {"MapTheme", SoundKind::Loop, MapTheme},
        {"BattleTheme", SoundKind::Loop, BattleTheme},
        {"DesertTheme", SoundKind::Loop, DesertTheme},
        {"SnowTheme", SoundKind::Loop, SnowTheme},
        {"VictoryStinger", SoundKind::Stinger, VictoryStinger, C},
        {"FailureStinger", SoundKind::Stinger, FailureStinger, C},
        {"MenuJingle", SoundKind::Stinger, MenuJingle, C},
        {"BossHorn", SoundKind::Stinger, BossHorn, D},
    };
}

}  // namespace content::sounds
