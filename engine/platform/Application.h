#pragma once
#include <string>
#include <string_view>

namespace engine {

/// Application services: quitting and opening web addresses.
class Application {
  public:
    /// Asks the frame loop to stop after this frame.
    static void Quit() { quitRequested = true; }
    static bool QuitRequested() { return quitRequested; }
    static void ResetQuit() { quitRequested = false; }

    /// Opens an http or https address in the system browser, started directly (no shell), so the
    /// address cannot run commands. Anything else is refused with an error line. Returns whether a
    /// browser was started. Headless runs only log the address.
    static bool OpenURL(std::string_view url);
    /// The check OpenURL applies: scheme http or https, a host, and no spaces or control characters.
    static bool IsWebAddress(std::string_view url);
    static inline bool headless = true;

  private:
    static inline bool quitRequested = false;
};

}  // namespace engine
