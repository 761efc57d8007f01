/*
 * Checks how the sound service turns its static calls into voices, using a null audio device that
 * records what it is asked to play and can mix it into a buffer. Tests make a service as a scene
 * would, call the static functions, which go to the newest service, and then read the device's
 * plays and the voices still playing. Music and effects run on separate sources, told apart by
 * source id. The global music and sound switches are set by the tests and change how loud a play
 * is, or whether it happens.
 */
#include "game/level/SoundManager.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSystem.h"
#include "game/GameFixture.h"
#include "game/level/GlobalValue.h"

using namespace engine;
using game::GlobalValue;
using game::SoundManager;

namespace {
// A sine of amplitude 0.8, so that one clip at full volume stays below 1. One period is about 126
// samples (2 pi / 0.05).
SoundClip MakeClip(const std::string& name, int frames = 22050) {
    std::vector<float> samples(static_cast<size_t>(frames));
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = 0.8f * std::sin(static_cast<float>(i) * 0.05f);
    return SoundClip(std::make_shared<const AudioClip>(name, 1, std::move(samples)));
}

// The device member is initialised before the constructor body runs, so the null device is already
// in place when AudioSystem is added. The destructor closes audio before the base fixture is torn
// down.
class SoundManagerTest : public testutil::GameTest {
  protected:
    SoundManagerTest() { engine.AddSystem<AudioSystem>(); }
    ~SoundManagerTest() override { Audio::Close(); }

    NullAudioDevice& device = Audio::UseNull();
    SoundClip theme = MakeClip("Theme", 441000), other = MakeClip("Other", 441000);
    SoundClip click = MakeClip("Click"), coin = MakeClip("Coin");

    // A sound service as a scene would carry it, started (so the game music is on).
    SoundManager& MakeService() {
        auto& s = scene().CreateObject("SoundManager").AddComponent<SoundManager>();
        s.musicsGame = theme;
        s.soundClick = click;
        // The service starts its music in this first frame, so the clips have to be assigned
        // before it.
        Frames(1);
        return s;
    }
    // Needs at least one recorded play, as back() on an empty list is undefined.
    const NullAudioDevice::PlayRecord& Last() { return device.Plays().back(); }
    // The one voice playing on the service's music source.
    NullAudioDevice::Playing Music(const SoundManager& s) {
        for (const auto& p : device.NowPlaying())
            if (p.sourceId == s.MusicSource()->SourceId()) return p;
        // No voice on that source: an empty clip name and out-of-range numbers make the caller's
        // comparisons fail with a readable message.
        return {"", 0, -1.0f, false, -1};
    }
};
}  // namespace

TEST_F(SoundManagerTest, StartsTheGameMusicLoopingOnItsMusicSourceAtTheGameVolume) {
    struct Case {
        bool isMusic;
        float expected;
    };
    for (Case c : {Case{true, 0.5f}, Case{false, 0.0f}}) {
        // Set before the service exists, because the starting volume depends on it. The first
        // service lives on during the second round, so the music voice has to be looked up by
        // source id.
        GlobalValue::isMusic = c.isMusic;
        SoundManager& s = MakeService();
        EXPECT_EQ(SoundManager::Instance(), &s) << "the newest service is the instance";
        NullAudioDevice::Playing music = Music(s);
        EXPECT_EQ(music.clip, "Theme");
        EXPECT_TRUE(music.loop);
        EXPECT_EQ(music.volume, c.expected);
        EXPECT_EQ(SoundManager::SoundVolume(), 1.0f) << "effects start at full volume";
    }
}

