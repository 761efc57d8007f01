#pragma once
#include "content/figures/FigureKind.h"
#include "engine/animation/Animator.h"
#include "engine/animation/StickFigure.h"
#include "engine/scene/SceneObject.h"

namespace content {

/// Puts a stick figure on a unit. The unit gets an `Animator` running the kind's controller (so the
/// clips' events reach the unit's own components: its attack operations) and a child object named
/// "Figure" holding the `StickFigure`, scaled for the kind; the unit's facing turns the child with it.
///
///     auto& figure = FigureBuilder::Attach(unitTemplate, FigureKind::Gunner);
///     unit.GetComponent<engine::Animator>()->SetTrigger("shoot");  // the game does this
class FigureBuilder {
  public:
    /// Registers every kind's skeleton and controller; runs once, later calls return at once.
    static void RegisterAll();
    static engine::StickFigure& Attach(engine::SceneObject& unit, FigureKind kind);
};

}  // namespace content
