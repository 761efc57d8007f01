/*
 * Checks the synthesised sounds by measuring their samples rather than by listening. The suite
 * renders one library and shares it between its tests, which walk the recipes and choose their
 * checks by each recipe's kind. Helper functions reduce a clip to one channel and measure single
 * frequencies in it to find its pitch. The loop and volley tests play clips through a
 * NullAudioDevice and examine the mixed stereo output, and the export test writes WAV files to a
 * temporary directory and reads some back.
 */
#include "content/sounds/Sounds.h"

#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>

#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"

using content::sounds::SoundKind;
using content::sounds::SoundRecipe;
using engine::AudioClip;

namespace {
// Synthesising everything takes a moment, so the suite does it once.
class Sounds : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        library = new engine::AudioLibrary();
        content::RegisterSounds(*library);
    }
    static void TearDownTestSuite() {
        delete library;
        library = nullptr;
    }
    static std::shared_ptr<const AudioClip> Clip(const char* name) { return library->Find(name); }

    // Static because the test framework makes a new fixture object for each test. It is valid from
    // SetUpTestSuite to TearDownTestSuite.
    static engine::AudioLibrary* library;
};
engine::AudioLibrary* Sounds::library = nullptr;

// The first channel of a clip, as mono.
std::vector<float> Mono(const AudioClip& clip) {
    // Samples are interleaved, so the first channel of frame f sits at f times the channel count:
    // for stereo, frames 0, 1 and 2 read indexes 0, 2 and 4.
    std::vector<float> mono(static_cast<size_t>(clip.Frames()));
    for (size_t f = 0; f < mono.size(); ++f)
        mono[f] = clip.Samples()[f * static_cast<size_t>(clip.Channels())];
    return mono;
}

// Magnitude of one frequency over a stretch of samples (a single DFT bin).
double Magnitude(const std::vector<float>& s, size_t from, size_t to, double hz) {
    // w is the phase advance per sample. Summing against both cosine and sine and taking the
    // hypotenuse makes the result independent of the wave's phase. It is not divided by the
    // length, so only magnitudes over the same stretch can be compared.
    double re = 0.0, im = 0.0, w = 2.0 * 3.14159265358979 * hz / AudioClip::SampleRate;
    for (size_t i = from; i < to; ++i) {
        re += s[i] * std::cos(w * static_cast<double>(i));
        im += s[i] * std::sin(w * static_cast<double>(i));
    }
    return std::hypot(re, im);
}

// The strongest frequency between `low` and `high` Hz in the first `seconds` of a clip.
double StrongestFrequency(const AudioClip& clip, double low, double high, double seconds) {
    std::vector<float> s = Mono(clip);
    // A clip shorter than the requested time is measured over its whole length.
    size_t to = std::min(s.size(), static_cast<size_t>(seconds * AudioClip::SampleRate));
    double best = 0.0, bestHz = 0.0;
    // The 3 Hz grid limits the precision: starting from 300, the point nearest to 1046.5 is 1047.
    // A silent clip never beats the initial 0, so it returns 0 Hz.
    for (double hz = low; hz <= high; hz += 3.0) {
        double m = Magnitude(s, 0, to, hz);
        if (m > best) best = m, bestHz = hz;
    }
    return bestHz;
}

// Which of the twelve pitch classes (0 = C) carries the most energy in the last part of a clip.
int DominantPitchClass(const AudioClip& clip, double fromFraction) {
    std::vector<float> s = Mono(clip);
    // Measures one second at most from the given point: with 0.6, a clip of 2 s is measured from
    // 1.2 s to its end.
    size_t from = static_cast<size_t>(static_cast<double>(s.size()) * fromFraction);
    size_t to = std::min(s.size(), from + static_cast<size_t>(AudioClip::SampleRate));
    double chroma[12] = {};
    // Adds up five octaves by note number, where 69 is the A at 440 Hz. The remainder by 12 folds
    // octaves together: 60 and 72 both land in class 0, and 69 in class 9.
    for (int midi = 36; midi < 96; ++midi)
        chroma[midi % 12] += Magnitude(s, from, to, 440.0 * std::exp2((midi - 69) / 12.0));
    return static_cast<int>(std::max_element(chroma, chroma + 12) - chroma);
}
}  // namespace

