#pragma once
// Counts heap allocations by replacing the global operator new, plus the blocks that scene objects and
// components made on the frame's thread take from `SceneMemory` (which never reach it). Include it in exactly one file of a
// benchmark program (each benchmark is a program of its own) and read `allocations.load()`.
#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/scene/SceneMemory.h"

namespace {
std::atomic<long> heapAllocations{0};

struct AllocationTally {
    long load() const {
        return heapAllocations.load(std::memory_order_relaxed) +
               static_cast<long>(engine::SceneMemory::HandedOutOnThisThread());
    }
} allocations;

void* CountedAlloc(std::size_t size) {
    heapAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void* CountedAlignedAlloc(std::size_t size, std::align_val_t align) {
    heapAllocations.fetch_add(1, std::memory_order_relaxed);
    auto a = static_cast<std::size_t>(align);
    return std::aligned_alloc(a, (size + a - 1) / a * a);
}
}  // namespace

// The replacements pair malloc with free by design; GCC, seeing both inlined, takes them for a
// mismatched new and free.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    if (void* p = CountedAlloc(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return CountedAlloc(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return CountedAlloc(size);
}
void* operator new(std::size_t size, std::align_val_t align) {
    if (void* p = CountedAlignedAlloc(size, align)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return operator new(size, align);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop
