#include "engine/ui/UiLayout.h"

#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
void ApplyGroups(UiNode& n, const SceneObject& o) {
    for (auto* g : o.GetComponents<CanvasGroup>()) {
        if (!g->Enabled()) continue;
        if (g->ignoreParentGroups) {
            n.alpha = g->alpha;
            n.interactable = g->interactable;
            n.blocksRaycasts = g->blocksRaycasts;
        } else {
            n.alpha *= g->alpha;
            n.interactable = n.interactable && g->interactable;
            n.blocksRaycasts = n.blocksRaycasts && g->blocksRaycasts;
        }
    }
}
}  // namespace

UiNode UiLayout::Root(Canvas& canvas) {
    UiNode n;
    n.canvas = &canvas;
    Vec2 size = canvas.Size();
    float reserved = canvas.ReservedBottom();
    n.rect = {0, reserved, size.x, size.y - reserved};
    ApplyGroups(n, canvas.Object());
    return n;
}

UiNode UiLayout::Child(const UiNode& parent, const SceneObject& child) {
    UiNode n = parent;
    if (auto* rt = child.GetComponent<RectTransform>()) {
        n.toCanvas = parent.toCanvas * rt->LocalToParent(parent.rect);
        n.rect = rt->LocalRect(parent.rect);
    }
    ApplyGroups(n, child);
    return n;
}

UiNode UiLayout::Resolve(const SceneObject& object) {
    std::vector<const SceneObject*> chain;
    Canvas* root = nullptr;
    size_t rootAt = 0;
    for (const SceneObject* o = &object; o; o = o->Parent()) {
        chain.push_back(o);
        if (auto* c = o->GetComponent<Canvas>(); c && c->Enabled()) {
            root = c;
            rootAt = chain.size() - 1;
        }
    }
    if (!root) return {};
    UiNode n = Root(*root);
    for (size_t i = rootAt; i-- > 0;) n = Child(n, *chain[i]);
    return n;
}

}  // namespace engine
