/*
 * Fills a clip through chained calls and checks it afterwards. Curve and Event take whatever they
 * are given and return the clip itself, so a fault surfaces only when Problems is called.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <utility>

namespace engine {

AnimationClip::AnimationClip(std::string clipName, float clipLength, bool looping)
    : name(std::move(clipName)), length(clipLength), loop(looping) {}

AnimationClip& AnimationClip::Curve(std::string path, std::string property, AnimationCurve curve,
                                    std::string component) {
    curves.push_back({std::move(path), std::move(property), std::move(curve), std::move(component)});
    return *this;
}

AnimationClip& AnimationClip::Event(float time, std::string operation) {
    // The search needs `events` sorted already, which holds while they are added through here.
    // Adding 0.5 to times 0.2, 0.5 and 0.9 puts it third.
    auto at = std::upper_bound(events.begin(), events.end(), time,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    events.insert(at, AnimationEvent{time, std::move(operation)});
    return *this;
}

std::vector<std::string> AnimationClip::Problems() const {
    std::vector<std::string> out;
    // Written as a negation so that a NaN length is reported too.
    if (!(length > 0)) out.push_back("clip \"" + name + "\" has a length that is not positive");
    for (const AnimationEvent& e : events)
        if (e.time < 0 || e.time > length)
            out.push_back("clip \"" + name + "\" has the event \"" + e.operation + "\" outside its length");
    for (const CurveBinding& c : curves)
        if (c.curve.Keys().empty())
            out.push_back("clip \"" + name + "\" has an empty curve for \"" + c.path + "\" " + c.property);
    return out;
}

}  // namespace engine
