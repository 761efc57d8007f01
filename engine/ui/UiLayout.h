#pragma once
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiNode.h"

namespace engine {

/// Lays out the UI tree: the canvas at the root, each child inside its parent's rectangle. Drawing
/// and hit testing walk a canvas with `Walk`, which lays out as it goes; `Resolve` lays out a single
/// object by walking up to its canvas first.
class UiLayout {
  public:
    static UiNode Root(Canvas& canvas);
    static UiNode Child(const UiNode& parent, const SceneObject& child);
    /// The node of any object under a canvas; invalid when there is no canvas above it.
    static UiNode Resolve(const SceneObject& object);

    /// Visits the canvas and every active object below it in draw order (parents before children,
    /// children in order), with each one's node.
    template <class F>
    static void Walk(Canvas& canvas, F&& visit) {
        UiNode root = Root(canvas);
        WalkFrom(canvas.Object(), root, visit);
    }

  private:
    /// The node of `object`, laid out down from `rootObject` (where `root` is).
    static UiNode Below(Canvas& root, const SceneObject& rootObject, const SceneObject& object);
    template <class F>
    static void WalkFrom(const SceneObject& o, const UiNode& node, F& visit) {
        visit(o, node);
        for (const auto& child : o.Children()) {
            if (!child->ActiveSelf() || child->IsDestroyPending()) continue;
            UiNode n = Child(node, *child);
            WalkFrom(*child, n, visit);
        }
    }
};

}  // namespace engine
