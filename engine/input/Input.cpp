/*
 * Turns queued key and pointer events into input state that holds still for a frame. The Queue
 * calls only append; BeginFrame plays the queue into the state, and the Get calls read what it
 * left, so an event is not visible until the next BeginFrame. Held flags carry over from frame to
 * frame, while down and up flags last until the next call. All of it sits in one static State that
 * Reset replaces, queue included.
 */
#include "engine/input/Input.h"

#include <array>
#include <cctype>
#include <string>

namespace engine {
namespace {
constexpr int kKeys = static_cast<int>(KeyCode::Count);
constexpr int kButtons = 3;

using Event = Input::QueuedEvent;

struct State {
    std::array<bool, kKeys> held{}, down{}, up{};
    std::array<bool, kButtons> bHeld{}, bDown{}, bUp{};
    Vec2 pointer{};
    bool present = false;
    std::vector<Event> queue;
};
State& S() {
    static State s;
    return s;
}

// Indexed by the KeyCode value, so the order here must match the enum. Too few names would leave
// null entries, which KeyFromName would read through.
const char* const kNames[kKeys] = {
    "None", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R",
    "S", "T", "U", "V", "W", "X", "Y", "Z", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "Space",
    "Return", "Escape", "Backspace", "Tab", "LeftControl", "RightControl", "LeftShift", "RightShift",
    "LeftAlt", "RightAlt", "Up", "Down", "Left", "Right", "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8",
    "F9", "F10", "F11", "F12"};
}  // namespace

// The key is used as an index unchecked, so it must be below KeyCode::Count. None stays false,
// since BeginFrame skips code 0.
bool Input::GetKey(KeyCode k) { return S().held[static_cast<int>(k)]; }
bool Input::GetKeyDown(KeyCode k) { return S().down[static_cast<int>(k)]; }
bool Input::GetKeyUp(KeyCode k) { return S().up[static_cast<int>(k)]; }
bool Input::GetMouseButton(int b) { return b >= 0 && b < kButtons && S().bHeld[b]; }
bool Input::GetMouseButtonDown(int b) { return b >= 0 && b < kButtons && S().bDown[b]; }
bool Input::GetMouseButtonUp(int b) { return b >= 0 && b < kButtons && S().bUp[b]; }
Vec2 Input::MousePosition() { return S().pointer; }
bool Input::PointerPresent() { return S().present; }

void Input::QueueKey(KeyCode k, bool down) { S().queue.push_back({Event::Key, static_cast<int>(k), down, {}}); }
void Input::QueuePointerButton(int button, bool down, Vec2 position) {
    S().queue.push_back({Event::Button, button, down, position});
}
void Input::QueuePointerMove(Vec2 position) { S().queue.push_back({Event::Move, 0, false, position}); }

// A view of the live queue: later queuing, ClearQueue or BeginFrame changes it, so copy it to keep
// it.
const std::vector<Input::QueuedEvent>& Input::Queued() { return S().queue; }
void Input::Queue(const QueuedEvent& event) { S().queue.push_back(event); }
void Input::ClearQueue() { S().queue.clear(); }

void Input::BeginFrame() {
    State& s = S();
    s.down.fill(false);
    s.up.fill(false);
    s.bDown.fill(false);
    s.bUp.fill(false);
    // A key let go in the frame it went down stays held for that frame and is let go in the next, so
    // a chord typed faster than a frame (Ctrl+R) still reads as the chord. Every later event of that
    // key waits with it, in order.
    std::array<bool, kKeys> waits{};
    std::vector<Event> later;
    for (const Event& e : s.queue) {
        switch (e.kind) {
            case Event::Key:
                if (e.code <= 0 || e.code >= kKeys) break;
                // Take down, up, down of R in one frame: the first sets down and the other two
                // wait. In the next frame down has been cleared, so the up goes through and the
                // last press counts as a new one, leaving both up and down true.
                if (waits[e.code] || (!e.down && s.down[e.code])) {
                    waits[e.code] = true;
                    later.push_back(e);
                    break;
                }
                // Repeated presses of a held key give no new down.
                if (e.down && !s.held[e.code]) s.down[e.code] = true;
                if (!e.down && s.held[e.code]) s.up[e.code] = true;
                s.held[e.code] = e.down;
                break;
            case Event::Button:
                if (e.code < 0 || e.code >= kButtons) break;
                s.pointer = e.position;
                s.present = true;
                // Buttons don't wait as keys do: a press and release in one frame sets both bDown
                // and bUp and leaves bHeld false.
                if (e.down && !s.bHeld[e.code]) s.bDown[e.code] = true;
                if (!e.down && s.bHeld[e.code]) s.bUp[e.code] = true;
                s.bHeld[e.code] = e.down;
                break;
            case Event::Move:
                s.pointer = e.position;
                s.present = true;
                break;
        }
    }
    s.queue = std::move(later);
}

void Input::Reset() { S() = State{}; }

KeyCode Input::KeyFromName(std::string_view name) {
    std::string lower;
    for (char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (int i = 1; i < kKeys; ++i) {
        std::string n;
        for (const char* p = kNames[i]; *p; ++p) n += static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
        if (n == lower) return static_cast<KeyCode>(i);
    }
    // Reached only when no full name matched. Names without a side mean the left key.
    if (lower == "ctrl" || lower == "control") return KeyCode::LeftControl;
    if (lower == "shift") return KeyCode::LeftShift;
    if (lower == "esc") return KeyCode::Escape;
    if (lower == "enter") return KeyCode::Return;
    return KeyCode::None;
}

const char* Input::KeyName(KeyCode k) {
    int i = static_cast<int>(k);
    return i >= 0 && i < kKeys ? kNames[i] : "None";
}

}  // namespace engine
