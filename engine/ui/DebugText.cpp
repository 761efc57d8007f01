#include "engine/ui/DebugText.h"

#include "engine/core/Time.h"

namespace engine {
namespace {
struct Queue {
    std::vector<DebugText::Item> items;
    int frame = -1;
};
Queue& Q() {
    static Queue q;
    return q;
}
}  // namespace

void DebugText::Expire() {
    // Items of an earlier frame go, whether or not a renderer drew them (headless runs draw nothing).
    Queue& q = Q();
    if (q.frame != Time::frameCount) {
        q.items.clear();
        q.frame = Time::frameCount;
    }
}

void DebugText::Draw(float x, float y, std::string_view text, int size, Rgba colour) {
    Draw(x, y, 0, text, size, colour, Align::Left);
}

void DebugText::Draw(float x, float y, float width, std::string_view text, int size, Rgba colour,
                     Align align) {
    Expire();
    Q().items.push_back({x, y, width, std::string(text), size, colour, align});
}

const std::vector<DebugText::Item>& DebugText::Items() {
    Expire();
    return Q().items;
}

}  // namespace engine
