/*
 * Exercises the null device as a real mixer whose output can be inspected. Play() puts a clip on a
 * channel and records it; Mix() sums the channels, passes the sum through the limiter and moves
 * the voices on, while Advance() moves them by elapsed time without handing out samples. Because
 * of the limiter, output frame f holds the mix of frame f - d, with d its latency. Positions and
 * voice ends follow the frames mixed, not the delayed ones that come out.
 */
#include "engine/audio/NullAudioDevice.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

using engine::AudioClip;
using engine::NullAudioDevice;

namespace {
// A shot-like clip: a sharp attack and a fast decay, peaking at `peak`.
std::shared_ptr<const AudioClip> Shot(const char* name, float peak, float hz = 180.0f, int frames = 8000) {
    std::vector<float> s(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        float t = static_cast<float>(i) / AudioClip::SampleRate;
        // The phase of 0.3 makes the clip start at about 0.3 * peak instead of zero, which gives
        // the sharp attack. By the last of 8000 frames, 0.18 s in, the decay has brought it below
        // half a percent.
        s[static_cast<size_t>(i)] =
            peak * std::exp(-t * 30.0f) * std::sin(2.0f * 3.14159265f * hz * t + 0.3f);
    }
    return std::make_shared<const AudioClip>(name, 1, std::move(s));
}

std::shared_ptr<const AudioClip> Ramp(const char* name, int channels, int frames) {
    std::vector<float> s(static_cast<size_t>(frames * channels));
    // Despite the name this is a slow sine over the sample index. In stereo the index runs across
    // both channels, so left and right differ slightly and a mix-up of the two shows.
    for (size_t i = 0; i < s.size(); ++i) s[i] = 0.5f * std::sin(static_cast<float>(i) * 0.01f);
    return std::make_shared<const AudioClip>(name, channels, std::move(s));
}

std::vector<float> MixFrames(NullAudioDevice& device, int frames, int block = 1024) {
    std::vector<float> out(static_cast<size_t>(frames) * 2);
    for (int at = 0; at < frames; at += block) {
        // The last block is shortened when the block size does not divide the total, so exactly
        // the requested frames are mixed.
        int n = std::min(block, frames - at);
        device.Mix(std::span<float>(out.data() + 2 * static_cast<size_t>(at), 2 * static_cast<size_t>(n)));
    }
    return out;
}
}  // namespace

TEST(NullAudioDevice, ThirtyTwoShotsInOneFrameStayUnderFullScaleWithoutClamping) {
    NullAudioDevice device;
    const int d = device.GetLimiter().LatencyFrames();
    auto shot = Shot("Shot", 0.8f);
    // The same clip at the same instant is the worst case, as all 32 copies add up in phase: the
    // sum is 32 times the dry clip.
    for (int i = 0; i < 32; ++i) device.Play(shot, 1.0f, false, 7);
    std::vector<float> out = MixFrames(device, 10000);

    // The gain came down while the delay line still held silence, so it is followed from the first
    // frame of the shots on.
    float peak = 0.0f, maxGainStep = 0.0f, previousGain = -1.0f;
    const auto dry = shot->Samples();
    for (int f = d; f < 8000 + d; ++f) {
        float left = out[2 * static_cast<size_t>(f)];
        peak = std::max({peak, std::fabs(left), std::fabs(out[2 * static_cast<size_t>(f) + 1])});
        float sum = 32.0f * dry[static_cast<size_t>(f - d)];
        if (std::fabs(sum) < 0.05f) continue;
        float gain = left / sum;
        // The initial -1 marks that there is no earlier gain yet. Without this check the first
        // ratio, already far below 1, would count as a huge step.
        if (previousGain >= 0.0f) maxGainStep = std::max(maxGainStep, std::fabs(gain - previousGain));
        previousGain = gain;
    }
    EXPECT_LE(peak, 1.0f);
    EXPECT_GT(peak, 0.9f);
    EXPECT_EQ(device.GetLimiter().ClampedSamples(), 0) << "no sample was hard-clamped";
    EXPECT_LT(device.GetLimiter().MinimumGain(), 0.1f) << "the sum was 25 times full scale";
    EXPECT_LT(maxGainStep, 0.05f) << "the gain is lowered smoothly, not per sample";
    EXPECT_EQ(device.Plays().size(), 32u);
    EXPECT_EQ(device.PlayingCount(), 0) << "the shots have ended";
}

