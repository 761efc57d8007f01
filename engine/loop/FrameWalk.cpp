/*
 * Keeps the members sorted by creation order using binary search, and counts every edit so that a
 * walk in progress knows to find its place again.
 */
#include "engine/loop/FrameWalk.h"

#include <algorithm>

namespace engine {

size_t FrameWalk::After(uint64_t order) const {
    auto it = std::upper_bound(members.begin(), members.end(), order,
                               [](uint64_t o, const Component* c) { return o < c->creationOrder; });
    return static_cast<size_t>(it - members.begin());
}

void FrameWalk::Add(Component& c) {
    members.insert(members.begin() + static_cast<std::ptrdiff_t>(After(c.creationOrder)), &c);
    ++changes;
}

void FrameWalk::Remove(Component& c) {
    size_t at = After(c.creationOrder);
    // If c is listed, it sits just before the upper bound; otherwise nothing changes.
    if (at == 0 || members[at - 1] != &c) return;
    members.erase(members.begin() + static_cast<std::ptrdiff_t>(at - 1));
    ++changes;
}

}  // namespace engine
