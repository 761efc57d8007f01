/*
 * Checks which device the global Audio access point hands out: the null device when nothing is
 * open or no driver works, and the SDL2_mixer one when a driver is present.
 */
#include "engine/audio/Audio.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/core/Log.h"

using engine::Audio;

namespace {
// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
  public:
    // Keeps only the pointer to the name, so the caller's string must outlive the object. The old
    // value is copied before setenv, which may invalidate what getenv returned.
    ScopedEnv(const char* name_, const char* value) : name(name_) {
        if (const char* old = std::getenv(name)) previous = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        // An unset variable and an empty one are different states, so one that was not there
        // before is removed again.
        if (previous)
            setenv(name, previous->c_str(), 1);
        else
            unsetenv(name);
    }

  private:
    const char* name;
    std::optional<std::string> previous;
};
}  // namespace

TEST(Audio, ThereIsAlwaysADeviceAndUseNullGivesAFreshOne) {
    // Starts from a closed state, whatever device an earlier test left open.
    Audio::Close();
    EXPECT_EQ(Audio::Device().Name(), "null");
    engine::NullAudioDevice& device = Audio::UseNull();
    EXPECT_EQ(&Audio::Device(), &device);
    EXPECT_TRUE(device.Plays().empty());
    Audio::Close();
}

TEST(Audio, WithoutASoundDeviceOpenDefaultFallsBackToNullWithOneLine) {
    // Must be set before OpenDefault, which is when SDL looks for its driver.
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    engine::LogCapture log;
    engine::AudioDevice& device = Audio::OpenDefault();
    EXPECT_EQ(device.Name(), "null");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Warning);
    EXPECT_TRUE(log.Contains("no sound device"));
    Audio::Close();
}

TEST(Audio, OpenDefaultUsesSdlWhenADriverIsThere) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    engine::AudioDevice& device = Audio::OpenDefault();
    EXPECT_EQ(device.Name(), "SDL2_mixer");
    Audio::Close();
    EXPECT_EQ(Audio::Device().Name(), "null");
    Audio::Close();
}
