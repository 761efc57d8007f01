/*
 * Writes a run to a text file while it is played, and later feeds that file back to the engine's
 * input queue frame by frame. The recorder is used in the order Open, Frame for each frame, Close,
 * and its Frame only sees events that are still queued, so it has to run before the engine takes
 * them. The player parses and checks the whole file in Load, so a malformed line is reported
 * before playback starts instead of in the middle of it.
 */
#include "app/Replay.h"

#include <cerrno>
#include <cstdint>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/platform/Application.h"

namespace app {
namespace {

// Open writes this line and Load compares it exactly, so changing it makes existing recordings
// unreadable.
constexpr const char* header = "fortress-replay 1";
// A recording of hours of play stays far below this; anything bigger is not one of ours.
constexpr std::uintmax_t maxReplayBytes = 256u << 20;

}  // namespace

ReplayRecorder::~ReplayRecorder() {
    if (file != nullptr) std::fclose(file);
}

bool ReplayRecorder::Open(const std::string& where, const std::vector<std::string>& args, std::string& error) {
    path = where;
    file = std::fopen(path.c_str(), "w");
    if (file == nullptr) {
        error = "cannot write the recording " + path + ": " + std::strerror(errno);
        return false;
    }
    std::fprintf(file, "%s\n", header);
    for (const std::string& arg : args) {
        // Each record is one line, so a line break inside an argument would make Load read its
        // tail as a record of its own.
        if (arg.find('\n') != std::string::npos) {
            error = "cannot record an argument that holds a line break";
            return false;
        }
        std::fprintf(file, "arg %s\n", arg.c_str());
    }
    return true;
}

void ReplayRecorder::Frame(float length) {
    if (file == nullptr) return;
    // Widening a float to double is exact and %a prints all its bits, so Load's strtod and cast
    // back to float restore the same value. A failed write is only noted here and reported by
    // Close.
    if (std::fprintf(file, "f %a", static_cast<double>(length)) < 0) failed = true;
    for (const engine::Input::QueuedEvent& e : engine::Input::Queued()) {
        switch (e.kind) {
            case engine::Input::QueuedEvent::Key:
                std::fprintf(file, " k %d %d", e.code, e.down ? 1 : 0);
                break;
            case engine::Input::QueuedEvent::Button:
                std::fprintf(file, " b %d %d %a %a", e.code, e.down ? 1 : 0, static_cast<double>(e.position.x),
                             static_cast<double>(e.position.y));
                break;
            case engine::Input::QueuedEvent::Move:
                std::fprintf(file, " m %a %a", static_cast<double>(e.position.x), static_cast<double>(e.position.y));
                break;
        }
    }
    if (std::fputc('\n', file) == EOF) failed = true;
}

// Output is buffered, so a full disk may first show in fclose; its result therefore counts as much
// as the earlier writes. Clearing `file` keeps the destructor from closing it again, and a partial
// recording is deleted. With no file open there is nothing to finish, which counts as success.
bool ReplayRecorder::Close(std::string& error) {
    if (file == nullptr) return true;
    const bool closed = std::fclose(file) == 0;
    file = nullptr;
    if (failed || !closed) {
        error = "the recording " + path + " could not be written whole";
        std::remove(path.c_str());
        return false;
    }
    return true;
}

bool ReplayPlayer::Load(const std::string& path, std::string& error) {
    std::error_code ec;
    // Checked before opening, so that a device or pipe is not read without end. A missing file
    // fails the first test, and a failed size query returns the largest value, which the limit
    // refuses.
    if (!std::filesystem::is_regular_file(path, ec) || std::filesystem::file_size(path, ec) > maxReplayBytes) {
        error = path + " is not a recording (not a regular file of at most 256 MiB)";
        return false;
    }
    std::ifstream in(path);
    std::string line;
    if (!std::getline(in, line) || line != header) {
        error = path + ": not a recording (the first line must be \"" + header + "\")";
        return false;
    }
    for (int number = 2; std::getline(in, line); ++number) {
        const auto bad = [&](const std::string& why) {
            error = path + ": line " + std::to_string(number) + ": " + why;
            return false;
        };
        // The rest of the line is kept as it stands, spaces included; an empty argument is stored
        // as "arg " and still matches.
        if (line.rfind("arg ", 0) == 0) {
            if (!frames.empty()) return bad("the command line comes before the frames");
            args.push_back(line.substr(4));
            continue;
        }
        std::istringstream words(line);
        std::string word;
        words >> word;
        if (word != "f") return bad("expected \"arg\" or \"f\"");
        // Takes the next word whole: "0x1p-1" gives 0.5, while "12x", "inf" and "nan" are refused.
        const auto readNumber = [&](double& out) {
            std::string text;
            if (!(words >> text)) return false;
            char* end = nullptr;
            out = std::strtod(text.c_str(), &end);
            return end != nullptr && *end == '\0' && std::isfinite(out);
        };
        Recorded frame;
        double length = 0;
        if (!readNumber(length) || length < 0 || length > 1) return bad("a frame length of 0 to 1 s is expected");
        frame.length = static_cast<float>(length);
        while (words >> word) {
            engine::Input::QueuedEvent e;
            double code = 0, down = 0, x = 0, y = 0;
            // The letter is tested first, so numbers are consumed only for the matching kind; one
            // missing or bad number ends in the error branch.
            if (word == "k" && readNumber(code) && readNumber(down)) {
                e.kind = engine::Input::QueuedEvent::Key;
            } else if (word == "b" && readNumber(code) && readNumber(down) && readNumber(x) && readNumber(y)) {
                e.kind = engine::Input::QueuedEvent::Button;
            } else if (word == "m" && readNumber(x) && readNumber(y)) {
                e.kind = engine::Input::QueuedEvent::Move;
            } else {
                return bad("a malformed event \"" + word + "\"");
            }
            // A move has no code or state, so both are still 0 here and pass.
            if (code < 0 || code > 1000 || (down != 0 && down != 1)) return bad("an event out of range");
            e.code = static_cast<int>(code);
            e.down = down == 1;
            e.position = {static_cast<float>(x), static_cast<float>(y)};
            frame.events.push_back(e);
        }
        frames.push_back(std::move(frame));
    }
    if (frames.empty()) {
        error = path + ": the recording holds no frame";
        return false;
    }
    return true;
}

void ReplayPlayer::Frame(float& length) {
    // Whatever the platform queued meanwhile is not part of the recorded run.
    engine::Input::ClearQueue();
    // The queue has just been cleared, so frames after the end run without recorded input until
    // the engine stops.
    if (next >= frames.size()) {
        engine::Application::Quit();
        return;
    }
    const Recorded& frame = frames[next++];
    length = frame.length;
    for (const auto& e : frame.events) engine::Input::Queue(e);
}

}  // namespace app
