#pragma once
#include <string>

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

/// The game window on SDL2: events into Input, focus tracking, fullscreen toggle (F11), present.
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

private:
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool everFocused = false;
    bool focused = false;
    bool minimised = false;
};

}  // namespace engine
