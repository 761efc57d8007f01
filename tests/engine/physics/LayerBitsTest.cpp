/*
 * Checks that layer masks hold one bit per layer index, whether built from names or numbers, and
 * that unusable input adds no bits.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/physics/LayerBits.h"
#include "engine/physics/Layers.h"

using namespace engine;

TEST(LayerBitsTest, MasksAreMadeFromNamesAndIndices) {
    Layers::SetName(8, "Ground");
    Layers::SetName(9, "Enemy");
    LayerBits both = LayerBits::Of({"Ground", "Enemy"});
    EXPECT_EQ(both.value, (1u << 8) | (1u << 9));
    EXPECT_TRUE(both.Contains(9));
    EXPECT_FALSE(both.Contains(10));
    // An index past 31 is answered with false, just as Layer(32) below gives an empty mask.
    EXPECT_FALSE(both.Contains(40));
    EXPECT_EQ(both.Without(8), LayerBits::Layer(9));
    EXPECT_EQ(LayerBits::Layer(32), LayerBits::Nothing());

    EXPECT_FALSE(LayerBits::DefaultRaycastLayers().Contains(Layers::NameToLayer("Ignore Raycast")));
    EXPECT_TRUE(LayerBits::DefaultRaycastLayers().Contains(0));
    EXPECT_TRUE(LayerBits::DefaultRaycastLayers().Contains(31));
    // Layer 2 is "Ignore Raycast", which Everything includes and the default mask leaves out.
    EXPECT_TRUE(LayerBits::Everything().Contains(2));

    LogCapture log;
    EXPECT_EQ(LayerBits::Of({"Ground", "Grond"}), LayerBits::Layer(8)) << "a misspelt name adds nothing";
    EXPECT_TRUE(log.Contains("Grond", LogLevel::Warning));
    // Layer names are shared by the whole process, so they are put back for other tests.
    Layers::ResetToDefaults();
}
