#include "app/FrameCosts.h"

#include <gtest/gtest.h>

namespace app {
namespace {

TEST(FrameCostsTest, ReportsEachSceneWithMeanPercentileAndInterval) {
    FrameCosts costs;
    // 20 menu frames of 1..20 ms, one every 25 ms; the slowest frame is the 95th percentile here
    for (int i = 0; i < 20; ++i) costs.Add("Menu", 20 - i, 10.0 + 0.025 * i);
    costs.Add("Splash", 4, 1.0);  // one frame: no interval to speak of
    const std::string report = costs.Report();
    EXPECT_NE(report.find("scene Menu, 20 frames, mean 10.50 ms, 95th percentile 20.00 ms, a frame every 25.00 ms"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("scene Splash, 1 frames, mean 4.00 ms, 95th percentile 4.00 ms, a frame every 0.00 ms"),
              std::string::npos)
        << report;
}

TEST(FrameCostsTest, NothingMeasuredReportsNothing) { EXPECT_EQ(FrameCosts().Report(), ""); }

}  // namespace
}  // namespace app
