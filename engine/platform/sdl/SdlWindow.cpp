/*
 * Opens the window and its renderer, turns SDL's events into engine input and decides whether the
 * game should be running. `Open` has to succeed before events are pumped or fullscreen is toggled.
 * `PumpEvents` drains the queue: key and pointer events go to `Input`, while window events update
 * the focus and minimise flags that `ShouldRun` reads and `TakeResumed` compares with its previous
 * answer. `UpdateSize` writes the drawable size to the shared `Screen` and sets the scale that
 * `ToScreen` applies, so it must run after a size change and before pointer positions are
 * converted.
 */
#include "engine/platform/sdl/SdlWindow.h"

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/web/BrowserPage.h"

namespace engine {
namespace {
KeyCode ToKey(SDL_Keycode k) {
    // The offset arithmetic needs `KeyCode` to list its letters, digits and F-keys consecutively,
    // as SDL does: `SDLK_c` is `SDLK_a` + 2 and so gives `KeyCode::A` + 2.
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        default:
            return KeyCode::None;
    }
}
}  // namespace

// Window points count down from the top, screen pixels up from the bottom. With `pointScale` 2 and
// a screen height of 1200, point (50, 100) becomes (100, 1000).
Vec2 SdlWindow::ToScreen(int x, int y) const {
    return {static_cast<float>(x) * pointScale,
            static_cast<float>(Screen::height) - static_cast<float>(y) * pointScale};
}

void SdlWindow::UpdateSize() {
    SDL_GetRendererOutputSize(renderer, &Screen::width, &Screen::height);
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    // 1600 pixels across 800 points give 2; a zero width falls back to 1 instead of dividing by
    // zero.
    pointScale = w > 0 ? static_cast<float>(Screen::width) / static_cast<float>(w) : 1.0f;
}

bool SdlWindow::TakeResumed() {
    bool running = ShouldRun();
    // Only the step from paused to running counts, and storing the state below consumes it:
    // another call without a pause in between returns false.
    bool resumed = running && !wasRunning;
    wasRunning = running;
    return resumed;
}

bool SdlWindow::DisplayAvailable() {
    if (BrowserPage::Active()) return true;  // the page's canvas
    const char* display = SDL_getenv("DISPLAY");
    const char* wayland = SDL_getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as no display.
    return (display && *display) || (wayland && *wayland);
}

bool SdlWindow::Open(const std::string& title, int width, int height, bool vsync) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error(std::string("cannot start the video system: ") + SDL_GetError());
        return false;
    }
    // Touches then arrive as left-button mouse events too, which is why `PumpEvents` has no finger
    // cases.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");
    window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        Log::Error(std::string("cannot open a window: ") + SDL_GetError());
        return false;
    }
    renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
    // Falls back to software drawing, without asking for vsync, when no accelerated renderer can
    // be made.
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        Log::Error(std::string("cannot create a renderer: ") + SDL_GetError());
        return false;
    }
    UpdateSize();
    return true;
}

SdlWindow::~SdlWindow() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    if (window || renderer) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlWindow::FollowPage() {
    int pageW = 0, pageH = 0, w = 0, h = 0;
    if (!BrowserPage::PageSize(pageW, pageH)) return;
    SDL_GetWindowSize(window, &w, &h);
    if (w == pageW && h == pageH) return;
    SDL_SetWindowSize(window, pageW, pageH);
    // Updated at once, so that pointer events drained right after this are converted with the new
    // size.
    UpdateSize();
}

bool SdlWindow::PumpEvents() {
    if (BrowserPage::Active()) FollowPage();  // the page's size and orientation
    SDL_Event e;
    bool open = true;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                // The loop goes on, so events queued behind the quit are still handled.
                open = false;
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                // Drops the repeats of a held key, which would otherwise queue more presses and
                // flip fullscreen again and again.
                if (e.key.repeat) break;
                KeyCode k = ToKey(e.key.keysym.sym);
                if (k == KeyCode::F11 && e.type == SDL_KEYDOWN) ToggleFullscreen();
                if (k != KeyCode::None) Input::QueueKey(k, e.type == SDL_KEYDOWN);
                break;
            }
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT)
                    Input::QueuePointerButton(0, e.type == SDL_MOUSEBUTTONDOWN,
                                              ToScreen(e.button.x, e.button.y));
                break;
            case SDL_MOUSEMOTION:
                Input::QueuePointerMove(ToScreen(e.motion.x, e.motion.y));
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        focused = everFocused = true;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        focused = false;
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_HIDDEN:
                        minimised = true;
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                    case SDL_WINDOWEVENT_SHOWN:
                        minimised = false;
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        UpdateSize();
                        break;
                    default:
                        break;
                }
                break;
            default:
                break;
        }
    }
    return open;
}

bool SdlWindow::ShouldRun() const {
    if (minimised) return false;
    // Until the first focus event the window counts as running, although `focused` is still false.
    if (!pauseWhenUnfocused || !everFocused) return true;
    return focused;
}

void SdlWindow::ToggleFullscreen() {
    // The desktop flag includes the plain fullscreen bit, so either mode counts as full.
    bool full = SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

}  // namespace engine
