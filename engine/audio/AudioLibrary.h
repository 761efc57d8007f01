#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

/// Every clip of the game by name, filled once at start-up by the content's sound recipes. Scene data
/// and tuning files name clips; SoundClip resolves those names here.
class AudioLibrary {
  public:
    /// The library the game uses.
    static AudioLibrary& Main();

    /// Adds or replaces the clip under its own name; voices still playing the old one keep it alive.
    std::shared_ptr<const AudioClip> Add(AudioClip clip);
    /// The clip of that name, or null.
    std::shared_ptr<const AudioClip> Find(std::string_view name) const;
    bool Contains(std::string_view name) const { return Find(name) != nullptr; }
    std::vector<std::string> Names() const;
    size_t Size() const { return clips.size(); }
    void Clear() { clips.clear(); }

  private:
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips;
};

}  // namespace engine