TEST(NullAudioDevice, SingleShotPassesUnchanged) {
    NullAudioDevice device;
    const int d = device.GetLimiter().LatencyFrames();
    auto shot = Shot("Shot", 0.8f);
    device.Play(shot, 1.0f, false);
    // 9000 frames in blocks of 333 leave a final block of 9. The run goes past the clip's 8000
    // frames, so the silence after its end is compared too.
    std::vector<float> out = MixFrames(device, 9000, 333);
    const auto dry = shot->Samples();
    for (int f = 0; f < 9000; ++f) {
        // Silence is expected before the delay has passed and after the clip is over. In between
        // the mono sample goes to both sides unscaled, since one quiet voice must not trigger the
        // limiter.
        float expected = f >= d && f - d < shot->Frames() ? dry[static_cast<size_t>(f - d)] : 0.0f;
        ASSERT_EQ(out[2 * static_cast<size_t>(f)], expected) << f;
        ASSERT_EQ(out[2 * static_cast<size_t>(f) + 1], expected) << f;
    }
    EXPECT_EQ(device.GetLimiter().MinimumGain(), 1.0f);
}

// The null device stands in for SDL2_mixer in tests, so its sum must be the one SDL makes for float output.
TEST(NullAudioDevice, SumsChannelsExactlyAsSdlMixesFloatAudio) {
    auto mono = Ramp("Mono", 1, 3000);
    auto stereo = Ramp("Stereo", 2, 2000);
    auto shot = Shot("Shot", 0.3f, 400.0f, 2500);
    // The summed peaks reach at most 0.73 (0.15 + 0.275 + 0.3 + 0.005), below the threshold of 1,
    // so the limiter only delays and the bare sum can be compared exactly.
    NullAudioDevice device(8, {.threshold = 1.0f});
    struct Play {
        std::shared_ptr<const AudioClip> clip;
        float volume;
    };
    // Covers mono and stereo, one clip on two channels at once, and 0.01, which becomes mixer step
    // 1 of 128. The clips are 3000, 2000 and 2500 frames long, so each ends within the 3200
    // compared.
    std::vector<Play> plays = {{mono, 0.3f}, {stereo, 0.55f}, {shot, 1.0f}, {mono, 0.01f}};
    for (const Play& p : plays) device.Play(p.clip, p.volume, false);

    const int frames = 3200, d = device.GetLimiter().LatencyFrames();
    std::vector<float> out = MixFrames(device, frames + d);

    std::vector<float> expected(static_cast<size_t>(frames) * 2, 0.0f);
    // Float addition depends on its order, so the voices are added in the order they were played;
    // another order could break the exact comparison.
    for (const Play& p : plays) {
        std::vector<float> chunk(static_cast<size_t>(frames) * 2, 0.0f);
        auto s = p.clip->Samples();
        // Widens the clip to stereo, with mono copied to both sides. Frames past its end keep the
        // zeros of the chunk and add nothing.
        for (int f = 0; f < std::min(frames, p.clip->Frames()); ++f)
            for (int c = 0; c < 2; ++c)
                chunk[2 * static_cast<size_t>(f) + c] =
                    s[static_cast<size_t>(f * p.clip->Channels() + (p.clip->Channels() == 2 ? c : 0))];
        // SDL adds the chunk onto what is already in expected, scaled by volume / 128. The length
        // is in bytes, not samples.
        SDL_MixAudioFormat(reinterpret_cast<Uint8*>(expected.data()),
                           reinterpret_cast<const Uint8*>(chunk.data()), AUDIO_F32SYS,
                           static_cast<Uint32>(chunk.size() * sizeof(float)),
                           NullAudioDevice::MixerVolume(p.volume));
    }
    for (size_t i = 0; i < expected.size(); ++i)
        ASSERT_EQ(out[i + 2 * static_cast<size_t>(d)], expected[i]) << "sample " << i;
}

TEST(NullAudioDevice, LoopsWrapSeamlesslyAndOneShotsEnd) {
    NullAudioDevice device;
    const int d = device.GetLimiter().LatencyFrames();
    auto loop = Ramp("Loop", 2, 1000);
    auto once = Shot("Once", 0.2f, 300.0f, 700);
    auto loopVoice = device.Play(loop, 1.0f, true);
    auto onceVoice = device.Play(once, 1.0f, false);
    std::vector<float> out = MixFrames(device, 2600 + d, 256);
    const auto s = loop->Samples(), o = once->Samples();
    for (int f = 0; f < 2600; ++f) {
        // Frame 1000 must be followed from the loop's first sample with no gap, hence f % 1000;
        // the one-shot adds its part for its first 700 frames only.
        float expected = s[2 * static_cast<size_t>(f % 1000)] + (f < 700 ? o[static_cast<size_t>(f)] : 0.0f);
        ASSERT_FLOAT_EQ(out[2 * static_cast<size_t>(f + d)], expected) << f;
    }
    EXPECT_TRUE(device.IsPlaying(loopVoice));
    // The position counts frames mixed, including the d extra ones needed to flush the delay. A
    // voice that has ended reports -1.
    EXPECT_EQ(device.PositionOf(loopVoice), (2600 + d) % 1000);
    EXPECT_FALSE(device.IsPlaying(onceVoice));
    EXPECT_EQ(device.PositionOf(onceVoice), -1);
}

