// The channel bookkeeping that every backend shares, exercised through the null device.
#include "engine/audio/AudioDevice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Log.h"

using engine::AudioClip;
using engine::AudioDevice;
using engine::NullAudioDevice;

namespace {
std::shared_ptr<const AudioClip> Clip(const char* name, int frames) {
    return std::make_shared<const AudioClip>(name, 1, std::vector<float>(static_cast<size_t>(frames), 0.25f));
}
}  // namespace

TEST(AudioDevice, AnOldHandleNeverReachesTheClipThatTookItsChannel) {
    // With a single channel the second play must reuse the first one's, so both handles carry the
    // same channel number and only something beyond it can tell the stale handle from the live
    // one.
    NullAudioDevice device(1);
    auto first = device.Play(Clip("First", 100), 1.0f, false);
    device.AdvanceFrames(100);
    ASSERT_FALSE(device.IsPlaying(first));
    auto second = device.Play(Clip("Second", 1000), 0.8f, false);
    ASSERT_EQ(second.channel, first.channel);

    // Calls through the ended handle must leave the new voice alone: its volume stays 0.8, and
    // queries on the old handle answer 0 and null instead of the new clip's data.
    device.SetVolume(first, 0.1f);
    device.Stop(first);
    EXPECT_TRUE(device.IsPlaying(second));
    EXPECT_EQ(device.Volume(second), 0.8f);
    EXPECT_EQ(device.Volume(first), 0.0f);
    EXPECT_EQ(device.ClipOf(first), nullptr);
    EXPECT_EQ(device.ClipOf(second)->Name(), "Second");
}

TEST(AudioDevice, FullChannelsCutTheOldestOneShotButNeverALoop) {
    NullAudioDevice device(3);
    auto music = device.Play(Clip("Music", 5000), 1.0f, true);
    auto a = device.Play(Clip("A", 5000), 1.0f, false);
    auto b = device.Play(Clip("B", 5000), 1.0f, false);
    // All three channels are taken here. Music is the oldest voice but loops, so it is passed over
    // and A, the oldest one-shot, gives up its channel.
    auto c = device.Play(Clip("C", 5000), 1.0f, false);
    EXPECT_TRUE(device.IsPlaying(music));
    EXPECT_FALSE(device.IsPlaying(a));
    EXPECT_TRUE(device.IsPlaying(b));
    EXPECT_TRUE(device.IsPlaying(c));
    EXPECT_EQ(c.channel, a.channel);
}

TEST(AudioDevice, WhenOnlyLoopsAreLeftThePlayIsDroppedWithOneWarning) {
    engine::LogCapture log;
    NullAudioDevice device(2);
    device.Play(Clip("Loop1", 500), 1.0f, true);
    device.Play(Clip("Loop2", 500), 1.0f, true);
    // Both refused plays return an empty handle, but only the first one logs, so a sound fired
    // again and again cannot flood the log. Refused plays are not recorded either, which leaves
    // just the two loops in Plays().
    EXPECT_FALSE(device.Play(Clip("Shot", 500), 1.0f, false));
    EXPECT_FALSE(device.Play(Clip("Shot", 500), 1.0f, false));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_EQ(device.Plays().size(), 2u);
}

TEST(AudioDevice, MissingOrEmptyClipsPlayNothing) {
    NullAudioDevice device;
    EXPECT_FALSE(device.Play(nullptr, 1.0f, false));
    // A default-constructed clip is a valid pointer to no samples, a different case from the null
    // pointer above.
    EXPECT_FALSE(device.Play(std::make_shared<const AudioClip>(), 1.0f, false));
    EXPECT_TRUE(device.Plays().empty());
    EXPECT_EQ(device.PlayingCount(), 0);
    device.Stop({});  // an empty handle is harmless everywhere
    device.SetVolume({}, 1.0f);
    EXPECT_FALSE(device.IsPlaying({}));
}

TEST(AudioDevice, VolumesAreClampedAndReachTheMixerInItsSteps) {
    struct Case {
        float volume;
        int mixer;
    };
    // The mixer step is the volume times 128, rounded: 0.7 gives 89.6 and so 90, where truncation
    // would give 89. NaN must map to 0, and since it compares false with both bounds, an ordinary
    // clamp would let it through.
    for (Case c : {Case{0.0f, 0}, Case{1.0f, 128}, Case{0.5f, 64}, Case{0.25f, 32}, Case{0.7f, 90},
                   Case{-0.3f, 0}, Case{2.0f, 128}, Case{std::nanf(""), 0}})
        EXPECT_EQ(AudioDevice::MixerVolume(c.volume), c.mixer) << c.volume;
    NullAudioDevice device;
    auto voice = device.Play(Clip("A", 500), std::nanf(""), false);
    EXPECT_EQ(device.Volume(voice), 0.0f);
    EXPECT_TRUE(device.IsPlaying(voice)) << "a silent voice still plays";
}

TEST(AudioDevice, StopAllEndsEveryVoice) {
    NullAudioDevice device;
    // A loop does not run out by itself, so it has to be among the voices that StopAll ends.
    auto loop = device.Play(Clip("Loop", 500), 1.0f, true);
    auto shot = device.Play(Clip("Shot", 500), 1.0f, false);
    device.StopAll();
    EXPECT_FALSE(device.IsPlaying(loop));
    EXPECT_FALSE(device.IsPlaying(shot));
    EXPECT_EQ(device.PlayingCount(), 0);
}
