#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Vec.h"

namespace engine {

enum class KeyCode : int {
    None = 0,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    Space, Return, Escape, Backspace, Tab,
    LeftControl, RightControl, LeftShift, RightShift, LeftAlt, RightAlt,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count
};

/// Keyboard and primary-pointer state for the current frame. Platform events (or a scripted input
/// sequence) are queued at any time and applied at the start of the next frame. A key pressed and
/// released within one frame is down and held for that frame, with whatever else is held, and up
/// the next (so a quick Ctrl+R is the chord); a pointer press and release in one frame are both
/// seen in it: down and up, not held.
/// Pointer positions are screen pixels with the origin at the bottom left. Mouse and touch share the
/// primary pointer (button 0).
class Input {
public:
    static bool GetKey(KeyCode k);
    static bool GetKeyDown(KeyCode k);
    static bool GetKeyUp(KeyCode k);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vec2 MousePosition();
    /// Set when a pointer is on the screen (mouse always; touch while touching).
    static bool PointerPresent();

    // Feeding.
    static void QueueKey(KeyCode k, bool down);
    static void QueuePointerButton(int button, bool down, Vec2 position);
    static void QueuePointerMove(Vec2 position);

    /// One queued event, as a recording keeps it.
    struct QueuedEvent {
        enum Kind { Key, Button, Move } kind = Key;
        int code = 0;  // the KeyCode of a key, the number of a button
        bool down = false;
        Vec2 position;
    };
    /// What the next frame will apply, in order (a recording reads it just before the frame).
    static const std::vector<QueuedEvent>& Queued();
    /// Queues a recorded event as it was.
    static void Queue(const QueuedEvent& event);
    /// Drops what is queued (a replay feeds its own events instead).
    static void ClearQueue();
    /// Applies queued events; called by the frame loop at its first step.
    static void BeginFrame();
    static void Reset();

    static KeyCode KeyFromName(std::string_view name);
    static const char* KeyName(KeyCode k);
};

}  // namespace engine
