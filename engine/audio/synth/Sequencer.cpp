#include "engine/audio/synth/Sequencer.h"

#include <algorithm>
#include <cmath>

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
    return 440.0f * std::exp2((midiPitch - 69.0f) / 12.0f);
}

void Sequencer::Render(std::vector<float>& stereo, int64_t frames, bool wrap) const {
    std::vector<float> mono;
    for (const Note& note : notes) {
        if (note.instrument < 0 || note.instrument >= static_cast<int>(instruments.size())) continue;
        const Voice& voice = instruments[static_cast<size_t>(note.instrument)];
        int gate =
            static_cast<int>(std::max<int64_t>(FrameOf(note.beat + note.beats) - FrameOf(note.beat), 1));
        int tail = static_cast<int>(voice.tailSeconds * AudioClip::SampleRate);
        mono.assign(static_cast<size_t>(gate + tail), 0.0f);
        voice.render(mono, Frequency(note.pitch), note.velocity, gate);
        // Equal-power pan, so that a note keeps its loudness wherever it sits.
        float angle = (std::clamp(note.pan, -1.0f, 1.0f) + 1.0f) * 0.25f * 3.14159265f;
        float left = std::cos(angle), right = std::sin(angle);
        int64_t start = FrameOf(note.beat);
        for (size_t i = 0; i < mono.size(); ++i) {
            int64_t at = start + static_cast<int64_t>(i);
            if (wrap)
                at = ((at % frames) + frames) % frames;
            else if (at < 0 || at >= frames)
                continue;
            stereo[static_cast<size_t>(2 * at)] += mono[i] * left;
            stereo[static_cast<size_t>(2 * at + 1)] += mono[i] * right;
        }
    }
}

std::vector<float> Sequencer::RenderLoop(double loopBeats) const {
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
    Render(stereo, frames, false);
    return stereo;
}

}  // namespace engine
