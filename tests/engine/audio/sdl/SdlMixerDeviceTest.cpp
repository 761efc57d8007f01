// Runs the real SDL2_mixer path on SDL's dummy driver (CTest sets SDL_AUDIODRIVER=dummy): the driver
// consumes the mix at real speed, so the post-mix hook and the limiter run exactly as on a sound card.
#include "engine/audio/sdl/SdlMixerDevice.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

using engine::AudioClip;
using engine::SdlMixerDevice;

namespace {
// Builds a mono 150 Hz sine that fades as exp(-6t): at 44100 Hz, 22050 frames last half a second
// and end at about 5% of the peak.
std::shared_ptr<const AudioClip> Shot(float peak, int frames) {
    std::vector<float> s(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        float t = static_cast<float>(i) / AudioClip::SampleRate;
        s[static_cast<size_t>(i)] =
            peak * std::exp(-t * 6.0f) * std::sin(2.0f * 3.14159265f * 150.0f * t + 0.2f);
    }
    return std::make_shared<const AudioClip>("Shot", 1, std::move(s));
}

// A null result leads the callers to skip the test with the error text, so a machine without an
// audio driver reports no failure.
std::unique_ptr<SdlMixerDevice> OpenOrSkip(std::string& error) {
    return SdlMixerDevice::Open(&error);
}

// Polls every 5 ms until done() holds or the time is up. The condition is tried before the clock,
// so one that already holds gives true even with no time left.
template <typename Done>
bool WaitFor(Done done, double seconds) {
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}
}  // namespace

TEST(SdlMixerDevice, ManyShotsSumPastFullScaleAndThePostMixLimiterBringsThemUnder) {
    std::string error;
    auto device = OpenOrSkip(error);
    if (!device) GTEST_SKIP() << "no SDL audio driver here: " << error;

    auto shot = Shot(0.8f, 22050);
    // Copies of one clip started almost together add up nearly in phase, to something below 32 *
    // 0.8 = 25.6 and far past full scale.
    for (int i = 0; i < 32; ++i) ASSERT_TRUE(device->Play(shot, 1.0f, false));
    EXPECT_EQ(device->PlayingCount(), 32);
    ASSERT_TRUE(WaitFor([&] { return device->Stats().frames >= 8192; }, 5.0))
        << "the dummy driver never pulled";

    SdlMixerDevice::OutputStats stats = device->Stats();
    EXPECT_GT(stats.peakIn, 2.0f) << "float channels are summed without clamping";
    EXPECT_LE(stats.peakOut, 1.0f);
    // A gain under 0.2 is what a sum above 5.0 needs to come out at 1.0 or less.
    EXPECT_LT(stats.minimumGain, 0.2f);
    // Zero here means the gain alone kept the output in range and no sample had to be cut off.
    EXPECT_EQ(stats.clampedSamples, 0);
    EXPECT_TRUE(WaitFor([&] { return device->PlayingCount() == 0; }, 5.0)) << "one-shots end by themselves";
}

TEST(SdlMixerDevice, ChannelsFollowVolumeStopAndLoop) {
    std::string error;
    auto device = OpenOrSkip(error);
    if (!device) GTEST_SKIP() << "no SDL audio driver here: " << error;

    // At 44100 Hz, 2000 frames are about 45 ms, so the loop must start over about three times
    // during the sleep below.
    auto loop = device->Play(Shot(0.5f, 2000), 0.5f, true);
    ASSERT_TRUE(loop);
    EXPECT_EQ(device->Volume(loop), 0.5f);
    device->SetVolume(loop, 0.0f);
    std::this_thread::sleep_for(std::chrono::milliseconds(150));  // several times the clip's length
    EXPECT_TRUE(device->IsPlaying(loop)) << "a muted loop keeps going";
    device->Stop(loop);
    EXPECT_FALSE(device->IsPlaying(loop));

    std::string second;
    // The first device is still open at this point, so a second Open has to return null and give
    // its reason.
    EXPECT_EQ(SdlMixerDevice::Open(&second), nullptr);
    EXPECT_FALSE(second.empty());
}
