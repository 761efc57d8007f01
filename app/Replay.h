#pragma once
#include <cstdio>
#include <string>
#include <vector>

#include "engine/input/Input.h"

namespace app {

/// A recording of a run: its command line, then every frame's length and the input that frame
/// applied. Played back, the frames get the same lengths and the same input, so the same seed plays
/// the same run to the same end. A text file, one record per line:
///
///     fortress-replay 1
///     arg sim                      one line per argument of the recorded command line
///     arg --level
///     arg 1
///     f 0x1.111112p-6 b 0 1 640 360 k 18 1     a frame: its length (a hex float, exact), then its
///                                              events: k KEY DOWN, b BUTTON DOWN X Y, m X Y
class ReplayRecorder {
  public:
    ~ReplayRecorder();
    /// Starts the file with the command line `args` (without the --record option itself).
    bool Open(const std::string& path, const std::vector<std::string>& args, std::string& error);
    /// Writes one frame of `length` seconds with the input queued for it.
    void Frame(float length);
    /// Finishes the file; false when any of it could not be written.
    bool Close(std::string& error);

  private:
    std::FILE* file = nullptr;
    std::string path;
    bool failed = false;
};

class ReplayPlayer {
  public:
    /// Reads a recording whole; false, with the reason, for anything that is not one.
    bool Load(const std::string& path, std::string& error);
    const std::vector<std::string>& Args() const { return args; }
    /// Gives the next recorded frame its length and input. Past the last one the run is asked to quit
    /// and further frames keep the length they were given.
    void Frame(float& length);
    size_t FramesLeft() const { return frames.size() - next; }

  private:
    struct Recorded {
        float length;
        std::vector<engine::Input::QueuedEvent> events;
    };
    std::vector<std::string> args;
    std::vector<Recorded> frames;
    size_t next = 0;
};

}  // namespace app