TEST_F(Sounds, EveryClipTheGameUsesIsThereAndSaneAndNamesAreUnique) {
    const char* expected[] = {
        "BowTwang1",      "BowTwang2",      "BowTwang3",  "ArrowHitFlesh", "ArrowHitWood",
        "CoinCollect",    "Star1",          "Star2",      "Star3",         "Click",
        "PauseBlip",      "BoostWhoosh",    "PanelOpen",  "PanelHide",     "LightningCrack",
        "IceShatter",     "PoisonHiss",     "Explosion",  "Grunt1",        "Grunt2",
        "Grunt3",         "DieGroan1",      "DieGroan2",  "SwordHit",      "GunShot",
        "BulletHit",      "BurrowRumble",   "AddArcher",  "UpgradeArcher", "Purchased",
        "Upgrade",        "NotEnoughCoins", "TimeUp",     "TimeDown",      "ShowStagePanel",
        "VictoryStinger", "FailureStinger", "MenuJingle", "MenuTheme",     "BattleTheme",
        "MapTheme",       "BossHorn"};
    // Catches a recipe that was removed or renamed, which the loop over the recipes below could
    // not notice.
    for (const char* name : expected) EXPECT_TRUE(Clip(name)) << name;

    std::set<std::string> names;
    for (const SoundRecipe& recipe : content::SoundRecipes()) {
        EXPECT_TRUE(names.insert(recipe.name).second) << "two recipes named " << recipe.name;
        auto clip = Clip(recipe.name);
        ASSERT_TRUE(clip) << recipe.name;
        EXPECT_EQ(clip->Name(), recipe.name);
        EXPECT_GT(clip->Seconds(), 0.02f) << recipe.name;
        EXPECT_LE(clip->Peak(), 0.9f) << recipe.name << " leaves headroom for the mix";
        EXPECT_GE(clip->Peak(), 0.3f) << recipe.name << " is audible";
        // One NaN or infinity would spoil every mix it is added to. The assertion stops at the
        // first, as thousands could follow.
        for (float s : clip->Samples()) ASSERT_TRUE(std::isfinite(s)) << recipe.name;
        // Loops are exempt because their end runs on into their own start and need not be near
        // zero.
        if (recipe.kind != SoundKind::Loop) {
            // One-shots end in silence rather than on a step.
            EXPECT_LT(std::fabs(clip->Samples().back()), 0.01f) << recipe.name;
        }
    }
    // Every recipe has been found by now, so equal counts mean that the library holds no clip
    // without a recipe.
    EXPECT_EQ(library->Size(), names.size());
}

TEST_F(Sounds, HitsAndClicksAreAtFullStrengthWithinTenMilliseconds) {
    for (const SoundRecipe& recipe : content::SoundRecipes()) {
        if (recipe.kind != SoundKind::Hit) continue;
        auto clip = Clip(recipe.name);
        std::vector<float> s = Mono(*clip);
        float early = 0.0f;
        // 441 frames are 10 ms at 44100 frames per second; the minimum keeps a shorter clip within
        // its bounds.
        for (size_t i = 0; i < std::min<size_t>(s.size(), 441); ++i) early = std::max(early, std::fabs(s[i]));
        EXPECT_GE(early, 0.5f * clip->Peak()) << recipe.name;
        EXPECT_LT(std::fabs(s[0]), 0.05f) << recipe.name << " must not start on a click";
    }
}

TEST_F(Sounds, TheThreeStarChimesRiseInPitch) {
    // A window of 0.15 s can separate frequencies only to about 7 Hz, which the tolerance of 10 Hz
    // below allows for.
    double one = StrongestFrequency(*Clip("Star1"), 300, 3000, 0.15);
    double two = StrongestFrequency(*Clip("Star2"), 300, 3000, 0.15);
    double three = StrongestFrequency(*Clip("Star3"), 300, 3000, 0.15);
    EXPECT_LT(one, two);
    EXPECT_LT(two, three);
    EXPECT_NEAR(one, 1046.5, 10.0);
}

TEST_F(Sounds, StingersResolveToTheirHomeNote) {
    for (const SoundRecipe& recipe : content::SoundRecipes()) {
        if (recipe.kind != SoundKind::Stinger) continue;
        // DominantPitchClass returns 0 to 11, so a stinger with a negative tonic could never
        // match.
        ASSERT_GE(recipe.tonic, 0) << recipe.name;
        EXPECT_EQ(DominantPitchClass(*Clip(recipe.name), 0.6), recipe.tonic) << recipe.name;
    }
}

