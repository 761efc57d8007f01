#pragma once
#include <vector>

namespace engine {

/// A stereo feedback echo that bounces between the channels, for a little room around music.
class Echo {
  public:
    /// `feedback` below 1 is how much of each repeat comes back; `wet` how loud the repeats are.
    Echo(float delaySeconds, float feedback, float wet);

    /// On a stereo loop: runs round the loop until the repeats have settled, so that echoes of the end
    /// sound at the start and the loop stays seamless.
    void ApplyToLoop(std::vector<float>& stereo) const;
    /// On a stereo clip that plays once; the repeats fade out within it.
    void Apply(std::vector<float>& stereo) const;

  private:
    void Run(const std::vector<float>& dry, std::vector<float>& out, int passes) const;
    int delayFrames;
    float feedback, wet;
};

}  // namespace engine
