#include "engine/tasks/TaskFramePool.h"

#include <array>
#include <new>

namespace engine {
namespace {

constexpr std::size_t kGrain = 64;
constexpr std::size_t kBuckets = 64;  // frames up to 4 KiB are kept

struct FreeFrame {
    FreeFrame* next;
};

/// Set once this thread's lists are gone (a task destroyed later, during the program's exit, goes
/// straight back to the heap). Plain data, so it outlives the lists.
thread_local bool listsGone = false;

/// This thread's free lists, threaded through the kept frames themselves.
struct Lists {
    std::array<FreeFrame*, kBuckets> heads{};
    std::size_t kept = 0;
    ~Lists() {
        listsGone = true;
        for (FreeFrame*& head : heads)
            while (head) {
                FreeFrame* next = head->next;
                ::operator delete(head);
                head = next;
            }
    }
};

Lists& ThisThread() {
    thread_local Lists lists;
    return lists;
}

std::size_t BucketOf(std::size_t size) {
    return (size + kGrain - 1) / kGrain - 1;
}

}  // namespace

void* TaskFramePool::Allocate(std::size_t size) {
    const std::size_t bucket = BucketOf(size);
    if (size == 0 || bucket >= kBuckets || listsGone) return ::operator new(size);
    Lists& lists = ThisThread();
    if (FreeFrame* frame = lists.heads[bucket]) {
        lists.heads[bucket] = frame->next;
        --lists.kept;
        return frame;
    }
    return ::operator new((bucket + 1) * kGrain);
}

void TaskFramePool::Free(void* frame, std::size_t size) noexcept {
    if (!frame) return;
    const std::size_t bucket = BucketOf(size);
    if (size == 0 || bucket >= kBuckets || listsGone) {
        ::operator delete(frame);
        return;
    }
    Lists& lists = ThisThread();
    auto* f = static_cast<FreeFrame*>(frame);
    f->next = lists.heads[bucket];
    lists.heads[bucket] = f;
    ++lists.kept;
}

std::size_t TaskFramePool::Kept() {
    return listsGone ? 0 : ThisThread().kept;
}

}  // namespace engine
