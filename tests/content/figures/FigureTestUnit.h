/*
 * Records the animation events raised by a figure's clips so that tests can compare them in order.
 * Handlers are registered by name in DeclareOperations, and each appends its own name to a journal
 * supplied by the test.
 */
#pragma once
#include <string>
#include <vector>

#include "engine/Engine.h"

namespace testutil {

/// Stands in for a unit's behaviour: takes the figures' animation events and notes them.
class FigureEvents : public engine::Component {
    FORTRESS_COMPONENT(FigureEvents)
  public:
    // Not owned: the test's list must outlive this component. While it is null, events are
    // accepted and dropped.
    std::vector<std::string>* journal = nullptr;
    void AnimMeleeAttackStart() { Note("AnimMeleeAttackStart"); }
    void AnimMeleeAttackEnd() { Note("AnimMeleeAttackEnd"); }
    void AnimShoot() { Note("AnimShoot"); }
    void AnimThrow() { Note("AnimThrow"); }
    void AnimCallMinion() { Note("AnimCallMinion"); }
    void DeclareOperations(engine::Operations& ops) override {
        ops.Add("AnimMeleeAttackStart", &FigureEvents::AnimMeleeAttackStart);
        ops.Add("AnimMeleeAttackEnd", &FigureEvents::AnimMeleeAttackEnd);
        ops.Add("AnimShoot", &FigureEvents::AnimShoot);
        ops.Add("AnimThrow", &FigureEvents::AnimThrow);
        ops.Add("AnimCallMinion", &FigureEvents::AnimCallMinion);
    }
    void Note(const char* what) {
        if (journal) journal->push_back(what);
    }
};

}  // namespace testutil
