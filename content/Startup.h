#pragma once
#include <functional>
#include <vector>

namespace content {

/// The work the game does once before its first menu: drawing every picture into the atlas and
/// synthesising every sound. Each step is separate and callable on its own (the splash runs them one
/// a frame behind its bar; tools and tests run them all at once) and does its work only the first
/// time it is called, so running them twice costs nothing.
class Startup {
  public:
    static std::vector<std::function<void()>> Steps();
    /// Every step, at once.
    static void RunAll();
    /// The sound step alone: every clip synthesised into the main library, once per run. Runs that
    /// skip the splash (a scene named on the command line, `sim`) call it before their first scene.
    static void SynthesiseSounds();
};

}  // namespace content