TEST_F(SoundManagerTest, EffectsPlayOnceAtTheEffectsVolumeSquared) {
    SoundManager& s = MakeService();
    SoundManager::SetSoundVolume(0.5f);
    SoundManager::PlaySfx(coin);
    EXPECT_EQ(Last().clip, "Coin");
    EXPECT_EQ(Last().sourceId, s.EffectsSource()->SourceId());
    EXPECT_FALSE(Last().loop);
    // The effects volume counts twice: 0.5 x 0.5 = 0.25. A volume given with the call multiplies
    // on top, so 0.6 gives 0.15 further down.
    EXPECT_FLOAT_EQ(Last().volume, 0.25f);

    // And what comes out is a quarter as loud as the clip itself.
    device.StopAll();
    device.ClearPlays();
    SoundManager::PlaySfx(coin);
    // StopAll above also ended the music, so the coin is the only voice in the mix. The buffer
    // spans many periods of the sine and so contains its peak, about 0.25 x 0.8 = 0.2.
    std::vector<float> out(2 * 4096);
    device.Mix(out);
    float peak = 0.0f;
    for (float v : out) peak = std::max(peak, std::fabs(v));
    EXPECT_NEAR(peak, 0.25f * coin.Clip()->Peak(), 1e-4f);

    SoundManager::PlaySfx(coin, 0.6f);
    EXPECT_FLOAT_EQ(Last().volume, 0.5f * 0.5f * 0.6f);
}

TEST_F(SoundManagerTest, SoundOffSilencesOnlyTheFormWithAVolume) {
    MakeService();
    // The switch is heeded by the form that takes a volume; the form without one, and the click,
    // still play.
    GlobalValue::isSound = false;
    size_t before = device.Plays().size();
    SoundManager::PlaySfx(coin, 1.0f);
    EXPECT_EQ(device.Plays().size(), before);
    SoundManager::PlaySfx(coin);
    ASSERT_EQ(device.Plays().size(), before + 1);
    EXPECT_EQ(Last().volume, 1.0f);
    SoundManager::Click();
    EXPECT_EQ(Last().clip, "Click");
}

TEST_F(SoundManagerTest, RandomChoiceFromAList) {
    MakeService();
    size_t before = device.Plays().size();
    SoundManager::PlaySfx(std::vector<SoundClip>{});
    SoundManager::PlaySfx(std::vector<SoundClip>{}, 1.0f);
    EXPECT_EQ(device.Plays().size(), before) << "an empty list plays nothing";

    for (int i = 0; i < 20; ++i) SoundManager::PlaySfx(std::vector<SoundClip>{coin}, 0.5f);
    for (size_t i = before; i < device.Plays().size(); ++i) EXPECT_EQ(device.Plays()[i].clip, "Coin");

    // A fixed seed makes the counts repeatable. An even choice among three clips over 600 draws
    // gives about 200 each, and the margin allows 150 to 250.
    Random::Seed(3);
    std::vector<SoundClip> grunts = {MakeClip("A", 100), MakeClip("B", 100), MakeClip("C", 100)};
    std::map<std::string, int> counts;
    for (int i = 0; i < 600; ++i) {
        SoundManager::PlaySfx(grunts);
        ++counts[Last().clip];
        device.StopAll();
    }
    ASSERT_EQ(counts.size(), 3u);
    for (const auto& [name, n] : counts) EXPECT_NEAR(n, 200, 50) << name;
}

TEST_F(SoundManagerTest, PlayMusicRestartsFromTheBeginningAndFollowsTheMusicSwitch) {
    SoundManager& s = MakeService();
    Frames(30);
    ASSERT_GT(Music(s).position, 0);
    SoundManager::PlayMusic(theme);
    EXPECT_EQ(Music(s).position, 0) << "the same clip again starts over";
    EXPECT_EQ(Music(s).volume, 0.5f) << "two-argument form keeps the source's volume";

    GlobalValue::isMusic = false;
    SoundManager::PlayMusic(other, 0.7f);
    EXPECT_EQ(Music(s).clip, "Other");
    EXPECT_EQ(Music(s).volume, 0.0f) << "music off starts the clip at volume 0";
    EXPECT_EQ(SoundManager::MusicVolume(), 0.0f);

    GlobalValue::isMusic = true;
    SoundManager::PlayMusic(theme, 0.7f);
    EXPECT_FLOAT_EQ(Music(s).volume, 0.7f);
    EXPECT_EQ(device.PlayingCount(), 1) << "one music at a time";
}

