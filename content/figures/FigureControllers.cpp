#include "content/figures/FigureControllers.h"

#include <vector>

#include "content/figures/FigureClips.h"

namespace content {
namespace {

using engine::AnimatorController;
using M = engine::AnimatorConditionMode;

// A walk cycle covers about a stride and a half of ground per second of clip at speed 1.
constexpr float kWalkPace = 0.8f;
constexpr float kMoving = 0.05f;
constexpr float kBlend = 0.1f;

void BaseParameters(AnimatorController& c) {
    c.Float("speed")
        .Bool("isRunning")
        .Bool("isStunning")
        .Bool("isDead")
        .Bool("isFreezing")
        .Bool("isLighting")
        .Bool("isPoisoning")
        .Trigger("spawn")
        .Trigger("shoot")
        .Trigger("hit")
        .Trigger("stun");
}

/// Hit, stun, freeze and the entrance interrupt whatever the living figure is doing.
void Interruptions(AnimatorController& c) {
    c.AddAnyStateTransition("Frozen").When("isFreezing", M::If).When("isDead", M::IfNot).Duration(0.05f);
    c.AddAnyStateTransition("Frozen").When("isLighting", M::If).When("isDead", M::IfNot).Duration(0.05f);
    c.AddAnyStateTransition("Stun").When("stun", M::If).When("isDead", M::IfNot).Duration(kBlend);
    c.AddAnyStateTransition("Hit").When("hit", M::If).When("isDead", M::IfNot).ToSelf().Duration(0.03f);
    c.AddAnyStateTransition("Spawn").When("spawn", M::If).When("isDead", M::IfNot);
    c.AddTransition("Frozen", "Idle")
        .When("isFreezing", M::IfNot)
        .When("isLighting", M::IfNot)
        .Duration(kBlend);
    // At least one wobble, so a stun whose flag arrives a frame late still shows.
    c.AddTransition("Stun", "Idle").ExitTime(1).When("isStunning", M::IfNot).Duration(kBlend);
    c.AddTransition("Hit", "Idle").ExitTime(1).Duration(kBlend);
    c.AddTransition("Spawn", "Idle").ExitTime(1).Duration(kBlend);
}

void Locomotion(AnimatorController& c) {
    c.AddState("Idle", "Idle");
    c.AddState("Walk", "Walk", kWalkPace).speedParameter = "speed";
    c.AddTransition("Idle", "Walk").When("speed", M::Greater, kMoving).Duration(kBlend);
    c.AddTransition("Walk", "Idle").When("speed", M::Less, kMoving).Duration(kBlend);
}

/// An action started by a trigger from standing or walking, back to Idle when its clip ends.
void Action(AnimatorController& c, const char* state, const char* trigger) {
    for (const char* from : {"Idle", "Walk"})
        c.AddTransition(from, state).When(trigger, M::If).Duration(0.05f);
    c.AddTransition(state, "Idle").ExitTime(1).Duration(kBlend);
}

}  // namespace

std::string FigureControllers::Name(FigureKind kind) {
    return "Figure." + std::string(FigureKindName(kind));
}

std::shared_ptr<AnimatorController> FigureControllers::Build(FigureKind kind) {
    auto c = std::make_shared<AnimatorController>(Name(kind));
    for (auto& clip : FigureClips::All(kind)) c->AddClip(std::move(clip));
    BaseParameters(*c);
    Locomotion(*c);
    for (const char* s : {"Shoot", "Hit", "Stun", "Frozen", "Spawn", "Die"}) c->AddState(s, s);
    c->defaultState = "Idle";

    if (!IsArcher(kind)) {
        c->Trigger("throw").Trigger("melee").Trigger("callMinion");
        c->AddState("Attack", "Attack");
        c->AddState("Throw", "Throw");
        c->AddState("Cast", "Cast");
        // Death first: nothing else may leave the fall, and Die never restarts itself.
        c->AddAnyStateTransition("Die").When("isDead", M::If).Duration(0.05f);
        Interruptions(*c);
        Action(*c, "Attack", "melee");
        Action(*c, "Shoot", "shoot");
        Action(*c, "Throw", "throw");
        Action(*c, "Cast", "callMinion");
        return c;
    }

    c->Bool("isLoading").Bool("victory").Trigger("die2");
    c->AddState("Reload", "Reload");
    c->AddState("Victory", "Victory");
    c->AddState("Die2", "Die2");
    // An archer's death has two endings, so it leaves each living state by hand rather than from any
    // state: an any-state Die would pull a figure out of Die2.
    for (const auto& s : std::vector<engine::AnimatorState>(c->states)) {
        if (s.name == "Die" || s.name == "Die2") continue;
        c->AddTransition(s.name, "Die2").When("die2", M::If).When("isDead", M::If).Duration(0.05f);
        c->AddTransition(s.name, "Die").When("isDead", M::If).Duration(0.05f);
    }
    Interruptions(*c);
    for (const char* from : {"Idle", "Walk", "Reload"}) c->AddTransition(from, "Shoot").When("shoot", M::If);
    c->AddTransition("Shoot", "Reload").When("isLoading", M::If).Duration(0.05f);
    c->AddTransition("Shoot", "Idle").ExitTime(1).When("isLoading", M::IfNot).Duration(kBlend);
    c->AddTransition("Reload", "Idle").When("isLoading", M::IfNot).Duration(kBlend);
    for (const char* from : {"Idle", "Walk", "Reload"})
        c->AddTransition(from, "Victory").When("victory", M::If).Duration(0.2f);
    return c;
}

}  // namespace content
