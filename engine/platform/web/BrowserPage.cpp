#include "engine/platform/web/BrowserPage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <utility>

namespace engine {

#ifdef __EMSCRIPTEN__
namespace {
std::function<bool()>& PageFrame() {
    static std::function<bool()> frame;
    return frame;
}

void OnAnimationFrame() {
    if (!PageFrame()()) {
        emscripten_cancel_main_loop();
        EM_ASM({ if (Module.onGameEnded) Module.onGameEnded(); });
    }
}
}  // namespace

void BrowserPage::RunOnAnimationFrames(std::function<bool()> frame) {
    PageFrame() = std::move(frame);
    // fps 0: the browser's animation frames; simulate the endless loop so the caller's stack lives on
    emscripten_set_main_loop(OnAnimationFrame, 0, 1);
}

bool BrowserPage::PageSize(int& width, int& height) {
    // the page's viewport, not the canvas's own size (which SDL itself sets when the window resizes)
    width = EM_ASM_INT({ return window.innerWidth | 0; });
    height = EM_ASM_INT({ return window.innerHeight | 0; });
    return width > 0 && height > 0;
}

void BrowserPage::StartAudioOnFirstGesture() {
    // SDL's audio context lives inside the module; the page's gesture handler resumes it through this.
    EM_ASM({
        Module.resumeAudio = function() {
            if (typeof SDL2 !== 'undefined' && SDL2.audioContext && SDL2.audioContext.state !== 'running')
                SDL2.audioContext.resume();
        };
        if (Module.onAudioReady) Module.onAudioReady();
    });
}

void BrowserPage::FirstFrameDrawn() {
    EM_ASM({ if (Module.onFirstFrame) Module.onFirstFrame(); });
}

void BrowserPage::FrameCost(double milliseconds) {
    EM_ASM({
        var costs = Module.frameCosts || (Module.frameCosts = []);
        if (costs.length < 100000) costs.push($0);
    }, milliseconds);
}

bool BrowserPage::OpenAddress(const std::string& url) {
    return EM_ASM_INT({ return window.open(UTF8ToString($0), '_blank', 'noopener') ? 1 : 0; }, url.c_str()) != 0;
}

void BrowserPage::SceneShown(const std::string& name) {
    EM_ASM({
        Module.scene = UTF8ToString($0);
        if (Module.onScene) Module.onScene(Module.scene);
    }, name.c_str());
}
#else
void BrowserPage::RunOnAnimationFrames(std::function<bool()> frame) {
    while (frame()) {
    }
}
bool BrowserPage::PageSize(int&, int&) { return false; }
void BrowserPage::StartAudioOnFirstGesture() {}
void BrowserPage::FirstFrameDrawn() {}
void BrowserPage::FrameCost(double) {}
bool BrowserPage::OpenAddress(const std::string&) { return false; }
void BrowserPage::SceneShown(const std::string&) {}
#endif

}  // namespace engine
