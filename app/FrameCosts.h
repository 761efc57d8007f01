#pragma once
#include <map>
#include <string>
#include <vector>

namespace app {

/// What each window frame cost (the engine's frame: update, draw and present), kept per scene, for
/// `--frame-stats` and for comparing the browser build with the desktop one.
class FrameCosts {
  public:
    void Add(const std::string& scene, double milliseconds) { costs[scene].push_back(milliseconds); }
    /// One line per scene: frames, mean and 95th percentile in milliseconds.
    std::string Report() const;

  private:
    std::map<std::string, std::vector<double>> costs;
};

}  // namespace app
