#pragma once
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/scene/Component.h"

namespace engine {

/// A parameter name that code sets every frame, kept where it is used (`static const`): each controller
/// looks it up once, so setting it costs an index instead of a search by name.
class AnimatorParameterName {
  public:
    explicit AnimatorParameterName(std::string_view parameterName);
    std::string_view Name() const { return name; }
    /// Its own number, from 0 up, for the controllers' tables.
    size_t Id() const { return id; }

  private:
    std::string name;
    size_t id;
};

/// Runs an `AnimatorController` on its object: keeps the parameters, moves between states, plays the
/// current state's clip onto the object and its children, and calls the clip's events.
///
/// Each Update (scaled time × `speed` × the state's speed, or unscaled time for interface animations
/// that must run while the game is paused): the clip time advances and every event passed fires
/// once, also when a frame jumps over it or across a loop's end; then at most one transition fires;
/// then the clip is sampled. Properties that the controller animates but the current clip does not
/// return to the values they had when first bound (the rest pose) as the state is entered, or over
/// the transition's blend, and are left alone after that.
///
/// Enabling the animator resets it: parameters to their defaults, the default state from its start.
/// The state is entered at the animator's first Update after that, and events at time 0 fire then,
/// so that the other components of the object are awake when they are called.
///
/// Unknown parameter names log one warning per controller and name and are otherwise ignored.
class Animator final : public Component {
    FORTRESS_COMPONENT(Animator)
  public:
    /// Name of a registered controller (`AnimatorController::Register`); copies find the same one.
    std::string controller;
    float speed = 1;  // negative counts as 0
    bool unscaledTime = false;

    void VisitFields(FieldVisitor& v) override;
    void OnEnable() override;
    void Update() override;

    /// Registers `c` under its name and runs it.
    void SetController(std::shared_ptr<const AnimatorController> c);
    /// The controller being run, or null (no name, or no controller of that name).
    const AnimatorController* Controller();
    /// A controller with states is in place and the object is active.
    bool IsInitialised();

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    void SetBool(const AnimatorParameterName& name, bool value);
    bool GetBool(std::string_view name);
    void SetFloat(std::string_view name, float value);
    void SetFloat(const AnimatorParameterName& name, float value);
    float GetFloat(std::string_view name);
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name);

    /// Enters `stateName` at once at the given fraction of its clip (events at that time fire). Does
    /// nothing while the animator is not active and enabled: enabling starts over.
    void Play(std::string_view stateName, float normalisedTime = 0);
    /// Name of the current state; "" without a controller.
    std::string_view CurrentStateName();
    bool IsInState(std::string_view stateName) { return CurrentStateName() == stateName; }
    /// Time in the current state over its clip's length: 2.5 is halfway through the third loop.
    float NormalisedTime();
    /// Seconds of the controller's first clip with exactly this name; 0 when there is none.
    float ClipLength(std::string_view clipName);
    /// The controller's clips (empty without a controller).
    const std::vector<std::shared_ptr<const AnimationClip>>& Clips();

    /// Finds the animated objects and properties again (after the children were rebuilt).
    void Rebind();

  private:
    struct Condition {
        int parameter;
        AnimatorConditionMode mode;
        float threshold;
    };
    struct Transition {
        int from;  // -1: any state
        int to;
        std::vector<Condition> conditions;
        bool hasExitTime;
        float exitTime;
        float duration;
        bool toSelf;
        uint64_t reads;  // the parameters its conditions read, as bits (see ParameterBit)
    };
    enum class Target : uint8_t {
        PositionX,
        PositionY,
        PositionZ,
        RotationX,
        RotationY,
        RotationZ,
        ScaleX,
        ScaleY,
        ScaleZ,
        Active,
        Float
    };
    // Compact, since a crowd's animators walk theirs every frame: a raw pointer to the object (and
    // to a component's float) beside the handle of whatever must be alive for them to be used.
    struct Binding {
        HandleTable::Id holder;  // the component for a component's float, otherwise the object
        SceneObject* object = nullptr;
        float* value = nullptr;
        float rest = 0;
        float from = 0;
        float goal = 0;
        Target target = Target::Float;
        bool discrete = false;
        bool animated = false;  // by the current clip
        bool settled = false;   // back at rest since the last state entry
    };

