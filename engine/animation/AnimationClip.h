#pragma once
#include <string>
#include <vector>

#include "engine/animation/AnimationCurve.h"

namespace engine {

/// A named operation called on the animated object's components when a clip's time passes `time`.
struct AnimationEvent {
    float time = 0;
    std::string operation;
};

/// One animated float: which object (a path relative to the animator's object, "" for itself, "a/b"
/// for a grandchild), which property, and its curve.
///
/// Object properties are "position.x|y|z", "rotation.x|y|z" (local Euler degrees), "scale.x|y|z"
/// (local) and "active" (on above 0.5). Any other name is asked of the object's components through
/// `Component::AnimatableFloat`; `component` names the component type when several could answer.
struct CurveBinding {
    std::string path;
    std::string property;
    AnimationCurve curve;
    std::string component;
};

/// A clip: length in seconds, looping or not, curves and events. A plain record, built in `content/`
/// and shared (read-only) by every animator whose controller lists it.
class AnimationClip {
  public:
    AnimationClip() = default;
    AnimationClip(std::string clipName, float clipLength, bool looping);

    std::string name;
    float length = 1;
    bool loop = false;
    std::vector<CurveBinding> curves;
    std::vector<AnimationEvent> events;  // sorted by time; equal times keep the order they were added

    AnimationClip& Curve(std::string path, std::string property, AnimationCurve curve,
                         std::string component = "");
    AnimationClip& Event(float time, std::string operation);

    /// What is wrong with the clip, one line each (a length that is not positive, events outside it).
    std::vector<std::string> Problems() const;
};

}  // namespace engine
