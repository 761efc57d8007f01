#pragma once
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultValue = 0;  // bools and triggers: set when not 0
};

enum class AnimatorConditionMode {
    If,       // bool or trigger set
    IfNot,    // bool clear
    Greater,  // float or int above the threshold
    Less,     // float or int below it
    Equals,   // float or int equal to it
    NotEqual,
};

struct AnimatorCondition {
    std::string parameter;
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
};

/// A move from one state (or from any state) to another. It fires when all its conditions hold and,
/// with an exit time, once the source state's clip has played that fraction (1 = its end). Firing
/// consumes the triggers its conditions name. `duration` (seconds) blends from the pose at the moment
/// of firing into the new state; 0 cuts at once.
struct AnimatorTransition {
    std::string from;  // empty: from any state
    std::string to;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;
    float duration = 0;
    /// Any-state transitions only: may fire while already in `to` (restarting it). Off by default, so a
    /// transition on a held flag ("isDead") does not restart its state every frame.
    bool canTransitionToSelf = false;

    AnimatorTransition& When(std::string parameter, AnimatorConditionMode mode, float threshold = 0);
    AnimatorTransition& ExitTime(float normalised);
    AnimatorTransition& Duration(float seconds);
    AnimatorTransition& ToSelf(bool allowed = true);
};

struct AnimatorState {
    std::string name;
    std::string clip;  // a clip of the controller's list, by name; a state without a clip holds the rest pose
    float speed = 1;
    /// A float parameter that multiplies the speed (a walk cycle following the walking speed); "" for none.
    std::string speedParameter;
};

/// A state machine definition: parameters, states with their clips, transitions and a default state.
/// Built once in `content/`, registered by name and shared read-only by the animators that run it.
/// The builder operations return references into the lists; use each before adding the next item.
class AnimatorController {
  public:
    AnimatorController() = default;
    explicit AnimatorController(std::string controllerName) : name(std::move(controllerName)) {}

    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;  // checked in this order, any-state ones first
    std::string defaultState;                     // "" means the first state
    std::vector<std::shared_ptr<const AnimationClip>> clips;

    AnimatorController& Float(std::string parameter, float defaultValue = 0);
    AnimatorController& Int(std::string parameter, int defaultValue = 0);
    AnimatorController& Bool(std::string parameter, bool defaultValue = false);
    AnimatorController& Trigger(std::string parameter);
    const AnimationClip& AddClip(AnimationClip clip);
    const AnimationClip& AddClip(std::shared_ptr<const AnimationClip> clip);
    AnimatorState& AddState(std::string stateName, std::string clipName, float speed = 1);
    AnimatorTransition& AddTransition(std::string from, std::string to);
    AnimatorTransition& AddAnyStateTransition(std::string to);

    int FindParameter(std::string_view parameter) const;
    int FindState(std::string_view stateName) const;
    /// The first clip of the list with exactly this name, or null.
    const AnimationClip* FindClip(std::string_view clipName) const;
    /// Seconds of the first clip with exactly this name; 0 when there is none.
    float ClipLength(std::string_view clipName) const;

    /// Every fault of the definition, one line each: unknown states, clips and parameters, conditions
    /// that do not suit their parameter, transitions that could fire every frame, faulty clips.
    std::vector<std::string> Problems() const;

    /// True the first time it is asked about `key`: animators sharing this controller report each of
    /// its faults (an unknown parameter name, say) once, not once per unit.
    bool FirstReport(std::string_view key) const { return reported.emplace(key).second; }

    static void Register(std::shared_ptr<const AnimatorController> controller);
    static std::shared_ptr<const AnimatorController> Find(std::string_view controllerName);

  private:
    mutable std::set<std::string, std::less<>> reported;
};

}  // namespace engine