    /// What a controller's definition comes to for running it: made once per controller and shared
    /// by every animator that runs it (a crowd of units reads the same few lists).
    struct Plan {
        std::vector<int> stateClip;
        std::vector<int> stateSpeedParameter;
        std::vector<Transition> anyTransitions;
        std::vector<std::vector<Transition>> stateTransitions;
        // Per state, over the transitions that may leave it: the parameters those without an exit time
        // read, and whether any has an exit time. Frames that change none of those test nothing.
        std::vector<uint64_t> stateReads;
        std::vector<uint8_t> stateTimed;
        std::vector<AnimatorParameterType> parameterTypes;
        // By `AnimatorParameterName::Id`: the parameter of that name, -1 for none, kNotLookedUp.
        mutable std::vector<int> namedParameters;
        size_t states = 0, transitions = 0, parameters = 0, clips = 0;  // what it was made from
    };
    static std::shared_ptr<const Plan> PlanFor(const std::shared_ptr<const AnimatorController>& c);
    static std::shared_ptr<const Plan> MakePlan(const AnimatorController& k);

    /// The controller named by `controller` is in place (compared with the controller's own, shared
    /// name: one string less to fetch); finds it, or drops the one in place, when the name changed.
    bool Resolve() { return (!controller.empty() && ctrl && ctrl->name == controller) || ResolveAgain(); }
    bool ResolveAgain();
    void Compile(std::shared_ptr<const AnimatorController> c);
    /// Parameters to their defaults, the default state from its start at the next Update.
    void StartOver();
    void Bind();
    int BindingFor(const AnimationClip& clip, const CurveBinding& curve);
    /// Index of a parameter of the wanted kind, or -1 after a warning (once per controller and name).
    int Parameter(std::string_view name, AnimatorParameterType wanted, bool alsoTrigger);
    int Parameter(const AnimatorParameterName& name, AnimatorParameterType wanted);
    static constexpr int kNotLookedUp = -2;
    /// Sets a parameter, noting a change of its value for the transitions.
    void Store(int parameter, float value);
    /// Parameters past the 63rd share the last bit.
    static uint64_t ParameterBit(int parameter) { return uint64_t{1} << std::min(parameter, 63); }
    void Enter(int stateIndex, float normalisedTime, float fadeSeconds);
    void FireEvents(const AnimationClip& clip, double from, double to);
    void FireEventsAt(const AnimationClip& clip, double at);
    void Dispatch(const std::string& operation);
    bool TryTransitions(double previousTime);
    bool Holds(const Transition& t, double previousTime) const;
    void Sample();
    /// Flags the bindings that clip `clipIndex` (-1: none) animates; the others' goal is their rest.
    void MarkAnimated(int clipIndex);
    SceneObject* Live(const Binding& b) const;
    float Read(const Binding& b, SceneObject& o) const;
    void Write(const Binding& b, SceneObject& o, float v);
    const AnimationClip* ClipOf(int stateIndex) const;
    float StateSpeed() const;

    std::shared_ptr<const AnimatorController> ctrl;
    std::string reportedMissing;
    std::vector<float> values;  // one per parameter; bools and triggers as 0 or 1
    // Parameters changed since the transitions last found nothing to fire; all of them after a state
    // entry. A transition without an exit time whose parameters stayed as they were cannot fire.
    uint64_t changedParameters = ~uint64_t{0};
    std::shared_ptr<const Plan> plan;

    bool bound = false;
    std::vector<Binding> bindings;
    std::vector<std::vector<int>> clipCurveBinding;  // per clip of the controller, per curve
    // The current clip's curves that drive a binding, by binding and then curve; `writes` on the last
    // of each binding, whose value stands (the others are not evaluated). Made when the clip changes,
    // into room kept from binding. A component's float is reached from here without its binding (a
    // walking crowd's animators only ever write those): the float and the handle that keeps it alive.
    struct Drive {
        int curve;
        int binding;
        int segment;  // where the curve's key search starts next time
        bool writes;
        HandleTable::Id holder;  // the binding's, for a component's float
        float* value = nullptr;  // the binding's float; null for an object's property
    };
    std::vector<Drive> drives;
    int markedClip = -2;    // the clip `drives` and the bindings' `animated` flags are for
    bool restDone = false;  // every binding the clip leaves alone is settled, no blend runs
    std::vector<std::pair<std::string, int>> bindingKeys;  // while binding: path, component, property
    std::vector<std::string> reportedOperations;

    int state = 0;
    double time = 0;  // seconds into the current state's clip, not wrapped
    bool pendingEntry = true;
    float pendingStart = 0;
    uint64_t entries = 0;  // bumped on every state entry, so events that change state stop the frame's work
    bool fading = false;
    float fadeElapsed = 0;
    float fadeDuration = 0;
};

}  // namespace engine
