/*
 * Drives an AudioSource on a scene object against the null device, which records what was started
 * in Plays() and shows what still sounds through NowPlaying() and PlayingCount(). Frames() steps
 * the engine, and with it the device, so one-shots can run out. The source has one main clip,
 * which IsPlaying() reports on, and independent one-shots that overlap it. Volume and mute act on
 * both kinds while they sound.
 */
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include "engine/EngineFixture.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSystem.h"

using namespace engine;

namespace {
SoundClip MakeClip(const char* name, int frames) {
    return SoundClip(
        std::make_shared<const AudioClip>(name, 1, std::vector<float>(static_cast<size_t>(frames), 0.5f)));
}

class AudioSourceTest : public testutil::EngineTest {
  protected:
    // Member initialisers run before this body, so the null device, the speaker and its source
    // already exist when the system is added.
    AudioSourceTest() { engine.AddSystem<AudioSystem>(); }
    // The derived destructor runs before the base one, so the device is closed while the engine
    // and scene still exist.
    ~AudioSourceTest() override { Audio::Close(); }

    NullAudioDevice& device = Audio::UseNull();
    SceneObject& speaker = scene().CreateObject("Speaker");
    AudioSource& source = speaker.AddComponent<AudioSource>();
    SoundClip music = MakeClip("Music", 44100);
    SoundClip shot = MakeClip("Shot", 4410);

    // The volumes of everything now playing `clip`, in channel order.
    std::vector<float> VolumesOf(const SoundClip& clip) {
        std::vector<float> volumes;
        for (const auto& p : device.NowPlaying())
            if (p.clip == clip.Name()) volumes.push_back(p.volume);
        return volumes;
    }
};
}  // namespace

TEST_F(AudioSourceTest, PlayRestartsItsOwnClipAndLeavesOneShotsAlone) {
    source.SetClip(music);
    source.SetLoop(true);
    source.Play();
    source.PlayOneShot(shot, 0.5f);
    // Three frames are 0.05 s, half the length of the shot, so the one-shot is still sounding when
    // the source restarts.
    Frames(3);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(device.PlayingCount(), 2) << "the old clip was cut, the one-shot plays on";
    // The record holds music, shot, music again; index 2 is therefore the restart and index 1 the
    // one-shot.
    ASSERT_EQ(device.Plays().size(), 3u);
    EXPECT_EQ(device.Plays()[2].clip, "Music");
    EXPECT_TRUE(device.Plays()[2].loop);
    EXPECT_EQ(device.Plays()[2].sourceId, source.SourceId());
    EXPECT_FALSE(device.Plays()[1].loop) << "one-shots never loop";
}

TEST_F(AudioSourceTest, OneShotsEndByThemselvesAndDoNotCountAsPlaying) {
    source.PlayOneShot(shot);
    // IsPlaying() covers only the source's own clip, so it stays false although the device has a
    // voice running.
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(device.PlayingCount(), 1);
    Frames(7);  // 0.117 s: the 0.1 s shot is over
    EXPECT_EQ(device.PlayingCount(), 0);
    source.SetClip(shot);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    Frames(7);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, VolumeAndMuteReachEverythingPlayingAtOnce) {
    source.SetClip(music);
    source.SetLoop(true);
    source.SetVolume(0.8f);
    source.Play();
    source.PlayOneShot(shot, 0.5f);
    EXPECT_EQ(VolumesOf(music), std::vector<float>{0.8f});
    // A one-shot sounds at source volume times its own factor: 0.8 * 0.5 = 0.4.
    EXPECT_EQ(VolumesOf(shot), std::vector<float>{0.4f});

    source.SetMute(true);
    EXPECT_EQ(VolumesOf(music), std::vector<float>{0.0f});
    EXPECT_EQ(VolumesOf(shot), std::vector<float>{0.0f});
    EXPECT_TRUE(source.IsPlaying()) << "muted is silent, not stopped";
    source.PlayOneShot(shot, 1.0f);
    EXPECT_EQ(device.Plays().back().volume, 0.0f) << "a one-shot fired while muted is silent too";

    source.SetMute(false);
    source.SetVolume(0.5f);
    EXPECT_EQ(VolumesOf(music), std::vector<float>{0.5f});
    // The first shot is now at 0.5 * 0.5 = 0.25 and the one fired while muted at 0.5 * 1.0 = 0.5,
    // so the factor has to be stored apart from the volume sent to the device.
    EXPECT_EQ(VolumesOf(shot), (std::vector<float>{0.25f, 0.5f})) << "each one-shot keeps its own factor";
    source.SetVolume(3.0f);
    EXPECT_EQ(source.Volume(), 1.0f);
}

TEST_F(AudioSourceTest, FieldWritesTakeEffectAtTheNextPlay) {
    source.SetClip(music);
    // Writes through the references that VisitFields hands out, bypassing SetVolume and SetMute,
    // so no setter gets the chance to update the device. The other overloads do nothing.
    struct Write : FieldVisitor {
        void Field(const char* name, bool& v) override {
            if (std::string(name) == "mute") v = true;
        }
        void Field(const char* name, float& v) override {
            if (std::string(name) == "volume") v = 0.3f;
        }
        void Field(const char*, int&) override {}
        void Field(const char*, std::string&) override {}
        void Field(const char*, Vec2&) override {}
        void Field(const char*, Vec3&) override {}
        void Field(const char*, Rgba&) override {}
        void Field(const char*, RefBase&) override {}
        void List(const char*, ListAccess&) override {}
        void Record(const char*, RecordAccess&) override {}
    } write;
    source.VisitFields(write);
    EXPECT_EQ(source.Volume(), 0.3f);
    EXPECT_TRUE(source.Mute());
    source.Play();
    // The play must read both fields afresh: volume is 0.3, but mute wins and the device is given
    // 0.
    EXPECT_EQ(device.Plays().back().volume, 0.0f);
}

TEST_F(AudioSourceTest, SilentWhileDisabledAndStoppedByDeactivationOrDestruction) {
    source.SetClip(music);
    source.SetLoop(true);
    source.SetEnabled(false);
    source.Play();
    source.PlayOneShot(shot);
    EXPECT_TRUE(device.Plays().empty());

    source.SetEnabled(true);
    source.Play();
    source.PlayOneShot(shot);
    // Deactivating the object has to end the one-shot as well as the looping music, hence a count
    // of 0 and not 1.
    speaker.SetActive(false);
    EXPECT_EQ(device.PlayingCount(), 0);

    speaker.SetActive(true);
    source.Play();
    Destroy(speaker);
    // Silence after destruction is checked once a frame has run.
    Frames(1);
    EXPECT_EQ(device.PlayingCount(), 0);
}

TEST_F(AudioSourceTest, MissingClipsPlayNothing) {
    // Three ways of having no clip: none set on the source, a default SoundClip and one made from
    // an empty name.
    source.Play();
    source.PlayOneShot(SoundClip());
    source.PlayOneShot(SoundClip::Named(""));
    EXPECT_TRUE(device.Plays().empty());
    EXPECT_FALSE(source.IsPlaying());
}