TEST_F(SoundManagerTest, PausedMusicGoesOnSilentlyAndStaysMutedAcrossANewClip) {
    SoundManager& s = MakeService();
    s.PauseMusic(true);
    EXPECT_EQ(Music(s).volume, 0.0f);
    // Taken after muting, so the advance measured below happened while the music was silent.
    // Pausing here means volume 0, not a stopped voice.
    int64_t at = Music(s).position;
    Frames(60);
    EXPECT_GT(Music(s).position, at + 40000) << "muted music keeps moving";

    SoundManager::PlayMusic(other);
    EXPECT_EQ(Music(s).clip, "Other");
    EXPECT_EQ(Music(s).volume, 0.0f) << "a new clip starts muted";
    SoundManager::SetMusicPaused(false);
    EXPECT_EQ(Music(s).volume, 0.5f);
    EXPECT_EQ(Music(s).clip, "Other");
}

TEST_F(SoundManagerTest, MissingClipsPlayNothingAndKeepTheMusic) {
    SoundManager& s = MakeService();
    size_t before = device.Plays().size();
    SoundManager::PlaySfx(SoundClip());
    SoundManager::PlaySfx(SoundClip(), 1.0f);
    SoundManager::PlaySfx(std::vector<SoundClip>{SoundClip()});
    SoundManager::PlayMusic(SoundClip());
    SoundManager::PlayMusic(SoundClip(), 0.1f);
    EXPECT_EQ(device.Plays().size(), before);
    EXPECT_EQ(Music(s).clip, "Theme");
    EXPECT_EQ(Music(s).volume, 0.5f);
}

// A scene with no sound service (a test scene, a tool, a level built without one) still runs: every
// static operation and the end-of-level mute quietly do nothing.
TEST_F(SoundManagerTest, WithoutAServiceEveryStaticOperationDoesNothing) {
    ASSERT_EQ(SoundManager::Instance(), nullptr);
    SoundManager::Click();
    SoundManager::PlaySfx(coin);
    SoundManager::PlaySfx(coin, 1.0f);
    SoundManager::PlaySfx(std::vector<SoundClip>{coin});
    SoundManager::PlaySfx(std::vector<SoundClip>{coin}, 1.0f);
    SoundManager::PlayMusic(theme);
    SoundManager::PlayMusic(theme, 1.0f);
    SoundManager::SetMusicPaused(true);
    SoundManager::SetMusicVolume(1.0f);
    SoundManager::SetSoundVolume(1.0f);
    EXPECT_EQ(SoundManager::MusicVolume(), 0.0f);
    EXPECT_EQ(SoundManager::SoundVolume(), 0.0f);
    EXPECT_TRUE(device.Plays().empty());
}

TEST_F(SoundManagerTest, TheNewestServiceIsTheInstanceAndALeavingSceneTakesItsSoundAlong) {
    SoundManager& first = MakeService();
    SoundManager& second = MakeService();
    EXPECT_EQ(SoundManager::Instance(), &second);
    SoundManager::PlaySfx(coin);
    EXPECT_EQ(Last().sourceId, second.EffectsSource()->SourceId());
    (void)first;

    Destroy(second.Object());
    Frames(1);
    // Removing the newest service leaves no instance; the older one is not put back, although its
    // music plays on.
    EXPECT_EQ(SoundManager::Instance(), nullptr);
    SoundManager::PlaySfx(coin);  // nothing, and no crash
    EXPECT_EQ(device.NowPlaying().size(), 1u) << "only the first service's music is left";
}

TEST_F(SoundManagerTest, ButtonsReachTheClickByName) {
    SoundManager& s = MakeService();
    // The operation is found by its text at run time, so renaming it breaks callers without a
    // build error.
    ASSERT_TRUE(s.CallOperation("ClickBut"));
    EXPECT_EQ(Last().clip, "Click");
}
