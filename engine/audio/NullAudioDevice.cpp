/*
 * Simulates playback in memory: the channel hooks edit a vector of channel states and OnPlayed()
 * logs each play. Time moves along two paths, Mix(), which also produces limited samples, and
 * Advance(), which only moves positions. Both apply the same rule at a clip's end, where a loop
 * wraps and anything else halts. Each path uses up clip time by itself, so running both for the
 * same stretch of time moves the voices twice.
 */
#include "engine/audio/NullAudioDevice.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine {

NullAudioDevice::NullAudioDevice(int channelCount, Limiter::Settings limiterSettings)
    : AudioDevice(channelCount), channels(static_cast<size_t>(ChannelCount())), limiter([&] {
          // These two are forced whatever the caller passed: Mix() hands the limiter stereo frames
          // at the clips' rate, and the limiter derives its release from that rate.
          limiterSettings.channels = 2;
          limiterSettings.sampleRate = AudioClip::SampleRate;
          return limiterSettings;
      }()) {}

void NullAudioDevice::StartChannel(int channel, const std::shared_ptr<const AudioClip>& clip, float volume,
                                   bool loop) {
    Channel& c = channels[static_cast<size_t>(channel)];
    c.clip = clip;
    c.position = 0;
    c.mixerVolume = MixerVolume(volume);
    c.loop = loop;
    c.playing = true;
}

void NullAudioDevice::HaltChannel(int channel) {
    Channel& c = channels[static_cast<size_t>(channel)];
    c.playing = false;
    // Dropping the clip lets a replaced one be freed, but it also means that `playing` must be
    // checked before `clip` is used.
    c.clip.reset();
}

void NullAudioDevice::SetChannelVolume(int channel, float volume) {
    channels[static_cast<size_t>(channel)].mixerVolume = MixerVolume(volume);
}

bool NullAudioDevice::ChannelBusy(int channel) const {
    return channels[static_cast<size_t>(channel)].playing;
}

void NullAudioDevice::OnPlayed(int channel, const AudioClip& clip, float volume, bool loop,
                               uint32_t sourceId) {
    // Stored here because StartChannel() is not given the source's id.
    channels[static_cast<size_t>(channel)].sourceId = sourceId;
    PlayRecord& record = plays.PushSlot();
    record.clip.assign(clip.Name());  // into the slot's own string: no allocation once it has the room
    record.sourceId = sourceId;
    record.volume = volume;
    record.loop = loop;
    ++playCount;
}

std::vector<NullAudioDevice::Playing> NullAudioDevice::NowPlaying() const {
    std::vector<Playing> now;
    for (size_t c = 0; c < channels.size(); ++c) {
        const Channel& channel = channels[c];
        if (!channel.playing) continue;
        now.push_back({channel.clip->Name(), channel.sourceId, ChannelVolume(static_cast<int>(c)),
                       channel.loop, channel.position});
    }
    return now;
}

int64_t NullAudioDevice::PositionOf(Voice voice) const {
    if (!IsPlaying(voice)) return -1;
    return channels[static_cast<size_t>(voice.channel)].position;
}

// Works in runs that end at the clip's end or the buffer's, whichever comes first, so a short loop
// can wrap several times in one call. A 300-frame loop at position 200 fills 1000 frames with runs
// of 100, 300, 300 and 300, and is left at position 0.
void NullAudioDevice::MixChannel(Channel& c, float* out, int frames) {
    const AudioClip& clip = *c.clip;
    const int64_t length = clip.Frames();
    const float* samples = clip.Samples().data();
    // Same arithmetic as SDL's float mixing: sample × volume/128 added to the bus, in channel order.
    const float volume = static_cast<float>(c.mixerVolume) / static_cast<float>(MaxMixerVolume);
    int done = 0;
    while (done < frames) {
        int64_t run = std::min<int64_t>(frames - done, length - c.position);
        float* __restrict bus = out + static_cast<std::ptrdiff_t>(done) * 2;
        if (clip.Channels() == 1) {
            const float* __restrict src = samples + c.position;
            for (int64_t i = 0; i < run; ++i) {
                float s = src[i] * volume;
                bus[2 * i] += s;
                bus[2 * i + 1] += s;
            }
        } else {
            const float* __restrict src = samples + c.position * 2;
            for (int64_t i = 0; i < run * 2; ++i) bus[i] += src[i] * volume;
        }
        done += static_cast<int>(run);
        c.position += run;
        if (c.position >= length) {
            if (!c.loop) {
                // The index is recovered from the element's place in `channels`. Halting releases
                // the clip that `clip` and `samples` refer to, so the method has to return at
                // once.
                HaltChannel(static_cast<int>(&c - channels.data()));
                return;
            }
            c.position = 0;
        }
    }
}

void NullAudioDevice::Mix(std::span<float> stereo) {
    const int frames = static_cast<int>(stereo.size() / 2);
    std::fill(stereo.begin(), stereo.end(), 0.0f);
    for (size_t i = 0; i < channels.size(); ++i) {
        Channel& c = channels[i];
        if (!c.playing) continue;
        // A silent channel still moves on, as SDL's does: muted music resumes where it has got to.
        if (c.mixerVolume > 0)
            MixChannel(c, stereo.data(), frames);
        else
            AdvanceChannel(i, frames);
    }
    // Runs even when no channel is playing, because the limiter's delay still holds earlier frames
    // that have to come out.
    limiter.Process(stereo.data(), frames);
}

// Moves one playing channel on without touching samples. A 300-frame loop at position 250 that
// advances by 500 reaches 750 and wraps to 150; a one-shot would halt.
void NullAudioDevice::AdvanceChannel(size_t index, int64_t frames) {
    Channel& c = channels[index];
    int64_t length = c.clip->Frames();
    c.position += frames;
    if (c.position < length) return;
    if (c.loop)
        c.position %= length;
    else
        HaltChannel(static_cast<int>(index));
}

void NullAudioDevice::AdvanceFrames(int64_t frames) {
    if (frames <= 0) return;
    for (size_t i = 0; i < channels.size(); ++i)
        if (channels[i].playing) AdvanceChannel(i, frames);
}

void NullAudioDevice::Advance(double seconds) {
    // Written as a negated test so that NaN is turned away along with zero and negative times.
    if (!(seconds > 0.0)) return;
    pendingFrames += seconds * AudioClip::SampleRate;
    // A hair of tolerance so that 1/60 s steps, which are not exact in binary, add up to whole frames.
    double whole = std::floor(pendingFrames + 1e-6);
    // The rest is carried into the next call: 10.4 pending frames advance 10 and keep 0.4. It can
    // be slightly negative when the tolerance rounded up, and the next step then makes up for it.
    pendingFrames -= whole;
    AdvanceFrames(static_cast<int64_t>(whole));
}

}  // namespace engine
