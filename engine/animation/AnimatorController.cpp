/*
 * Builds and checks the definition of a state machine. The chained setters and the Add functions
 * append to plain public lists, where transitions refer to states, and states to clips, by name
 * only, so items may be added in any order. Nothing is checked while building: names are resolved
 * by the Find functions, which `Problems` uses to report the references that lead nowhere.
 * Registering and finding by name are passed on to `NamedLibrary`.
 */
#include "engine/animation/AnimatorController.h"

#include <utility>

#include "engine/animation/NamedLibrary.h"

namespace engine {

// Each call adds one more condition, and all of them must hold together. The threshold is stored
// for If and IfNot too, where it has no meaning.
AnimatorTransition& AnimatorTransition::When(std::string parameter, AnimatorConditionMode mode,
                                             float threshold) {
    conditions.push_back({std::move(parameter), mode, threshold});
    return *this;
}
AnimatorTransition& AnimatorTransition::ExitTime(float normalised) {
    hasExitTime = true;
    exitTime = normalised;
    return *this;
}
AnimatorTransition& AnimatorTransition::Duration(float seconds) {
    duration = seconds;
    return *this;
}
AnimatorTransition& AnimatorTransition::ToSelf(bool allowed) {
    canTransitionToSelf = allowed;
    return *this;
}

AnimatorController& AnimatorController::Float(std::string parameter, float defaultValue) {
    parameters.push_back({std::move(parameter), AnimatorParameterType::Float, defaultValue});
    return *this;
}
// The default is kept as a float like every other kind, so whole numbers are exact only up to
// 16,777,216; 16,777,217 would be stored as 16,777,216.
AnimatorController& AnimatorController::Int(std::string parameter, int defaultValue) {
    parameters.push_back(
        {std::move(parameter), AnimatorParameterType::Int, static_cast<float>(defaultValue)});
    return *this;
}
AnimatorController& AnimatorController::Bool(std::string parameter, bool defaultValue) {
    parameters.push_back({std::move(parameter), AnimatorParameterType::Bool, defaultValue ? 1.0f : 0.0f});
    return *this;
}
AnimatorController& AnimatorController::Trigger(std::string parameter) {
    parameters.push_back({std::move(parameter), AnimatorParameterType::Trigger, 0});
    return *this;
}

const AnimationClip& AnimatorController::AddClip(AnimationClip clip) {
    return AddClip(std::make_shared<const AnimationClip>(std::move(clip)));
}
// `clip` must not be null, because the result is a reference to what it points to. That reference
// follows the clip, not the list's slot, so it survives later additions, unlike the ones from
// `AddState` and `AddTransition`.
const AnimationClip& AnimatorController::AddClip(std::shared_ptr<const AnimationClip> clip) {
    clips.push_back(std::move(clip));
    return *clips.back();
}

AnimatorState& AnimatorController::AddState(std::string stateName, std::string clipName, float speed) {
    // The empty last field is the speed parameter, which the caller sets through the returned
    // reference if it wants one.
    states.push_back({std::move(stateName), std::move(clipName), speed, {}});
    return states.back();
}

AnimatorTransition& AnimatorController::AddTransition(std::string from, std::string to) {
    AnimatorTransition t;
    t.from = std::move(from);
    t.to = std::move(to);
    transitions.push_back(std::move(t));
    return transitions.back();
}

// The empty source name is what marks an any-state transition, so `AddTransition` with an empty
// `from` gives the same result.
AnimatorTransition& AnimatorController::AddAnyStateTransition(std::string to) {
    return AddTransition("", std::move(to));
}

// Searches in order, so the earliest of several equal names wins. The -1 for a missing name must
// be tested before it is used as an index.
int AnimatorController::FindParameter(std::string_view parameter) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == parameter) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindState(std::string_view stateName) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

const AnimationClip* AnimatorController::FindClip(std::string_view clipName) const {
    for (const auto& c : clips)
        if (c && c->name == clipName) return c.get();
    return nullptr;
}

float AnimatorController::ClipLength(std::string_view clipName) const {
    const AnimationClip* c = FindClip(clipName);
    return c ? c->length : 0.0f;
}

namespace {
bool SuitsNumber(AnimatorConditionMode m) {
    return m == AnimatorConditionMode::Greater || m == AnimatorConditionMode::Less ||
           m == AnimatorConditionMode::Equals || m == AnimatorConditionMode::NotEqual;
}
}  // namespace

// Collects everything instead of stopping at the first fault; an empty result means that none of
// these checks failed.
std::vector<std::string> AnimatorController::Problems() const {
    std::vector<std::string> out;
    const std::string where = "controller \"" + name + "\": ";
    if (states.empty()) out.push_back(where + "has no states");
    // An empty default state is valid, since it stands for the first state.
    if (!defaultState.empty() && FindState(defaultState) < 0)
        out.push_back(where + "default state \"" + defaultState + "\" does not exist");
    for (const AnimatorState& s : states) {
        if (!s.clip.empty() && !FindClip(s.clip))
            out.push_back(where + "state \"" + s.name + "\" plays the missing clip \"" + s.clip + "\"");
        if (!s.speedParameter.empty()) {
            int p = FindParameter(s.speedParameter);
            // The test for -1 comes first so that `parameters` is never indexed with it.
            if (p < 0 || parameters[p].type != AnimatorParameterType::Float)
                out.push_back(where + "state \"" + s.name + "\" takes its speed from \"" + s.speedParameter +
                              "\", which is not a float parameter");
        }
    }
    for (const AnimatorTransition& t : transitions) {
        std::string label =
            "transition " + (t.from.empty() ? std::string("(any state)") : t.from) + " -> " + t.to;
        if (!t.from.empty() && FindState(t.from) < 0)
            out.push_back(where + label + " leaves a missing state");
        if (FindState(t.to) < 0) out.push_back(where + label + " enters a missing state");
        // With no conditions and no exit time, nothing would hold the transition back.
        if (t.conditions.empty() && !t.hasExitTime)
            out.push_back(where + label + " has neither conditions nor an exit time");
        for (const AnimatorCondition& c : t.conditions) {
            int p = FindParameter(c.parameter);
            if (p < 0) {
                out.push_back(where + label + " tests the missing parameter \"" + c.parameter + "\"");
                // Without a parameter there is no type to compare the mode with, and `p` is not a
                // valid index.
                continue;
            }
            AnimatorParameterType type = parameters[p].type;
            bool numeric = type == AnimatorParameterType::Float || type == AnimatorParameterType::Int;
            // Numbers take the four comparisons, a bool takes If or IfNot, a trigger only If. For
            // example, Greater on a bool fails as it is not numeric and the mode is neither If nor
            // IfNot, and IfNot on a trigger fails on the type.
            bool ok = numeric
                          ? SuitsNumber(c.mode)
                          : (c.mode == AnimatorConditionMode::If ||
                             (c.mode == AnimatorConditionMode::IfNot && type == AnimatorParameterType::Bool));
            if (!ok)
                out.push_back(where + label + " tests \"" + c.parameter +
                              "\" in a way that does not suit its kind");
        }
    }
    // The clips' own faults come last, with the controller's name put in front.
    for (const auto& c : clips)
        if (c)
            for (std::string& p : c->Problems()) out.push_back(where + p);
    return out;
}

void AnimatorController::Register(std::shared_ptr<const AnimatorController> controller) {
    NamedLibrary<AnimatorController>::Register(std::move(controller));
}

std::shared_ptr<const AnimatorController> AnimatorController::Find(std::string_view controllerName) {
    return NamedLibrary<AnimatorController>::Find(controllerName);
}

}  // namespace engine
