#pragma once
#include <string>

#include "engine/core/Vec.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

/// The game window on SDL2: a resizable window with a vsync'd renderer, platform events into
/// Input (mouse and touch as the primary pointer, in renderer pixels with the origin at the bottom
/// left), focus and minimise tracking, and the fullscreen toggle (F11). The screen size follows the
/// window's drawable size.
class SdlWindow {
  public:
    /// True when a display can be opened (a window would work).
    static bool DisplayAvailable();
    bool Open(const std::string& title, int width, int height, bool vsync);
    ~SdlWindow();
    /// Drains platform events into Input; returns false when the window was closed.
    bool PumpEvents();
    /// Whether time should advance: false while the window lost focus or is minimised (unless that
    /// pause is turned off). A window that never had focus runs.
    bool ShouldRun() const;
    bool pauseWhenUnfocused = true;
    SDL_Window* Window() const { return window; }
    SDL_Renderer* Renderer() const { return renderer; }
    void ToggleFullscreen();
    /// Whether time should advance changed since the last call (the loop restarts its clock then,
    /// so a pause is not counted as a long frame).
    bool TakeResumed();

  private:
    Vec2 ToScreen(int x, int y) const;
    void UpdateSize();
    void FollowPage();  // browser build: the canvas fills the page
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool everFocused = false;
    bool focused = false;
    bool minimised = false;
    bool wasRunning = true;
    float pointScale = 1;  // renderer pixels per window point (above 1 on high-density screens)
};

}  // namespace engine
