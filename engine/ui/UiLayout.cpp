/*
 * Computes where a UI object lies and which alpha and input flags it inherits. A node starts at
 * the canvas and is passed down one child at a time, each step combining transforms and applying
 * canvas groups.
 */
#include "engine/ui/UiLayout.h"

#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {
void ApplyGroups(UiNode& n, const SceneObject& o) {
    o.ForEachComponent<CanvasGroup>([&](const CanvasGroup& g) {
        if (!g.Enabled()) return;
        // Replaces what came from above instead of combining with it; otherwise alphas multiply,
        // so 0.5 under 0.5 gives 0.25.
        if (g.ignoreParentGroups) {
            n.alpha = g.alpha;
            n.interactable = g.interactable;
            n.blocksRaycasts = g.blocksRaycasts;
        } else {
            n.alpha *= g.alpha;
            n.interactable = n.interactable && g.interactable;
            n.blocksRaycasts = n.blocksRaycasts && g.blocksRaycasts;
        }
    });
}
}  // namespace

UiNode UiLayout::Root(Canvas& canvas) {
    UiNode n;
    n.canvas = &canvas;
    Vec2 size = canvas.Size();
    float reserved = canvas.ReservedBottom();
    // Lifts the bottom edge: 720 units with 50 reserved leave y 50 and height 670.
    n.rect = {0, reserved, size.x, size.y - reserved};
    ApplyGroups(n, canvas.Object());
    return n;
}

UiNode UiLayout::Child(const UiNode& parent, const SceneObject& child) {
    // An object without a RectTransform keeps its parent's rectangle and transform.
    UiNode n = parent;
    if (auto* rt = child.GetComponent<RectTransform>()) {
        n.toCanvas = parent.toCanvas * rt->LocalToParent(parent.rect);
        n.rect = rt->LocalRect(parent.rect);
    }
    ApplyGroups(n, child);
    return n;
}

UiNode UiLayout::Resolve(const SceneObject& object) {
    // The top-most enabled canvas above the object roots its layout.
    const SceneObject* rootObject = nullptr;
    Canvas* root = nullptr;
    for (const SceneObject* o = &object; o; o = o->Parent())
        if (auto* c = o->GetComponent<Canvas>(); c && c->Enabled()) {
            // The search goes on after a match, so a higher enabled canvas replaces a nested one.
            root = c;
            rootObject = o;
        }
    if (!root) return {};
    return Below(*root, *rootObject, object);
}

UiNode UiLayout::Below(Canvas& root, const SceneObject& rootObject, const SceneObject& object) {
    // Ends the recursion; rootObject must be the object or one of its ancestors, as Resolve
    // ensures.
    if (&object == &rootObject) return Root(root);
    return Child(Below(root, rootObject, *object.Parent()), object);
}

}  // namespace engine
