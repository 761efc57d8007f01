#pragma once
#include <functional>
#include <span>
#include <vector>

namespace engine {

/// A tiny score player for music and stingers: notes on a beat grid, each rendered by an instrument
/// function and panned into a stereo buffer.
///
/// RenderLoop() makes a buffer exactly as long as the loop and wraps whatever rings past its end (note
/// tails, echoes) around to its start. Played in a loop, the seam is then just another moment of the
/// music, with no click and no gap.
class Sequencer {
  public:
    struct Note {
        double beat;         // start, in beats from the top
        double beats;        // how long the key is held
        float pitch;         // MIDI note number (69 = A 440 Hz); fractions detune
        float velocity = 1;  // 0..1
        float pan = 0;       // -1 left .. 1 right
        int instrument = 0;
    };
    /// Fills `out` (zeroed, gate plus tail long) with one note; the key is held for `gateFrames`.
    /// It must give the same samples for the same arguments: repeated notes are rendered only once.
    /// It must give the same samples for the same arguments: repeated notes are rendered only once.
    using Instrument =
        std::function<void(std::span<float> out, float frequency, float velocity, int gateFrames)>;

    explicit Sequencer(double beatsPerMinute);

    /// Returns the instrument's number for Note::instrument. `tailSeconds` is how long it rings after
    /// its key is let go.
    int AddInstrument(Instrument instrument, double tailSeconds);
    void Add(const Note& note) { notes.push_back(note); }

    double SecondsPerBeat() const { return 60.0 / beatsPerMinute; }
    int64_t FrameOf(double beat) const;
    static float Frequency(float midiPitch);

    /// Stereo interleaved, exactly `loopBeats` long, tails wrapped to the start.
    std::vector<float> RenderLoop(double loopBeats) const;
    /// Stereo interleaved, long enough for the last note and its tail.
    std::vector<float> RenderOnce() const;

  private:
    void Render(std::vector<float>& stereo, int64_t frames, bool wrap) const;
    struct Voice {
        Instrument render;
        double tailSeconds;
    };
    double beatsPerMinute;
    std::vector<Voice> instruments;
    std::vector<Note> notes;
};

}  // namespace engine
