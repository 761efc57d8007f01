/*
 * Mixes a list of notes into an interleaved stereo buffer. Both public renders size a zeroed
 * buffer and hand it to Render, which turns beats into frames, has the instrument fill a mono
 * buffer and adds that to the mix with the note's pan. Instrument numbers are looked up only at
 * render time, so a note may be added before its instrument.
 */
#include "engine/audio/synth/Sequencer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "engine/audio/AudioClip.h"

namespace engine {

Sequencer::Sequencer(double bpm) : beatsPerMinute(std::max(bpm, 1.0)) {}

int Sequencer::AddInstrument(Instrument instrument, double tailSeconds) {
    instruments.push_back({std::move(instrument), std::max(tailSeconds, 0.0)});
    return static_cast<int>(instruments.size()) - 1;
}

int64_t Sequencer::FrameOf(double beat) const {
    return static_cast<int64_t>(std::llround(beat * SecondsPerBeat() * AudioClip::SampleRate));
}

float Sequencer::Frequency(float midiPitch) {
    // Twelve semitones double the frequency: pitch 81 gives 440 * 2 = 880 Hz.
    return 440.0f * std::exp2((midiPitch - 69.0f) / 12.0f);
}

void Sequencer::Render(std::vector<float>& stereo, int64_t frames, bool wrap) const {
    // Music repeats itself: the same note of the same instrument is rendered once and reused.
    std::map<std::tuple<int, float, float, int>, std::vector<float>> rendered;
    for (const Note& note : notes) {
        // RenderOnce makes the same test, so a note without an instrument neither sounds nor
        // lengthens the clip.
        if (note.instrument < 0 || note.instrument >= static_cast<int>(instruments.size())) continue;
        const Voice& voice = instruments[static_cast<size_t>(note.instrument)];
        // The difference of two rounded positions makes a note end on the very frame where one on
        // the next beat starts. Equal lengths in beats can therefore differ by a frame, so the
        // gate is part of the cache key.
        int gate =
            static_cast<int>(std::max<int64_t>(FrameOf(note.beat + note.beats) - FrameOf(note.beat), 1));
        auto [found, isNew] = rendered.try_emplace({note.instrument, note.pitch, note.velocity, gate});
        std::vector<float>& mono = found->second;
        if (isNew) {
            int tail = static_cast<int>(voice.tailSeconds * AudioClip::SampleRate);
            mono.assign(static_cast<size_t>(gate + tail), 0.0f);
            voice.render(mono, Frequency(note.pitch), note.velocity, gate);
        }
        // Equal-power pan, so that a note keeps its loudness wherever it sits.
        float angle = (std::clamp(note.pan, -1.0f, 1.0f) + 1.0f) * 0.25f * 3.14159265f;
        // Centre pan gives an angle of pi/4: both sides get about 0.707, and their squares add up
        // to 1.
        float left = std::cos(angle), right = std::sin(angle);
        int64_t start = FrameOf(note.beat);
        // The remainder of a negative start is negative, hence the second step: -100 in 1000
        // frames becomes 900.
        if (wrap) start = ((start % frames) + frames) % frames;
        // Add in straight runs: up to the end of the buffer, then (looping) again from its start.
        size_t done = 0;
        // In a looped buffer of 1000 frames, a note of 250 starting at 900 is added as 100 frames,
        // then 150 from frame 0. One longer than the loop goes round again and adds onto itself.
        while (done < mono.size()) {
            if (start >= frames) {
                if (!wrap) break;
                start = 0;
            }
            size_t run =
                std::min(mono.size() - done, static_cast<size_t>(frames - std::max<int64_t>(start, 0)));
            if (start < 0) {  // a note before the start of a one-shot clip: skip its early part
                size_t skip = std::min(run, static_cast<size_t>(-start));
                done += skip;
                start += static_cast<int64_t>(skip);
                continue;
            }
            float* out = stereo.data() + 2 * start;
            const float* in = mono.data() + done;
            for (size_t i = 0; i < run; ++i) {
                out[2 * i] += in[i] * left;
                out[2 * i + 1] += in[i] * right;
            }
            done += run;
            start += static_cast<int64_t>(run);
        }
    }
}

std::vector<float> Sequencer::RenderLoop(double loopBeats) const {
    // At least one frame, since Render divides by the count when wrapping.
    int64_t frames = std::max<int64_t>(FrameOf(loopBeats), 1);
    std::vector<float> stereo(static_cast<size_t>(frames * 2), 0.0f);
    Render(stereo, frames, true);
    return stereo;
}

std::vector<float> Sequencer::RenderOnce() const {
    int64_t frames = 1;
    for (const Note& note : notes) {
        if (note.instrument < 0 || note.instrument >= static_cast<int>(instruments.size())) continue;
        double tail = instruments[static_cast<size_t>(note.instrument)].tailSeconds;
        frames = std::max(
            frames, FrameOf(note.beat + note.beats) + static_cast<int64_t>(tail * AudioClip::SampleRate));
    }
    std::vector<float> stereo(static_cast<size_t>(frames * 2), 0.0f);
    Render(stereo, frames, true);
    return stereo;
}

}  // namespace engine
