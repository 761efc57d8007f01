#pragma once
#include <vector>

#include "engine/audio/AudioClip.h"

namespace content::sounds {

/// What a clip is for, which decides how it must behave.
enum class SoundKind {
    Hit,      // impacts, clicks, shots: at full strength within 10 ms
    Effect,   // whooshes, hisses, rumbles: may swell in
    Chime,    // pitched rewards and UI tones
    Stinger,  // short music that ends on its key's home note
    Loop,     // music made to loop seamlessly
};

/// One synthesised clip: its name in the audio library and the function that makes it.
struct SoundRecipe {
    const char* name;
    SoundKind kind;
    engine::AudioClip (*make)();
    /// Pitch class (0 = C … 11 = B) that a stinger or jingle resolves to; -1 for everything else.
    int tonic = -1;
};

std::vector<SoundRecipe> CombatRecipes();
std::vector<SoundRecipe> PowerRecipes();
std::vector<SoundRecipe> InterfaceRecipes();
std::vector<SoundRecipe> MusicRecipes();

}  // namespace content::sounds
