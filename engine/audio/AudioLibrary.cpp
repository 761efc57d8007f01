/*
 * Stores shared, immutable clips in a map ordered by name, so a clip already handed out stays
 * valid after its entry is replaced or cleared.
 */
#include "engine/audio/AudioLibrary.h"

namespace engine {

AudioLibrary& AudioLibrary::Main() {
    static AudioLibrary library;
    return library;
}

std::shared_ptr<const AudioClip> AudioLibrary::Add(AudioClip clip) {
    auto shared = std::make_shared<const AudioClip>(std::move(clip));
    // The name is read from the new object because `clip` has just been moved from.
    clips[shared->Name()] = shared;
    return shared;
}

std::shared_ptr<const AudioClip> AudioLibrary::Find(std::string_view name) const {
    auto found = clips.find(name);
    return found == clips.end() ? nullptr : found->second;
}

std::vector<std::string> AudioLibrary::Names() const {
    std::vector<std::string> names;
    names.reserve(clips.size());
    for (const auto& [name, clip] : clips) names.push_back(name);
    return names;
}

}  // namespace engine
