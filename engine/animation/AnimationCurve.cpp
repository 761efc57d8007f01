#include "engine/animation/AnimationCurve.h"

#include <algorithm>

namespace engine {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> list) {
    for (const Keyframe& k : list) AddKey(k.time, k.value, k.interpolation);
}

AnimationCurve AnimationCurve::Linear(std::initializer_list<Keyframe> list) {
    AnimationCurve c;
    for (const Keyframe& k : list) c.AddKey(k.time, k.value, KeyInterpolation::Linear);
    return c;
}

AnimationCurve AnimationCurve::Step(std::initializer_list<Keyframe> list) {
    AnimationCurve c;
    for (const Keyframe& k : list) c.AddKey(k.time, k.value, KeyInterpolation::Step);
    return c;
}

void AnimationCurve::AddKey(float time, float value, KeyInterpolation interpolation) {
    auto at = std::upper_bound(keys.begin(), keys.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    keys.insert(at, Keyframe{time, value, interpolation});
}

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // First key after `time`; the one before it starts the segment.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    if (a.interpolation == KeyInterpolation::Step) return a.value;
    float span = b.time - a.time;
    if (span <= 0) return b.value;
    return a.value + (b.value - a.value) * ((time - a.time) / span);
}

bool AnimationCurve::IsDiscrete() const {
    for (const Keyframe& k : keys)
        if (k.interpolation != KeyInterpolation::Step) return false;
    return !keys.empty();
}

}  // namespace engine