// Played in a loop by the mixer, the music's seam must be no rougher than the music itself.
TEST_F(Sounds, MusicLoopsForTwentySecondsAndCrossesItsSeamWithoutAStep) {
    int loops = 0;
    for (const SoundRecipe& recipe : content::SoundRecipes()) {
        if (recipe.kind != SoundKind::Loop) continue;
        ++loops;
        auto clip = Clip(recipe.name);
        EXPECT_GE(clip->Seconds(), 20.0f) << recipe.name;
        const auto samples = clip->Samples();
        const int channels = clip->Channels();
        float largestInside = 0.0f;
        // Starts one frame in and looks back by the channel count, so a sample is compared with
        // the same channel one frame earlier and not with its stereo neighbour.
        for (size_t i = static_cast<size_t>(channels); i < samples.size(); ++i)
            largestInside =
                std::max(largestInside, std::fabs(samples[i] - samples[i - static_cast<size_t>(channels)]));

        engine::NullAudioDevice device;
        device.Play(clip, 1.0f, true);
        const int before = 2000, d = device.GetLimiter().LatencyFrames();
        device.AdvanceFrames(clip->Frames() - before - d);
        std::vector<float> out(2 * static_cast<size_t>(2 * before));
        device.Mix(out);
        // At a gain of exactly 1 the mixed output can be compared with steps measured on the raw
        // clip. A lower gain would shrink the steps and make the comparison too lenient.
        ASSERT_EQ(device.GetLimiter().MinimumGain(), 1.0f) << "music alone never needs limiting";
        for (int c = 0; c < 2; ++c) {
            // The output is interleaved stereo, so index 2 * 2000 + c is channel c of frame 2000,
            // and two less is the same channel one frame before.
            size_t seam = 2 * static_cast<size_t>(before) + static_cast<size_t>(c);
            float step = std::fabs(out[seam] - out[seam - 2]);
            EXPECT_LE(step, largestInside) << recipe.name;
            // And not an outlier either: no larger than the roughest step in the 40 ms around it.
            float around = 0.0f;
            // Steps by 2 to stay on one channel, over 900 frames to either side. The step under
            // test is left out, or it would be compared with itself and always pass.
            for (size_t i = seam - 2 * 900; i < seam + 2 * 900; i += 2)
                if (i != seam) around = std::max(around, std::fabs(out[i] - out[i - 2]));
            EXPECT_LE(step, around) << recipe.name;
        }
    }
    EXPECT_EQ(loops, 5) << "menu, map and the three worlds' battle themes";
}

TEST_F(Sounds, AVolleyOfThirtyTwoBowShotsStaysUnderFullScale) {
    engine::NullAudioDevice device;
    const char* twangs[] = {"BowTwang1", "BowTwang2", "BowTwang3"};
    for (int i = 0; i < 32; ++i) device.Play(Clip(twangs[i % 3]), 1.0f, false);
    std::vector<float> out(2 * 1024);
    float peak = 0.0f;
    // 25 blocks of 1024 frames cover 25600 frames, about 0.58 s from the moment all the shots
    // start together.
    for (int block = 0; block < 25; ++block) {
        device.Mix(out);
        for (float s : out) peak = std::max(peak, std::fabs(s));
    }
    EXPECT_LE(peak, 1.0f);
    // The lower bound keeps the test from passing on silence or on a mix that was turned down too
    // far.
    EXPECT_GT(peak, 0.9f);
    EXPECT_EQ(device.GetLimiter().ClampedSamples(), 0);
}

TEST_F(Sounds, SynthesisIsTheSameEveryTime) {
    // A second library is rendered from scratch and compared sample by sample with no tolerance,
    // so a recipe that depends on unseeded randomness or on state left by an earlier run fails.
    engine::AudioLibrary again;
    content::RegisterSounds(again);
    for (const std::string& name : library->Names()) {
        auto a = library->Find(name), b = again.Find(name);
        ASSERT_TRUE(b) << name;
        ASSERT_TRUE(
            std::equal(a->Samples().begin(), a->Samples().end(), b->Samples().begin(), b->Samples().end()))
            << name;
    }
}

TEST(ExportSounds, WritesEveryClipAsAWavFileAndReportsWhatFailed) {
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time apart, and the removal clears what
    // an earlier process with the same id may have left.
    fs::path dir = fs::temp_directory_path() / ("export-sounds-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const int recipes = static_cast<int>(content::SoundRecipes().size());
    // Neither the directory nor its parent exists at this point, so the export has to create the
    // whole path.
    EXPECT_EQ(content::ExportSounds(dir / "nested"), recipes);
    auto back = engine::WavFile::Read(dir / "nested" / "Star1.wav");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Channels(), 1);
    auto theme = engine::WavFile::Read(dir / "nested" / "MenuTheme.wav");
    ASSERT_TRUE(theme);
    EXPECT_EQ(theme->Channels(), 2);
    EXPECT_GE(theme->Seconds(), 20.0f);

    // A plain file where a directory is needed makes creation fail whatever the user's
    // permissions. The temporary stream closes the file at the end of the statement.
    std::ofstream(dir / "plain-file") << "x";
    engine::LogCapture log;
    EXPECT_EQ(content::ExportSounds(dir / "plain-file" / "sub"), 0);
    // One error is expected for the whole export, not one for each clip.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    fs::remove_all(dir);
}
