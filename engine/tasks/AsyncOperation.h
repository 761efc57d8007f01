#pragma once

namespace engine {

/// Progress of an asynchronous scene load: `progress` runs 0..0.9 while loading and reaches 1 when the
/// scene is activated; with `allowSceneActivation` false the load holds at 0.9. `failed` is set when the
/// scene does not exist; the current scene is then kept.
class AsyncOperation {
public:
    float progress = 0;
    bool isDone = false;
    bool failed = false;
    bool allowSceneActivation = true;
};

}  // namespace engine
