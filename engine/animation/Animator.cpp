/*
 * Plays a controller's states on a scene object. A controller is turned into a Plan of indices
 * that its animators share. Update advances the state's time, fires the clip events it passed,
 * tries the transitions and lets Sample write the curves, blending from captured values while a
 * fade runs. Bindings tie curves to object properties or component floats and are made when first
 * needed. An event's operation may switch the state or disable the animator, so the code compares
 * `entries` and checks the enabled state before it goes on.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

// A frame that spans more loops of a very short clip than this fires its events this many times only.
constexpr long long kMaxLoopsPerFrame = 4;

// The index found here is cast to a Target in BindingFor, so this list must keep the order of that
// enum: "rotation.y" gives 4. On a miss `target` is left alone.
bool ParseObjectProperty(std::string_view p, uint8_t& target) {
    static constexpr std::string_view names[] = {"position.x", "position.y", "position.z", "rotation.x",
                                                 "rotation.y", "rotation.z", "scale.x",    "scale.y",
                                                 "scale.z",    "active"};
    for (uint8_t i = 0; i < std::size(names); ++i)
        if (p == names[i]) {
            target = i;
            return true;
        }
    return false;
}

float Component3(Vec3 v, int axis) {
    return axis == 0 ? v.x : (axis == 1 ? v.y : v.z);
}
Vec3 WithComponent(Vec3 v, int axis, float value) {
    (axis == 0 ? v.x : (axis == 1 ? v.y : v.z)) = value;
    return v;
}

}  // namespace

// Each construction from text draws a new id, even for a text used before, so such names are best
// made once and kept. The id is an index into a plan's lookup table, which grows with the highest
// id used.
AnimatorParameterName::AnimatorParameterName(std::string_view parameterName) : name(parameterName) {
    static std::atomic<size_t> made{0};
    id = made++;
}

void Animator::VisitFields(FieldVisitor& v) {
    v.Field("controller", controller);
    v.Field("speed", speed);
    v.Field("unscaledTime", unscaledTime);
}

// ---- controller ------------------------------------------------------------------------------

void Animator::SetController(std::shared_ptr<const AnimatorController> c) {
    if (!c) {
        controller.clear();
        Resolve();
        return;
    }
    // The animator keeps its controller by name and ResolveAgain looks that name up, so a
    // controller the registry does not return for its name is registered first.
    if (AnimatorController::Find(c->name) != c) AnimatorController::Register(c);
    controller = c->name;
    Compile(std::move(c));
}

const AnimatorController* Animator::Controller() {
    return Resolve() ? ctrl.get() : nullptr;
}

bool Animator::IsInitialised() {
    return Resolve() && !ctrl->states.empty() && Object().ActiveInHierarchy();
}

// Finds the controller by name and compiles it, which also starts the state machine over. An empty
// name drops everything derived from the old controller. A missing one is logged when its name
// differs from the last one reported, so repeated calls do not flood the log.
bool Animator::ResolveAgain() {
    if (controller.empty()) {
        if (ctrl) {
            ctrl.reset();
            plan.reset();
            bindings.clear();
            bound = false;
        }
        return false;
    }
    auto found = AnimatorController::Find(controller);
    if (!found) {
        if (reportedMissing != controller) {
            Log::Error("Animator on \"" + Object().name + "\": there is no animator controller named \"" +
                       controller + "\"");
            reportedMissing = controller;
        }
        ctrl.reset();
        return false;
    }
    Compile(std::move(found));
    return true;
}

// Binding indices and curve maps belong to the clips of one controller, so they are dropped here
// and made again by the next Enter or Sample. StartOver comes last because it reads the new
// controller's parameters and states.
void Animator::Compile(std::shared_ptr<const AnimatorController> c) {
    ctrl = std::move(c);
    const AnimatorController& k = *ctrl;
    if (k.FirstReport("\x01problems"))
        for (const std::string& p : k.Problems()) Log::Error(p);
    plan = PlanFor(ctrl);
    bound = false;
    bindings.clear();
    reportedOperations.clear();
    StartOver();
}

// Animators with the same controller object share one plan, and with it the parameter lookups
// stored there. The list holds controllers weakly, so it does not keep them alive, and each call
// sweeps out the expired ones. The list has no lock, so calls must not overlap on several threads.
std::shared_ptr<const Animator::Plan> Animator::PlanFor(const std::shared_ptr<const AnimatorController>& c) {
    struct Made {
        std::weak_ptr<const AnimatorController> controller;
        std::shared_ptr<const Plan> plan;
    };
    static std::vector<Made> made;
    std::erase_if(made, [](const Made& m) { return m.controller.expired(); });
    const AnimatorController& k = *c;
    for (Made& m : made) {
        if (m.controller.lock() != c) continue;
        // Only the counts are compared: a transition edited in place keeps the old plan. An
        // animator already holding a replaced plan keeps it until it compiles again.
        const Plan& p = *m.plan;
        // Controllers are finished before they run; one that grew since gets a new plan.
        if (p.states != k.states.size() || p.transitions != k.transitions.size() ||
            p.parameters != k.parameters.size() || p.clips != k.clips.size())
            m.plan = MakePlan(k);
        return m.plan;
    }
    made.push_back({c, MakePlan(k)});
    return made.back().plan;
}

// Turns the names in a controller into indices, with -1 for "none", so that transitions and
// sampling need no string comparisons.
std::shared_ptr<const Animator::Plan> Animator::MakePlan(const AnimatorController& k) {
    auto plan = std::make_shared<Plan>();
    Plan& p = *plan;
    p.states = k.states.size();
    p.transitions = k.transitions.size();
    p.parameters = k.parameters.size();
    p.clips = k.clips.size();
    p.stateClip.assign(k.states.size(), -1);
    p.stateSpeedParameter.assign(k.states.size(), -1);
    for (size_t s = 0; s < k.states.size(); ++s) {
        // The first clip of that name wins, and null entries in the list are passed over.
        for (size_t ci = 0; ci < k.clips.size(); ++ci)
            if (k.clips[ci] && k.clips[ci]->name == k.states[s].clip) {
                p.stateClip[s] = static_cast<int>(ci);
                break;
            }
        if (!k.states[s].speedParameter.empty()) {
            int i = k.FindParameter(k.states[s].speedParameter);
            // A speed parameter that is unknown or not a float is ignored, and the state runs at
            // its own speed.
            if (i >= 0 && k.parameters[i].type == AnimatorParameterType::Float) p.stateSpeedParameter[s] = i;
        }
    }
    for (const AnimatorParameter& parameter : k.parameters) p.parameterTypes.push_back(parameter.type);
    p.stateTransitions.assign(k.states.size(), {});
    for (const AnimatorTransition& t : k.transitions) {
        // Faulty transitions were reported above; leaving them out keeps one from firing every frame.
        int from = t.from.empty() ? -1 : k.FindState(t.from);
        int to = k.FindState(t.to);
        // An empty `from` and an unknown one both give -1, so the text is tested as well.
        // Otherwise a misspelt state name would turn its transition into one that leaves from any
        // state.
        if ((!t.from.empty() && from < 0) || to < 0 || (t.conditions.empty() && !t.hasExitTime)) continue;
        Transition ct{from, to, {}, t.hasExitTime, t.exitTime, t.duration, t.canTransitionToSelf, 0};
        for (const AnimatorCondition& cond : t.conditions) {
            const int i = k.FindParameter(cond.parameter);
            ct.conditions.push_back({i, cond.mode, cond.threshold});
            if (i >= 0) ct.reads |= ParameterBit(i);  // an unknown one never holds, whatever changes
        }
        (from < 0 ? p.anyTransitions : p.stateTransitions[from]).push_back(std::move(ct));
    }
    // For each state these sum up its own transitions and the any-state ones, so TryTransitions
    // can dismiss a quiet frame with one test. A state with an exit time among them is marked as
    // timed, because there the passing of time alone can make a transition fire.
    p.stateReads.assign(k.states.size(), 0);
    p.stateTimed.assign(k.states.size(), 0);
    for (size_t s = 0; s < k.states.size(); ++s)
        for (const auto* list : {&p.anyTransitions, &p.stateTransitions[s]})
            for (const Transition& t : *list) {
                p.stateTimed[s] |= t.hasExitTime;
                p.stateReads[s] |= t.reads;
            }
    return plan;
}

// Resets the parameters and the state but enters nothing: no event fires and no property is
// written here. `pendingEntry` leaves the entry to the next Update, unless Play enters a state
// before that.
void Animator::StartOver() {
    const AnimatorController& k = *ctrl;
    values.assign(k.parameters.size(), 0.0f);
    for (size_t i = 0; i < k.parameters.size(); ++i) {
        const AnimatorParameter& p = k.parameters[i];
        // Values of every type are held as floats. An integer default of 2.7 becomes 2, and bools
        // and triggers become exactly 0 or 1.
        values[i] = p.type == AnimatorParameterType::Float ? p.defaultValue
                    : p.type == AnimatorParameterType::Int ? std::trunc(p.defaultValue)
                                                           : (p.defaultValue != 0 ? 1.0f : 0.0f);
    }
    // An unknown default state falls back to the first one.
    int def = k.defaultState.empty() ? 0 : std::max(0, k.FindState(k.defaultState));
    state = k.states.empty() ? 0 : def;
    time = 0;
    // All bits set, so the first look at the transitions also tests conditions that the default
    // values already meet.
    changedParameters = ~uint64_t{0};
    pendingEntry = true;
    pendingStart = 0;
    fading = false;
}

// ---- parameters ------------------------------------------------------------------------------

int Animator::Parameter(std::string_view name, AnimatorParameterType wanted, bool alsoTrigger) {
    if (!Resolve()) return -1;
    int i = ctrl->FindParameter(name);
    if (i < 0) {
        if (ctrl->FirstReport(std::string("missing:").append(name)))
            Log::Warning("Animator on \"" + Object().name + "\": controller \"" + ctrl->name +
                         "\" has no parameter \"" + std::string(name) + "\"");
        return -1;
    }
    AnimatorParameterType type = ctrl->parameters[i].type;
    // `alsoTrigger` lets GetBool read a trigger that is still waiting to be used; the setters
    // insist on the exact type.
    if (type != wanted && !(alsoTrigger && type == AnimatorParameterType::Trigger)) {
        if (ctrl->FirstReport(std::string("kind:").append(name)))
            Log::Warning("Animator on \"" + Object().name + "\": parameter \"" + std::string(name) +
                         "\" of controller \"" + ctrl->name + "\" is of another kind");
        return -1;
    }
    return i;
}

// Gives the same index as the lookup by text, but searches the controller only the first time. The
// slot is found by the name's id and lives in the shared plan, so one animator's lookup serves the
// others. The table is resized before the reference into it is taken, since growing would leave
// that reference dangling.
int Animator::Parameter(const AnimatorParameterName& name, AnimatorParameterType wanted) {
    if (!Resolve()) return -1;
    std::vector<int>& found = plan->namedParameters;
    if (name.Id() >= found.size()) found.resize(name.Id() + 1, kNotLookedUp);
    int& i = found[name.Id()];
    if (i == kNotLookedUp) i = ctrl->FindParameter(name.Name());
    if (i >= 0 && plan->parameterTypes[i] == wanted) return i;
    return Parameter(name.Name(), wanted, false);  // says what is wrong with it, once
}

void Animator::Store(int parameter, float value) {
    // Only a real change sets the bit, so a game may set the same value every frame without waking
    // the transitions. Bits gather until TryTransitions clears them or Enter sets them all.
    if (values[parameter] != value) changedParameters |= ParameterBit(parameter);
    values[parameter] = value;
}

void Animator::SetTrigger(std::string_view name) {
    int i = Parameter(name, AnimatorParameterType::Trigger, false);
    if (i >= 0) Store(i, 1);
}
void Animator::ResetTrigger(std::string_view name) {
    int i = Parameter(name, AnimatorParameterType::Trigger, false);
    if (i >= 0) Store(i, 0);
}
void Animator::SetBool(std::string_view name, bool value) {
    int i = Parameter(name, AnimatorParameterType::Bool, false);
    if (i >= 0) Store(i, value ? 1.0f : 0.0f);
}
void Animator::SetBool(const AnimatorParameterName& name, bool value) {
    int i = Parameter(name, AnimatorParameterType::Bool);
    if (i >= 0) Store(i, value ? 1.0f : 0.0f);
}
bool Animator::GetBool(std::string_view name) {
    int i = Parameter(name, AnimatorParameterType::Bool, true);
    return i >= 0 && values[i] != 0;
}
void Animator::SetFloat(std::string_view name, float value) {
    int i = Parameter(name, AnimatorParameterType::Float, false);
    if (i >= 0) Store(i, value);
}
void Animator::SetFloat(const AnimatorParameterName& name, float value) {
    int i = Parameter(name, AnimatorParameterType::Float);
    if (i >= 0) Store(i, value);
}
float Animator::GetFloat(std::string_view name) {
    int i = Parameter(name, AnimatorParameterType::Float, false);
    return i >= 0 ? values[i] : 0.0f;
}
void Animator::SetInteger(std::string_view name, int value) {
    int i = Parameter(name, AnimatorParameterType::Int, false);
    // A float holds whole numbers exactly up to 16777216 in size; larger ones may be rounded.
    if (i >= 0) Store(i, static_cast<float>(value));
}
int Animator::GetInteger(std::string_view name) {
    int i = Parameter(name, AnimatorParameterType::Int, false);
    return i >= 0 ? static_cast<int>(values[i]) : 0;
}

// ---- states ----------------------------------------------------------------------------------

void Animator::Play(std::string_view stateName, float normalisedTime) {
    if (!Resolve()) return;
    int s = ctrl->FindState(stateName);
    if (s < 0) {
        if (ctrl->FirstReport(std::string("state:").append(stateName)))
            Log::Warning("Animator on \"" + Object().name + "\": controller \"" + ctrl->name +
                         "\" has no state \"" + std::string(stateName) + "\"");
        return;
    }
    if (!IsActiveAndEnabled()) return;  // enabling starts over from the default state anyway
    // Enters at once and without a fade, even when that state is already playing, which restarts
    // it.
    Enter(s, normalisedTime, 0);
    // Entry may have fired an event that disabled the animator. Sampling here puts the new pose on
    // the object without waiting for the next Update.
    if (IsActiveAndEnabled()) Sample();
}

std::string_view Animator::CurrentStateName() {
    if (!Resolve() || ctrl->states.empty()) return {};
    return ctrl->states[state].name;
}

// The time is not wrapped, so whole loops are counted: 5 seconds into a looping 2-second clip
// gives 2.5.
float Animator::NormalisedTime() {
    if (!Resolve()) return 0;
    const AnimationClip* clip = ClipOf(state);
    return clip && clip->length > 0 ? static_cast<float>(time / clip->length) : 0.0f;
}

float Animator::ClipLength(std::string_view clipName) {
    return Resolve() ? ctrl->ClipLength(clipName) : 0.0f;
}

const std::vector<std::shared_ptr<const AnimationClip>>& Animator::Clips() {
    // Lets the method return a reference even when there is no controller.
    static const std::vector<std::shared_ptr<const AnimationClip>> none;
    return Resolve() ? ctrl->clips : none;
}

const AnimationClip* Animator::ClipOf(int stateIndex) const {
    if (!ctrl || stateIndex < 0 || stateIndex >= static_cast<int>(plan->stateClip.size())) return nullptr;
    int ci = plan->stateClip[stateIndex];
    return ci < 0 ? nullptr : ctrl->clips[ci].get();
}

float Animator::StateSpeed() const {
    const AnimatorState& s = ctrl->states[state];
    float v = s.speed;
    if (int p = plan->stateSpeedParameter[state]; p >= 0) v *= values[p];
    return std::max(0.0f, v);
}

// ---- the frame -------------------------------------------------------------------------------

void Animator::OnEnable() {
    // The bindings stay: their rest values are the object's own, not wherever the last run left it.
    if (Resolve()) StartOver();
}

void Animator::Update() {
    if (!Resolve() || ctrl->states.empty()) return;
    double previous = 0;
    uint64_t mark = 0;
    if (pendingEntry) {
        // The first frame after StartOver enters the state instead of advancing it, so the clip is
        // seen from its starting point. `mark` is taken after the entry, which lets the
        // transitions out of this state be tried in the same frame.
        Enter(state, pendingStart, 0);
        previous = time;
        mark = entries;
    } else {
        float dt = (unscaledTime ? Time::unscaledDeltaTime : Time::deltaTime) * std::max(0.0f, speed);
        previous = time;
        mark = entries;
        time += static_cast<double>(dt) * StateSpeed();
        // A fade ignores the state's speed, so it also finishes in a state whose own speed is 0.
        if (fading) fadeElapsed += dt;
        if (const AnimationClip* clip = ClipOf(state)) FireEvents(*clip, previous, time);
    }
    if (!IsActiveAndEnabled()) return;
    // An event that changed the state counts as this frame's transition.
    if (entries == mark) TryTransitions(previous);
    // A transition enters its target state, and the events there may have disabled the animator.
    if (!IsActiveAndEnabled()) return;
    Sample();
}

// Makes a state current, in a fixed order. The fade's starting values are read before anything is
// written for the new state, and events fire last because an operation may call Play and come back
// in here, so all fields must be set by then.
void Animator::Enter(int stateIndex, float normalisedTime, float fadeSeconds) {
    if (!bound) Bind();
    fading = fadeSeconds > 0;
    // Clearing these forces a full pass in the next Sample, which brings back to rest whatever
    // only the previous clip moved.
    for (Binding& b : bindings) b.settled = false;
    restDone = false;
    if (fading) {
        // Starts from the values on the objects now, not from the old clip's curves, so a fade
        // that interrupts another one goes on without a jump.
        for (Binding& b : bindings)
            if (SceneObject* o = Live(b)) b.from = Read(b, *o);
        fadeElapsed = 0;
        fadeDuration = fadeSeconds;
    }
    state = stateIndex;
    pendingEntry = false;
    changedParameters = ~uint64_t{0};  // another state's transitions
    const AnimationClip* clip = ClipOf(state);
    time = clip ? static_cast<double>(normalisedTime) * clip->length : 0.0;
    // Counted before the events fire: an outer event loop that caused this entry then sees the
    // change and stops, while the loop started below takes its mark afterwards and is not stopped
    // by its own entry.
    ++entries;
    if (clip) FireEventsAt(*clip, time);
}

// Takes at most one transition per call. Those from any state come before the state's own, and
// within a list the first that holds wins, so the order in the controller is the priority.
bool Animator::TryTransitions(double previousTime) {
    // Those that found their conditions false last time still do, unless a parameter they read changed.
    const uint64_t changed = changedParameters;
    if (!plan->stateTimed[state] && (plan->stateReads[state] & changed) == 0) {
        changedParameters = 0;
        return false;
    }
    // One without an exit time is skipped when none of its parameters changed; one with an exit
    // time is tested again on each call.
    auto mayFire = [&](const Transition& t) {
        return (t.hasExitTime || (t.reads & changed) != 0) && Holds(t, previousTime);
    };
    const Transition* fire = nullptr;
    for (const Transition& t : plan->anyTransitions) {
        // Without this, an any-state transition whose condition stays true could keep restarting
        // the state it leads to.
        if (t.to == state && !t.toSelf) continue;
        if (mayFire(t)) {
            fire = &t;
            break;
        }
    }
    if (!fire)
        for (const Transition& t : plan->stateTransitions[state])
            if (mayFire(t)) {
                fire = &t;
                break;
            }
    if (!fire) {
        changedParameters = 0;
        return false;
    }
    // Only the triggers of the transition that fires are used up; others keep waiting. This comes
    // before Enter, so a trigger set by one of the new state's events is not lost. The index is
    // valid here because Holds refuses a condition with an unknown parameter.
    for (const Condition& c : fire->conditions)
        if (ctrl->parameters[c.parameter].type == AnimatorParameterType::Trigger) Store(c.parameter, 0);
    Enter(fire->to, 0, fire->duration);
    return true;
}

// All conditions must hold, and the exit time too if there is one. With no conditions the exit
// time alone decides.
bool Animator::Holds(const Transition& t, double previousTime) const {
    if (t.hasExitTime) {
        const AnimationClip* clip = ClipOf(state);
        double length = clip ? clip->length : 0.0;
        // A state without a playable length counts as played through once, so an exit time up to 1
        // passes at once.
        double now = length > 0 ? time / length : 1.0;
        double before = length > 0 ? previousTime / length : 1.0;
        double e = t.exitTime;
        bool passed;
        // Here the exit time is measured against all the time played: 1.5 on a looping clip passes
        // after one and a half loops, and stays passed.
        if (!(clip && clip->loop && length > 0) || e >= 1) {
            passed = now >= e;
        } else {
            // A looping clip offers an exit point below 1 once per loop, when the time passes it.
            passed = now >= e && (before < e || std::floor(now - e) > std::floor(before - e));
        }
        if (!passed) return false;
    }
    for (const Condition& c : t.conditions) {
        if (c.parameter < 0) return false;
        float v = values[c.parameter];
        bool ok = false;
        switch (c.mode) {
            case AnimatorConditionMode::If:
                ok = v != 0;
                break;
            case AnimatorConditionMode::IfNot:
                ok = v == 0;
                break;
            case AnimatorConditionMode::Greater:
                ok = v > c.threshold;
                break;
            case AnimatorConditionMode::Less:
                ok = v < c.threshold;
                break;
            case AnimatorConditionMode::Equals:
                ok = v == c.threshold;
                break;
            case AnimatorConditionMode::NotEqual:
                ok = v != c.threshold;
                break;
        }
        if (!ok) return false;
    }
    return true;
}

// ---- events ----------------------------------------------------------------------------------

void Animator::FireEventsAt(const AnimationClip& clip, double at) {
    // Covers the moment of entry. FireEvents takes only times later than its start, so an event at
    // exactly the entry time, such as one at 0, would otherwise be missed.
    uint64_t mark = entries;
    for (const AnimationEvent& e : clip.events) {
        if (e.time != at) continue;
        Dispatch(e.operation);
        if (entries != mark || !IsActiveAndEnabled()) return;
    }
}

void Animator::FireEvents(const AnimationClip& clip, double from, double to) {
    // The span leaves out `from` and includes `to`. As one frame's end is the next one's start, an
    // event on the border fires once.
    if (!(to > from) || clip.events.empty()) return;
    uint64_t mark = entries;
    const double length = clip.length;
    // One-shot clips run on a plain timeline, and so do loops too short to divide by.
    if (!clip.loop || length <= 1e-6) {
        for (const AnimationEvent& e : clip.events) {
            if (e.time > from && e.time <= to) Dispatch(e.operation);
            if (entries != mark || !IsActiveAndEnabled()) return;
        }
        return;
    }
    auto first = static_cast<long long>(std::floor(from / length));
    auto last = static_cast<long long>(std::floor(to / length));
    // If one frame covers 4 seconds of a 0.25-second clip, `last` is 16, so `first` moves up from
    // 0 to 12 and the older loops are dropped.
    first = std::max(first, last - kMaxLoopsPerFrame);
    for (long long k = first; k <= last; ++k) {
        double base = static_cast<double>(k) * length;
        for (const AnimationEvent& e : clip.events) {
            // In a 2-second clip, a step from 1.9 to 2.3 checks loops 0 and 1. An event at 0.1
            // falls at 0.1, which is too early, and at 2.1, which fires.
            double at = base + e.time;
            if (at > from && at <= to) Dispatch(e.operation);
            if (entries != mark || !IsActiveAndEnabled()) return;
        }
    }
}

void Animator::Dispatch(const std::string& operation) {
    bool taken = false;
    // Those on the object now (an operation may add more); nothing leaves the list before the
    // frame's end.
    const auto& components = Object().Components();
    for (size_t i = 0, n = components.size(); i < n && i < components.size(); ++i) {
        Component* c = components[i].get();
        // An operation called earlier in this loop may have destroyed a later component. Every
        // live one that has the operation is called, not just the first.
        if (c->IsDestroyed() || !c->HasOperation(operation)) continue;
        taken = true;
        c->CallOperation(operation);
    }
    if (taken || std::find(reportedOperations.begin(), reportedOperations.end(), operation) !=
                     reportedOperations.end())
        return;
    // Remembered until the next Compile, so a looping clip does not repeat the warning each time
    // round.
    reportedOperations.push_back(operation);
    Log::Warning("Animator on \"" + Object().name + "\": no component takes the animation event \"" +
                 operation + "\"");
}

// ---- properties ------------------------------------------------------------------------------

void Animator::Rebind() {
    // The work waits for the next Enter or Sample. Whatever values the properties have at that
    // point become their new rest values.
    bound = false;
}

// Links the curves to their properties and records the current values as rest values, so it has to
// run before the animator writes anything.
void Animator::Bind() {
    bindings.clear();
    bindingKeys.clear();
    clipCurveBinding.assign(ctrl->clips.size(), {});
    for (size_t ci = 0; ci < ctrl->clips.size(); ++ci) {
        const AnimationClip* clip = ctrl->clips[ci].get();
        const std::vector<int>& used = plan->stateClip;
        // A clip that no state plays gets no bindings: its curves are marked -1, and they neither
        // cause warnings nor put a property under this animator's control.
        if (!clip || std::find(used.begin(), used.end(), static_cast<int>(ci)) == used.end()) {
            if (clip) clipCurveBinding[ci].assign(clip->curves.size(), -1);
            continue;
        }
        for (const CurveBinding& curve : clip->curves)
            clipCurveBinding[ci].push_back(BindingFor(*clip, curve));
    }
    bindingKeys.clear();
    size_t most = 0;
    for (const std::vector<int>& map : clipCurveBinding) most = std::max(most, map.size());
    drives.clear();
    // Room for the clip with the most curves, so MarkAnimated does not allocate while the game
    // plays.
    drives.reserve(most);
    // Neither a clip index nor the -1 of a state without a clip, so the next Sample is sure to
    // call MarkAnimated.
    markedClip = -2;
    restDone = false;
    bound = true;
}

// Curves of different clips that name the same property share one binding, and with it one rest
// value. A failure is stored as -1 under its key, so the same fault in several clips is warned
// about once per Bind.
int Animator::BindingFor(const AnimationClip& clip, const CurveBinding& curve) {
    // The separator keeps the parts apart, so path "a" with component "b" cannot match path "ab"
    // with none.
    std::string key = curve.path + '\x1f' + curve.component + '\x1f' + curve.property;
    for (const auto& [k, index] : bindingKeys)
        if (k == key) {
            // A binding stays discrete only while all its curves step; one linear curve is enough
            // to let it blend. The active flag is left out, as it has no in-between value.
            if (index >= 0 && !curve.curve.IsDiscrete() && bindings[index].target != Target::Active)
                bindings[index].discrete = false;
            return index;
        }
    auto fail = [&](const char* why) {
        Log::Warning("Animator on \"" + Object().name + "\": clip \"" + clip.name + "\" animates " +
                     (curve.path.empty() ? std::string("the object itself") : "\"" + curve.path + "\"") +
                     " " + (curve.component.empty() ? std::string() : curve.component + ".") +
                     curve.property + ", " + why);
        bindingKeys.emplace_back(key, -1);
        return -1;
    };
    SceneObject* target = &Object();
    if (!curve.path.empty()) {
        Transform* t = GetTransform().Find(curve.path.c_str());
        if (!t) return fail("which is not a child of it");
        target = &t->Object();
    }
    Binding b;
    b.object = target;
    b.holder = target->Handle();
    uint8_t objectProperty = 0;
    if (curve.component.empty() && ParseObjectProperty(curve.property, objectProperty)) {
        b.target = static_cast<Target>(objectProperty);
    } else {
        // The first component that offers the property wins, unless the curve names a component
        // type.
        for (Component* c : target->GetComponents<Component>()) {
            if (!curve.component.empty() && curve.component != c->TypeName()) continue;
            if (float* p = c->AnimatableFloat(curve.property)) {
                b.target = Target::Float;
                // The float belongs to the component, which may be destroyed while its object
                // lives on, so liveness must follow the component.
                b.holder = c->Handle();
                b.value = p;
                break;
            }
        }
        if (!b.value) return fail("which no component there offers");
    }
    b.discrete = b.target == Target::Active || curve.curve.IsDiscrete();
    b.rest = Read(b, *target);
    b.goal = b.from = b.rest;
    bindings.push_back(b);
    int index = static_cast<int>(bindings.size()) - 1;
    bindingKeys.emplace_back(std::move(key), index);
    return index;
}

// Prepares for sampling another clip. Bindings the clip does not drive get their rest value as
// goal, which is how they return once the clip that moved them ends. Each drive starts with a
// fresh search segment.
void Animator::MarkAnimated(int clipIndex) {
    for (Binding& b : bindings) {
        b.goal = b.rest;
        b.animated = false;
    }
    drives.clear();
    if (clipIndex >= 0) {
        const std::vector<int>& map = clipCurveBinding[clipIndex];
        for (size_t i = 0; i < map.size(); ++i) {
            if (map[i] < 0) continue;
            // Sorted by binding as they come; a binding's curves keep their order, the last one counts.
            const Binding& b = bindings[map[i]];
            Drive d{static_cast<int>(i), map[i], 0, true, b.holder, b.target == Target::Float ? b.value : nullptr};
            auto at = drives.end();
            while (at != drives.begin() && (at - 1)->binding > d.binding) --at;
            // When two curves of one clip share a binding, the earlier one stops writing. Bindings
            // 3, 5, 3 end up as 3 (silent), 3, 5.
            if (at != drives.begin() && (at - 1)->binding == d.binding) (at - 1)->writes = false;
            drives.insert(at, d);
            bindings[d.binding].animated = true;
        }
    }
    markedClip = clipIndex;
}

void Animator::Sample() {
    if (!bound) Bind();
    const AnimationClip* clip = ClipOf(state);
    const int clipIndex = clip ? plan->stateClip[state] : -1;
    if (clipIndex != markedClip) MarkAnimated(clipIndex);
    const CurveBinding* curves = nullptr;
    float at = 0;
    if (clip) {
        double length = clip->length;
        // A looping clip wraps: 5 seconds in a 2-second clip samples at 1. A one-shot clip is held
        // at its last moment.
        double t =
            clip->loop && length > 0 ? std::fmod(time, length) : std::clamp(time, 0.0, std::max(0.0, length));
        at = static_cast<float>(t);
        curves = clip->curves.data();
    }
    // The short way, taken once a full pass has run at full weight and the properties outside the
    // clip are back at rest.
    if (restDone) {
        // Only the clip's own properties move now, in the order of the full pass below. A binding's goal
        // is not kept here: the pass below works out every goal it reads again first.
        for (Drive& d : drives) {
            if (!d.writes) continue;
            const float v = curves[d.curve].curve.Evaluate(at, d.segment);
            if (d.value) {
                if (HandleTable::IsAlive(d.holder) && *d.value != v) *d.value = v;
                continue;
            }
            const Binding& b = bindings[d.binding];
            if (SceneObject* o = Live(b)) Write(b, *o, v);
        }
        return;
    }
    if (clip) {
        Binding* targets = bindings.data();
        for (Drive& d : drives)
            if (d.writes) targets[d.binding].goal = curves[d.curve].curve.Evaluate(at, d.segment);
    }
    float w = 1;
    if (fading) {
        // The new state's share of the blend. With 0.05 of 0.2 seconds gone it is 0.25, so a value
        // going from 10 to 20 is written as 12.5. Discrete bindings take their goal at once.
        w = fadeDuration > 0 ? std::min(1.0f, fadeElapsed / fadeDuration) : 1.0f;
        if (w >= 1) fading = false;
    }
    for (Binding& b : bindings) {
        // A property back at rest stays untouched until the next state entry: cheaper, and leaves it to
        // whoever else wants to set it meanwhile.
        if (b.settled && !b.animated) continue;
        if (SceneObject* o = Live(b))
            Write(b, *o, w < 1 && !b.discrete ? b.from + (b.goal - b.from) * w : b.goal);
        // Settled only once the rest value has been written at full weight; during a fade the
        // property still has to be moved each frame.
        b.settled = !b.animated && w >= 1;
    }
    restDone = w >= 1;
}

SceneObject* Animator::Live(const Binding& b) const {
    // One liveness check per binding: a component's float lives as long as the component.
    return HandleTable::IsAlive(b.holder) ? b.object : nullptr;
}

// The distance from the group's first target is the axis: RotationY minus RotationX is 1. Callers
// must have checked the binding with Live, since the float case follows a raw pointer.
float Animator::Read(const Binding& b, SceneObject& o) const {
    const Transform& tr = o.GetTransform();
    switch (b.target) {
        case Target::PositionX:
        case Target::PositionY:
        case Target::PositionZ:
            return Component3(tr.LocalPosition(),
                              static_cast<int>(b.target) - static_cast<int>(Target::PositionX));
        case Target::RotationX:
        case Target::RotationY:
        case Target::RotationZ:
            return Component3(tr.LocalEulerAngles(),
                              static_cast<int>(b.target) - static_cast<int>(Target::RotationX));
        case Target::ScaleX:
        case Target::ScaleY:
        case Target::ScaleZ:
            return Component3(tr.LocalScale(), static_cast<int>(b.target) - static_cast<int>(Target::ScaleX));
        case Target::Active:
            return o.ActiveSelf() ? 1.0f : 0.0f;
        case Target::Float:
            return *b.value;
    }
    return b.goal;
}

void Animator::Write(const Binding& b, SceneObject& o, float v) {
    if (b.target == Target::Float) {  // most of them: a figure's bone angles and lengths
        if (*b.value != v) *b.value = v;
        return;
    }
    if (Read(b, o) == v) return;  // unchanged values leave the transform's caches alone
    Transform& tr = o.GetTransform();
    switch (b.target) {
        case Target::PositionX:
        case Target::PositionY:
        case Target::PositionZ:
            // The position targets come first in the enum, so the value itself is the axis.
            tr.SetLocalPosition(WithComponent(tr.LocalPosition(), static_cast<int>(b.target), v));
            break;
        case Target::RotationX:
        case Target::RotationY:
        case Target::RotationZ:
            // One axis is replaced and the other two are read back from the transform, so the x, y
            // and z curves of an object can be written one after another.
            tr.SetLocalEulerAngles(WithComponent(
                tr.LocalEulerAngles(), static_cast<int>(b.target) - static_cast<int>(Target::RotationX), v));
            break;
        case Target::ScaleX:
        case Target::ScaleY:
        case Target::ScaleZ:
            tr.SetLocalScale(WithComponent(tr.LocalScale(),
                                           static_cast<int>(b.target) - static_cast<int>(Target::ScaleX), v));
            break;
        case Target::Active:
            o.SetActive(v > 0.5f);
            break;
        case Target::Float:  // written above
            break;
    }
}

}  // namespace engine
