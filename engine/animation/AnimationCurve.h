#pragma once
#include <initializer_list>
#include <vector>

namespace engine {

/// How a key leads to the next one: a straight line, or a hold until the next key's time.
enum class KeyInterpolation { Linear, Step };

struct Keyframe {
    float time = 0;
    float value = 0;
    KeyInterpolation interpolation = KeyInterpolation::Linear;  // from this key to the next
};

/// A float over time: sorted keys, linear or stepped between them, held flat before the first
/// and after the last key. An empty curve reads 0.
class AnimationCurve {
  public:
    AnimationCurve() = default;
    AnimationCurve(std::initializer_list<Keyframe> keys);

    /// Keys joined by straight lines: {{time, value}, ...}.
    static AnimationCurve Linear(std::initializer_list<Keyframe> keys);
    /// Keys that each hold their value until the next one (flags, sprite swaps).
    static AnimationCurve Step(std::initializer_list<Keyframe> keys);
    static AnimationCurve Constant(float value) { return AnimationCurve({{0, value}}); }

    /// Inserts a key, keeping the keys sorted by time (a key at an existing time goes after it).
    void AddKey(float time, float value, KeyInterpolation interpolation = KeyInterpolation::Linear);
    float Evaluate(float time) const;
    /// The same value, starting the search at `segment` (the key that began the segment last found)
    /// and leaving the one found there: a curve played forwards finds its key in one or two tests.
    float Evaluate(float time, int& segment) const {
        if (segment >= 0 && segment + 1 < static_cast<int>(keys.size())) {
            const Keyframe& a = keys[segment];
            const Keyframe& b = keys[segment + 1];
            if (a.time <= time && time < b.time && keys.front().time < time) return Between(a, b, time);
        }
        return Search(time, segment);
    }
    /// True when every key steps, so blending between two values of it makes no sense.
    bool IsDiscrete() const;
    const std::vector<Keyframe>& Keys() const { return keys; }

  private:
    float Search(float time, int& segment) const;
    static float Between(const Keyframe& a, const Keyframe& b, float time) {
        if (a.interpolation == KeyInterpolation::Step) return a.value;
        float span = b.time - a.time;
        if (span <= 0) return b.value;
        return a.value + (b.value - a.value) * ((time - a.time) / span);
    }

    std::vector<Keyframe> keys;
};

}  // namespace engine
