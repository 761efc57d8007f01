#pragma once
#include <functional>
#include <string>

namespace engine {

/// The browser build's side of the platform: the page drives the frame loop and owns the canvas.
/// On the desktop build none of this is used (`Active()` is false and the functions do nothing).
class BrowserPage {
  public:
    /// True on the browser build.
    static constexpr bool Active() {
#ifdef __EMSCRIPTEN__
        return true;
#else
        return false;
#endif
    }
    /// Calls `frame` once per animation frame of the page until it returns false. On the browser build
    /// this never returns: the caller's locals stay alive for the life of the page.
    static void RunOnAnimationFrames(std::function<bool()> frame);
    /// The size the canvas should have to fill the page (its viewport), in CSS pixels; false when unknown.
    static bool PageSize(int& width, int& height);
    /// Lets the page start the audio output on the player's first tap or key (browsers keep sound
    /// off until then); call once the audio device is open.
    static void StartAudioOnFirstGesture();
    /// Tells the page that the first frame is on the canvas (it hides the loading bar).
    static void FirstFrameDrawn();
    /// Hands the page what a frame cost, in milliseconds (`Module.frameCosts`, which the page may empty).
    static void FrameCost(double milliseconds);
    /// Opens an http(s) address (already checked) in a new tab; false when the browser refused.
    static bool OpenAddress(const std::string& url);
    /// Tells the page which scene is showing (`Module.scene`, and the page's "scene" event).
    static void SceneShown(const std::string& name);
};

}  // namespace engine
