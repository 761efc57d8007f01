/*
 * Turns a component's clip, volume and mute into voices on the current audio device. Play() keeps
 * one main voice, PlayOneShot() adds to a list of extra ones with their own scales, and
 * ApplyVolume() pushes the effective level to all of them. The applied values remember what was
 * last pushed, so that a play notices changes made through VisitFields().
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {
uint32_t nextSourceId = 1;
// std::clamp would hand a NaN straight back, so NaN becomes silence first.
float CleanVolume(float v) {
    return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
}
}  // namespace

AudioSource::AudioSource() : sourceId(nextSourceId++) {}

void AudioSource::VisitFields(FieldVisitor& v) {
    v.Field("clip", clip);
    v.Field("loop", loop);
    v.Field("volume", volume);
    v.Field("mute", mute);
}

bool AudioSource::CanPlay() const {
    return IsActiveAndEnabled();
}

void AudioSource::ApplyVolume() {
    // Cleaned again here because a value written through the field list has not passed through
    // SetVolume().
    volume = CleanVolume(volume);
    AudioDevice& device = Audio::Device();
    device.SetVolume(main, Effective(1.0f));
    for (const OneShot& shot : oneShots) device.SetVolume(shot.voice, Effective(shot.scale));
    appliedVolume = volume;
    appliedMute = mute;
}

void AudioSource::SetVolume(float value) {
    volume = CleanVolume(value);
    ApplyVolume();
}

void AudioSource::SetMute(bool muted) {
    mute = muted;
    ApplyVolume();
}

void AudioSource::Play() {
    if (!clip || !CanPlay()) return;
    // Volume and mute may have been written through the field list since the last play.
    if (volume != appliedVolume || mute != appliedMute) ApplyVolume();
    AudioDevice& device = Audio::Device();
    // The handle is about to be overwritten; without this stop an older looping voice would play
    // on after the source had lost track of it.
    device.Stop(main);
    main = device.Play(clip.Clip(), Effective(1.0f), loop, sourceId);
}

void AudioSource::PlayOneShot(const SoundClip& oneShot, float volumeScale) {
    if (!oneShot || !CanPlay()) return;
    if (volume != appliedVolume || mute != appliedMute) ApplyVolume();
    AudioDevice& device = Audio::Device();
    // Forget finished one-shots here, so that the list stays as short as what is actually playing.
    std::erase_if(oneShots, [&](const OneShot& shot) { return !device.IsPlaying(shot.voice); });
    const float scale = std::max(0.0f, std::isnan(volumeScale) ? 0.0f : volumeScale);
    // The scale is kept without volume or mute, so that ApplyVolume() can work out the level
    // afresh: scale 2 at volume 0.25 gives 0.5.
    if (AudioDevice::Voice voice = device.Play(oneShot.Clip(), Effective(scale), false, sourceId))
        oneShots.push_back({voice, scale});
}

void AudioSource::Stop() {
    AudioDevice& device = Audio::Device();
    device.Stop(main);
    main = {};
    for (const OneShot& shot : oneShots) device.Stop(shot.voice);
    oneShots.clear();
}

bool AudioSource::IsPlaying() const {
    return Audio::Device().IsPlaying(main);
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

}  // namespace engine
