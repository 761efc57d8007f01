/*
 * Gathers frame costs by scene name and formats them on request; Report sorts a copy, so more
 * frames can be added afterwards.
 */
#include "app/FrameCosts.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

namespace app {

void FrameCosts::Add(const std::string& scene, double milliseconds, double now) {
    Scene& s = scenes[scene];
    if (s.costs.empty()) s.first = now;
    s.last = now;
    s.costs.push_back(milliseconds);
}

std::string FrameCosts::Report() const {
    std::string out;
    for (const auto& [scene, s] : scenes) {
        std::vector<double> samples = s.costs;
        std::sort(samples.begin(), samples.end());
        const double mean = std::accumulate(samples.begin(), samples.end(), 0.0) / static_cast<double>(samples.size());
        // The index rounds down: 100 samples give index 95, and 10 give index 9, the slowest
        // frame.
        const double p95 = samples[std::min(samples.size() - 1, samples.size() * 95 / 100)];
        // N frames have N - 1 gaps: 61 ends spread over 1 s give 16.67 ms; a lone frame reports 0.
        const double interval = samples.size() > 1 ? (s.last - s.first) * 1000.0 / static_cast<double>(samples.size() - 1) : 0;
        char line[256];
        std::snprintf(line, sizeof line,
                      "frame cost: scene %s, %zu frames, mean %.2f ms, 95th percentile %.2f ms, a frame every %.2f ms\n",
                      scene.c_str(), samples.size(), mean, p95, interval);
        out += line;
    }
    return out;
}

}  // namespace app
