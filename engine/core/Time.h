#pragma once

namespace engine {

/// The frame clock. The engine writes these at the start of every frame; game code reads them
/// and may set `timeScale` (0 pauses all scaled timing, 2 runs it twice as fast).
struct Time {
    /// Scaled seconds since the last frame (inside FixedUpdate: the fixed step).
    static inline float deltaTime = 0;
    /// Real seconds since the last frame, capped at `maximumDeltaTime` (headless: the simulated step).
    static inline float unscaledDeltaTime = 0;
    /// The game clock: scaled seconds since start.
    static inline float time = 0;
    /// Unscaled seconds since start (headless: simulated).
    static inline float unscaledTime = 0;
    static inline float realtimeSinceStartup = 0;
    static inline float fixedDeltaTime = 0.02f;
    static inline float timeScale = 1;
    static inline float maximumDeltaTime = 1.0f / 3.0f;
    static inline int frameCount = 0;
    /// Frames per second the window loop aims at; -1 for as fast as vsync allows.
    static inline int targetFrameRate = 60;
    static inline bool inFixedStep = false;

    static void Reset() {
        deltaTime = unscaledDeltaTime = time = unscaledTime = realtimeSinceStartup = 0;
        fixedDeltaTime = 0.02f;
        timeScale = 1;
        frameCount = 0;
        targetFrameRate = 60;
        inFixedStep = false;
    }
};

/// Size of the screen (or of the off-screen picture) in pixels.
struct Screen {
    static inline int width = 1280;
    static inline int height = 720;
    static inline float dpi = 96;
};

}  // namespace engine
