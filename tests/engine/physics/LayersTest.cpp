/*
 * Checks the table that maps 32 layer indices to names and back, including what lookups give for
 * unknown names and indices out of range.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/physics/Layers.h"

using namespace engine;

class LayersTest : public ::testing::Test {
  protected:
    // The table is static, so names set by one test would otherwise show up in the next.
    void TearDown() override { Layers::ResetToDefaults(); }
};

TEST_F(LayersTest, BuiltInNamesAndGameNamesLookUpBothWays) {
    EXPECT_EQ(Layers::NameToLayer("Default"), 0);
    EXPECT_EQ(Layers::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(Layers::NameToLayer("UI"), 5);
    EXPECT_EQ(Layers::NameToLayer("Enemy"), -1);
    EXPECT_EQ(Layers::NameToLayer(""), -1) << "unnamed layers are not found by the empty name";
    Layers::SetName(9, "Enemy");
    EXPECT_EQ(Layers::NameToLayer("Enemy"), 9);
    EXPECT_EQ(Layers::LayerToName(9), "Enemy");
    EXPECT_EQ(Layers::LayerToName(3), "");
    EXPECT_EQ(Layers::LayerToName(32), "");
    EXPECT_EQ(Layers::LayerToName(-1), "");

    LogCapture log;
    // Valid indices run from 0 to 31: 32 logs an error and stores nothing.
    Layers::SetName(32, "Nowhere");
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(Layers::NameToLayer("Nowhere"), -1);
}
