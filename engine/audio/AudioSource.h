#pragma once
#include <cstdint>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/SoundClip.h"
#include "engine/scene/Component.h"

namespace engine {

/// A sound emitter on an object: one clip of its own that it plays from the start (looping or not),
/// and any number of overlapping one-shots. Volume and mute apply at once to everything it is playing,
/// one-shots included; a muted source keeps playing silently, so unmuting picks up where the sound has
/// got to. Plays go to the current device (Audio::Device()).
///
/// Disabling the component or deactivating its object stops its sounds, as does destroying it (and so
/// unloading its scene).
class AudioSource : public Component {
    FORTRESS_COMPONENT(AudioSource)
  public:
    AudioSource();

    void VisitFields(FieldVisitor& v) override;
    void OnDisable() override;
    void OnDestroy() override;

    const SoundClip& Clip() const { return clip; }
    /// The clip Play() starts; changing it does not stop what is playing.
    void SetClip(SoundClip newClip) { clip = std::move(newClip); }
    bool Loop() const { return loop; }
    /// Takes effect at the next Play().
    void SetLoop(bool looping) { loop = looping; }
    float Volume() const { return volume; }
    /// 0..1 (clamped).
    void SetVolume(float value);
    bool Mute() const { return mute; }
    void SetMute(bool muted);

    /// Starts the clip from its beginning, cutting off the source's own clip if it was playing (not
    /// its one-shots). Nothing without a clip, or while the source is disabled or its object inactive.
    void Play();
    /// Plays `oneShot` once over whatever is playing, at the source's volume × `volumeScale`.
    void PlayOneShot(const SoundClip& oneShot, float volumeScale = 1.0f);
    /// Stops the clip and every one-shot.
    void Stop();
    /// Whether the source's own clip (started by Play()) is still playing; one-shots do not count.
    bool IsPlaying() const;

    /// Names this source in the null device's records.
    uint32_t SourceId() const { return sourceId; }

  private:
    struct OneShot {
        AudioDevice::Voice voice;
        float scale;
    };
    float Effective(float scale) const { return mute ? 0.0f : volume * scale; }
    void ApplyVolume();
    bool CanPlay() const;

    SoundClip clip;
    bool loop = false;
    float volume = 1.0f;
    bool mute = false;

    uint32_t sourceId;
    AudioDevice::Voice main;
    std::vector<OneShot> oneShots;
    float appliedVolume = 1.0f;  // what the voices were last given, to catch field writes
    bool appliedMute = false;
};

}  // namespace engine
