#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vec.h"
#include "engine/input/Input.h"

namespace engine {

/// A scripted input sequence, for headless runs, screenshots and tests. Commands are separated by
/// ';' or new lines; each starts with its time in unscaled seconds since start:
///     0.5 tap 640 360          press and release at a screen pixel (origin top left)
///     1 down 100 300; 1.2 move 300 300; 1.4 up 300 300
///     2 drag 100 300 600 300 0.5   press, move over 0.5 s, release
///     3 key R;  3 key Ctrl+R;  4 keydown Space;  5 keyup Space
/// Coordinates are pixels of a 1280×720 screen and are scaled to the actual screen size.
class InputScript {
public:
    /// Parses `text`; on a malformed command returns false and describes it in `error`.
    bool Parse(std::string_view text, std::string& error);
    /// Queues every event whose time has come (call once per frame with the unscaled clock).
    void Feed(float now);
    bool Finished() const { return next >= events.size(); }
    float LastTime() const { return events.empty() ? 0 : events.back().time; }

private:
    struct Event {
        float time;
        enum Kind { KeyDown, KeyUp, PointerDown, PointerUp, PointerMove } kind;
        KeyCode key;
        Vec2 position;  // reference pixels, top-left origin
    };
    std::vector<Event> events;
    size_t next = 0;
};

}  // namespace engine
