/*
 * Checks that the pool hands a freed frame to the next request of its size class, and that
 * oversized frames bypass it.
 */
#include "engine/tasks/TaskFramePool.h"

#include <gtest/gtest.h>

using engine::TaskFramePool;

TEST(TaskFramePool, AFreedFrameServesTheNextOfItsSizeClassAndBigFramesAreNotKept) {
    // The pool's count is shared, so the checks compare against this starting value.
    const size_t kept = TaskFramePool::Kept();
    void* a = TaskFramePool::Allocate(200);
    void* b = TaskFramePool::Allocate(200);
    EXPECT_NE(a, b);
    TaskFramePool::Free(a, 200);
    EXPECT_EQ(TaskFramePool::Kept(), kept + 1);
    void* other = TaskFramePool::Allocate(100);  // another size class
    EXPECT_NE(other, a);
    // Both 200 and 250 round up to 256, while 100 rounds up to 128.
    void* again = TaskFramePool::Allocate(250);  // the same class of 64 bytes
    EXPECT_EQ(again, a);
    EXPECT_EQ(TaskFramePool::Kept(), kept);

    void* big = TaskFramePool::Allocate(100000);
    ASSERT_NE(big, nullptr);
    TaskFramePool::Free(big, 100000);
    EXPECT_EQ(TaskFramePool::Kept(), kept) << "frames past the largest class go back to the heap";
    for (void* p : {again, b}) TaskFramePool::Free(p, 200);
    TaskFramePool::Free(other, 100);
}