TEST(NullAudioDevice, SilentVoiceKeepsMovingSoUnmutingResumesLater) {
    NullAudioDevice device;
    auto music = Ramp("Music", 2, 44100);
    auto voice = device.Play(music, 0.5f, true);
    // Volume 0 must not stop or pause the voice: after 10000 frames it stands at 10000, and
    // raising the volume again does not rewind it.
    device.SetVolume(voice, 0.0f);
    MixFrames(device, 10000);
    EXPECT_TRUE(device.IsPlaying(voice));
    EXPECT_EQ(device.PositionOf(voice), 10000);
    device.SetVolume(voice, 0.5f);
    EXPECT_EQ(device.Volume(voice), 0.5f);
    EXPECT_EQ(device.PositionOf(voice), 10000);
}

TEST(NullAudioDevice, AdvanceEndsOneShotsInHeadlessRunsAndKeepsLoops) {
    NullAudioDevice device;
    auto shot = Shot("Shot", 0.5f, 200.0f, 4410);  // 0.1 s
    auto loop = Ramp("Loop", 1, 4410);
    auto shotVoice = device.Play(shot, 1.0f, false);
    auto loopVoice = device.Play(loop, 1.0f, true);
    // Each step is 44100 / 60 = 735 frames, so five steps leave the shot one step short of its
    // end.
    for (int frame = 0; frame < 5; ++frame) device.Advance(1.0 / 60.0);  // 3675 frames
    EXPECT_TRUE(device.IsPlaying(shotVoice));
    device.Advance(1.0 / 60.0);  // 4410 frames: the shot's last frame has gone out
    EXPECT_FALSE(device.IsPlaying(shotVoice));
    EXPECT_TRUE(device.IsPlaying(loopVoice));
    // The loop has the same length, so at exactly 4410 frames it has wrapped to 0 instead of
    // ending.
    EXPECT_EQ(device.PositionOf(loopVoice), 0);
}

TEST(NullAudioDevice, RecordsEachPlayWithItsSourceAndEffectiveVolume) {
    NullAudioDevice device;
    auto shot = Shot("Twang", 0.5f);
    device.Play(shot, 0.25f, false, 3);
    device.Play(shot, 1.7f, true, 4);
    // A null clip starts nothing and leaves no record, so source 5 is missing from the list.
    device.Play(nullptr, 1.0f, false, 5);
    ASSERT_EQ(device.Plays().size(), 2u);
    EXPECT_EQ(device.Plays()[0].clip, "Twang");
    EXPECT_EQ(device.Plays()[0].sourceId, 3u);
    EXPECT_EQ(device.Plays()[0].volume, 0.25f);
    EXPECT_FALSE(device.Plays()[0].loop);
    EXPECT_EQ(device.Plays()[1].volume, 1.0f) << "volumes are clamped to 0..1";
    EXPECT_TRUE(device.Plays()[1].loop);
    device.ClearPlays();
    EXPECT_TRUE(device.Plays().empty());
}

TEST(NullAudioDevice, KeepsOnlyTheLatestPlaysSoALongSessionDoesNotGrow) {
    NullAudioDevice device;
    auto shot = Shot("Twang", 0.01f);
    const uint32_t total = NullAudioDevice::kRecordWindow + 10;
    // No frames are mixed between plays, so once the channels are full each new shot cuts the
    // oldest one, and it is still recorded.
    for (uint32_t i = 1; i <= total; ++i) device.Play(shot, 0.5f, false, i);
    EXPECT_EQ(device.Plays().size(), NullAudioDevice::kRecordWindow);
    // PlayCount() goes on counting past the window: ids 1 to 10 have left the list, so it starts
    // at 11, but they remain in the total.
    EXPECT_EQ(device.PlayCount(), total);
    EXPECT_EQ(device.Plays().front().sourceId, 11u) << "the oldest plays are the ones dropped";
    EXPECT_EQ(device.Plays().back().sourceId, total);
}
