/*
 * Pushes items through small fixed-size windows and compares iteration, indexing, front and back
 * with the items that should remain. PushSlot returns a reference that the caller fills, which
 * lets the second test see whether a string's buffer survives being reused.
 */
#include "engine/core/RingWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::RingWindow;

namespace {

template <class Window>
std::vector<int> Walk(const Window& w) {
    std::vector<int> seen;
    for (int v : w) seen.push_back(v);
    return seen;
}

TEST(RingWindow, KeepsTheLatestItemsOldestFirstAcrossWrapsAndAClear) {
    RingWindow<int, 3> w;
    EXPECT_TRUE(w.empty());
    EXPECT_EQ(w.begin(), w.end());
    struct Case {
        std::vector<int> pushed;
        std::vector<int> kept;
    };
    const Case cases[] = {
        {{1, 2}, {1, 2}},              // not full yet
        {{3}, {1, 2, 3}},              // exactly full
        {{4, 5}, {3, 4, 5}},           // wrapped: the oldest are dropped
        {{6, 7, 8, 9}, {7, 8, 9}},     // round more than once
    };
    // The cases share one window and build on each other, so their order matters: 3 joins the 1
    // and 2 already there, and then 4 and 5 push those two out.
    for (const Case& c : cases) {
        for (int v : c.pushed) w.PushSlot() = v;
        EXPECT_EQ(Walk(w), c.kept);
        ASSERT_EQ(w.size(), c.kept.size());
        EXPECT_EQ(w.front(), c.kept.front());
        EXPECT_EQ(w.back(), c.kept.back());
        for (size_t i = 0; i < c.kept.size(); ++i) EXPECT_EQ(w[i], c.kept[i]);
    }
    w.clear();
    EXPECT_TRUE(w.empty());
    w.PushSlot() = 10;
    EXPECT_EQ(Walk(w), std::vector<int>{10}) << "nothing of before the clear comes back";
}

TEST(RingWindow, AFullWindowReusesTheSlotItOverwrites) {
    RingWindow<std::string, 2> w;
    // 64 characters are too long for the in-object storage of the common string implementations,
    // so the text has a heap buffer whose address can be compared.
    w.PushSlot() = std::string(64, 'a');
    w.PushSlot() = "b";
    // Has to be taken before the next push, while the long string is still at the front.
    const char* storage = w.front().data();
    std::string& slot = w.PushSlot();  // the oldest slot, the long string's
    EXPECT_EQ(slot.data(), storage);
    slot.assign("c");
    EXPECT_EQ(slot.data(), storage) << "assigning into it keeps its buffer";
    EXPECT_EQ(w.front(), "b");
    EXPECT_EQ(w.back(), "c");
}

}  // namespace
