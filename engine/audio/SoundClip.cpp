/*
 * Pairs a name with the clip an AudioLibrary holds under it, so that a handle can be stored as
 * text and resolved again.
 */
#include "engine/audio/SoundClip.h"

#include "engine/audio/AudioLibrary.h"
#include "engine/core/Log.h"
#include "engine/scene/Fields.h"

namespace engine {

SoundClip::SoundClip(std::shared_ptr<const AudioClip> clip_) : clip(std::move(clip_)) {
    if (clip) name = clip->Name();
}

SoundClip SoundClip::Named(std::string_view name) {
    return Named(name, AudioLibrary::Main());
}

SoundClip SoundClip::Named(std::string_view name, const AudioLibrary& library) {
    SoundClip result;
    result.name = std::string(name);
    if (name.empty()) return result;
    result.clip = library.Find(name);
    if (!result.clip) Log::Warning("SoundClip: no clip named '" + result.name + "'");
    return result;
}

void SoundClip::VisitFields(FieldVisitor& v) {
    std::string written = name;
    v.Field("name", written);
    // Only a changed name triggers a lookup, so a visitor that merely reads leaves the handle's
    // clip alone, even one the main library lacks.
    if (written != name) *this = Named(written);
}

}  // namespace engine
