/*
 * Builds curves from keyframes and finds the segment a time falls in. The list constructor and
 * both factories go through AddKey, whose sorted order Search relies on; Between then works out
 * the value inside the segment.
 */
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
    // A throwaway cursor, for callers that keep none.
    int segment = 0;
    return Search(time, segment);
}

float AnimationCurve::Search(float time, int& segment) const {
    if (keys.empty()) return 0;
    if (time <= keys.front().time) return keys.front().value;
    // The early returns leave `segment` as it was. Past them a key lies on each side of `time`, so
    // `segment + 1` below is a valid index.
    if (time >= keys.back().time) return keys.back().value;
    // The segment starts at the last key at or before `time` (the one before the first key after it).
    const int last = static_cast<int>(keys.size()) - 1;
    auto starts = [&](int s) {
        return s >= 0 && s < last && keys[s].time <= time && time < keys[s + 1].time;
    };
    // Forward play has usually crossed just one key, so the next segment is tried first. With keys
    // at 0, 1 and 2 and a cursor of 0, time 1.5 is found at once; going back to 0.5 takes the
    // binary search.
    if (!starts(++segment)) {
        auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                     [](float t, const Keyframe& k) { return t < k.time; });
        segment = static_cast<int>(next - keys.begin()) - 1;
    }
    return Between(keys[segment], keys[segment + 1], time);
}

bool AnimationCurve::IsDiscrete() const {
    for (const Keyframe& k : keys)
        if (k.interpolation != KeyInterpolation::Step) return false;
    // An empty curve does not count as discrete.
    return !keys.empty();
}

}  // namespace engine
