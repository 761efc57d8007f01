/*
 * Holds the one list of layer names and turns a name into its position, with a version number that
 * goes up at each Set so that callers can tell when a remembered position is stale.
 */
#include "engine/render/SortingLayers.h"

#include <algorithm>
#include <set>

#include "engine/core/Log.h"

namespace engine {
namespace {
struct Layers {
    std::vector<std::string> names{"Background", "Default", "Foreground", "Effects", "Overlay"};
    std::set<std::string, std::less<>> warned;
    uint64_t version = 1;
};
Layers& L() {
    static Layers l;
    return l;
}
}  // namespace

void SortingLayers::Set(std::vector<std::string> names) {
    if (std::find(names.begin(), names.end(), "Default") == names.end())
        names.insert(names.begin(), "Default");
    L().names = std::move(names);
    ++L().version;
}

const std::vector<std::string>& SortingLayers::Names() {
    return L().names;
}

int SortingLayers::IndexOf(std::string_view name) {
    auto& n = L().names;
    for (size_t i = 0; i < n.size(); ++i)
        if (n[i] == name) return static_cast<int>(i);
    if (L().warned.insert(std::string(name)).second)
        Log::Warning("unknown sorting layer \"" + std::string(name) + "\"; drawn on \"Default\"");
    // This call finds its name, because Set puts "Default" into a list that lacks it; without that
    // it would recurse without end.
    return IndexOf("Default");
}

uint64_t SortingLayers::Version() {
    return L().version;
}

}  // namespace engine
