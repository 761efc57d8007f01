#include "engine/scene/SceneMemory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "support/AllocationCount.h"

using engine::SceneMemory;

namespace {

struct Block {
    unsigned char* p;
    std::size_t bytes;
    unsigned char mark;
};

bool Intact(const Block& b) {
    for (std::size_t i = 0; i < b.bytes; ++i)
        if (b.p[i] != b.mark) return false;
    return true;
}

}  // namespace

// Blocks of sizes around each rounding step and past the largest pooled size, taken and given back in
// a shuffled order: each stays aligned and keeps its own bytes while the others come and go, also
// when a given-back block is handed out again for another size of the same step.
TEST(SceneMemoryTest, BlocksOfEverySizeKeepTheirBytesWhileOthersAreTakenAndGivenBack) {
    const std::size_t sizes[] = {1, 8, 15, 16, 17, 31, 33, 40, 48, 100, 272, 1328, 4095, 4096, 4097, 9000};
    std::vector<Block> live;
    uint32_t state = 12345;
    auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    };
    unsigned char mark = 1;
    for (int step = 0; step < 4000; ++step) {
        if (live.size() < 40 && (live.empty() || next() % 3 != 0)) {
            const std::size_t bytes = sizes[next() % std::size(sizes)];
            auto* p = static_cast<unsigned char*>(SceneMemory::Allocate(bytes));
            ASSERT_NE(p, nullptr);
            ASSERT_EQ(reinterpret_cast<std::uintptr_t>(p) % 16, 0u) << bytes << " bytes";
            std::memset(p, mark, bytes);
            live.push_back({p, bytes, mark});
            mark = static_cast<unsigned char>(mark % 250 + 1);
        } else {
            const std::size_t i = next() % live.size();
            ASSERT_TRUE(Intact(live[i])) << live[i].bytes << " bytes, overwritten by another block";
            SceneMemory::Release(live[i].p, live[i].bytes);
            live.erase(live.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    for (const Block& b : live) {
        EXPECT_TRUE(Intact(b)) << b.bytes << " bytes";
        SceneMemory::Release(b.p, b.bytes);
    }
}

// A block taken here never reaches operator new, yet counts as an allocation once, as a big one passed
// on to the ordinary heap does: a frame that makes an object or a component shows in the counts.
// (The first block may also grow the memory, which counts of its own.)
TEST(SceneMemoryTest, EachBlockHandedOutCountsAsOneAllocation) {
    for (std::size_t bytes : {40u, 272u, 9000u}) {
        SceneMemory::Release(SceneMemory::Allocate(bytes), bytes);
        const uint64_t before = testutil::AllocationsOnThisThread();
        void* p = SceneMemory::Allocate(bytes);
        EXPECT_EQ(testutil::AllocationsOnThisThread() - before, 1u) << bytes << " bytes";
        SceneMemory::Release(p, bytes);
    }
}
