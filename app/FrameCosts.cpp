#include "app/FrameCosts.h"

#include <algorithm>
#include <cstdio>
#include <numeric>

namespace app {

std::string FrameCosts::Report() const {
    std::string out;
    for (auto [scene, samples] : costs) {
        if (samples.empty()) continue;
        std::sort(samples.begin(), samples.end());
        const double mean = std::accumulate(samples.begin(), samples.end(), 0.0) / static_cast<double>(samples.size());
        const double p95 = samples[std::min(samples.size() - 1, samples.size() * 95 / 100)];
        char line[256];
        std::snprintf(line, sizeof line, "frame cost: scene %s, %zu frames, mean %.2f ms, 95th percentile %.2f ms\n",
                      scene.c_str(), samples.size(), mean, p95);
        out += line;
    }
    return out;
}

}  // namespace app
