/*
 * Keeps a registry of the existing canvases, converts the current screen size into canvas units,
 * and works out which canvases are roots and in what order they draw. The constructor and
 * destructor maintain the registry, which is unordered; RootsInDrawOrder filters and sorts a fresh
 * list on each call.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {
std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> all;
    return all;
}
uint64_t nextSequence = 0;
}  // namespace

Canvas::Canvas() : sequence(++nextSequence) {
    slot = Registry().size();
    Registry().push_back(this);
}

// The last canvas moves into the freed slot and its stored index is updated, so removal needs no
// search. Without that update its own removal would hit the wrong entry.
Canvas::~Canvas() {
    auto& all = Registry();
    all[slot] = all.back();
    all[slot]->slot = slot;
    all.pop_back();
}

void Canvas::VisitFields(FieldVisitor& v) {
    v.Field("referenceResolution", referenceResolution);
    v.Field("sortingOrder", sortingOrder);
    v.Field("avoidReservedArea", avoidReservedArea);
}

// The smaller ratio wins so the whole reference area fits: 1280×720 on a 1920×1440 screen gives
// min(1.5, 2) = 1.5, and Size() is then 1280×960.
float Canvas::ScaleFactor() const {
    float rw = referenceResolution.x > 0 ? referenceResolution.x : 1280;
    float rh = referenceResolution.y > 0 ? referenceResolution.y : 720;
    float s = std::min(Screen::width / rw, Screen::height / rh);
    return s > 0 ? s : 1;
}

Vec2 Canvas::Size() const {
    float s = ScaleFactor();
    return {Screen::width / s, Screen::height / s};
}

float Canvas::ReservedBottom() const {
    if (!avoidReservedArea || !(reservedBottomPixels > 0)) return 0;
    return std::min(reservedBottomPixels / ScaleFactor(), Size().y * 0.5f);
}

std::vector<Canvas*> Canvas::RootsInDrawOrder() {
    std::vector<Canvas*> out;
    for (Canvas* c : Registry()) {
        if (!c->IsActiveAndEnabled() || !c->Object().GetScene().IsLive()) continue;
        bool nested = false;
        for (SceneObject* p = c->Object().Parent(); p && !nested; p = p->Parent())
            if (auto* outer = p->GetComponent<Canvas>(); outer && outer->Enabled()) nested = true;
        if (!nested) out.push_back(c);
    }
    std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder
                                                  : a->sequence < b->sequence;
    });
    return out;
}

}  // namespace engine
