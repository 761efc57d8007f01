#include "content/figures/FigureBuilder.h"

#include "content/figures/FigureClips.h"
#include "content/figures/FigureControllers.h"
#include "content/figures/FigureSkeletons.h"

namespace content {

void FigureBuilder::RegisterAll() {
    static bool done = false;
    if (done) return;
    done = true;
    for (FigureKind k : kAllFigureKinds) {
        engine::Skeleton::Register(FigureSkeletons::Build(k));
        engine::AnimatorController::Register(FigureControllers::Build(k));
    }
}

engine::StickFigure& FigureBuilder::Attach(engine::SceneObject& unit, FigureKind kind) {
    RegisterAll();
    engine::SceneObject& child = unit.CreateChild(FigureClips::kFigurePath);
    float scale = FigureSkeletons::Scale(kind);
    child.GetTransform().SetLocalScale({scale, scale, scale});
    auto& figure = child.AddComponent<engine::StickFigure>();
    figure.skeleton = FigureSkeletons::Name(kind);
    figure.colours = FigureSkeletons::Palette(kind);
    auto* animator = unit.GetComponent<engine::Animator>();
    if (!animator) animator = &unit.AddComponent<engine::Animator>();
    animator->controller = FigureControllers::Name(kind);
    // The animator finds the figure's bones when it first plays; a unit built while live has its
    // child only now, so it looks again.
    animator->Rebind();
    return figure;
}

}  // namespace content
