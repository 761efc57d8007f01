#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace engine {

class AudioLibrary;
class FieldVisitor;

/// The game's handle of a clip: a small value that names an AudioClip and shares it. An empty handle is
/// a "missing clip", which plays nothing. A name that is not in the library keeps its name (so that the
/// scene data still says what was meant) but no clip.
class SoundClip {
  public:
    SoundClip() = default;
    explicit SoundClip(std::shared_ptr<const AudioClip> clip);
    /// The clip of that name in the main library; a name it does not know gives a warning and a handle
    /// with no clip.
    static SoundClip Named(std::string_view name);
    static SoundClip Named(std::string_view name, const AudioLibrary& library);

    const std::string& Name() const { return name; }
    const std::shared_ptr<const AudioClip>& Clip() const { return clip; }
    explicit operator bool() const { return clip != nullptr; }

    /// One field, "name". Copies and data files carry the name and the clip is looked up again in the
    /// main library, so a clip that is not in it does not survive a copy (a warning says which).
    void VisitFields(FieldVisitor& v);
    bool operator==(const SoundClip& other) const { return clip == other.clip && name == other.name; }

  private:
    std::string name;
    std::shared_ptr<const AudioClip> clip;
};

}  // namespace engine
