#pragma once
#include <map>
#include <string>
#include <vector>

namespace app {

/// What each window frame cost (the engine's frame: update, draw and present), kept per scene, for
/// `--frame-stats` and for comparing the browser build with the desktop one.
class FrameCosts {
  public:
    /// A frame of `scene` that cost `milliseconds` and ended at `now` (seconds on any steady clock).
    void Add(const std::string& scene, double milliseconds, double now);
    /// One line per scene: frames, mean and 95th percentile cost, and the mean time from one frame's
    /// end to the next (what the display got), in milliseconds.
    std::string Report() const;

  private:
    struct Scene {
        std::vector<double> costs;
        double first = 0, last = 0;
    };
    std::map<std::string, Scene> scenes;
};

}  // namespace app
