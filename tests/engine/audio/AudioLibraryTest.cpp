/*
 * Checks that the library maps one name to one shared clip, and that replacing an entry does not
 * take the old clip from its holders.
 */
#include "engine/audio/AudioLibrary.h"

#include <gtest/gtest.h>

using engine::AudioClip;
using engine::AudioLibrary;

TEST(AudioLibrary, FindsByNameAndReplacingKeepsTheOldClipAliveForItsHolders) {
    AudioLibrary library;
    auto first = library.Add(AudioClip("Coin", 1, std::vector<float>(10, 0.1f)));
    EXPECT_EQ(library.Find("Coin"), first);
    EXPECT_EQ(library.Find("Missing"), nullptr);

    auto second = library.Add(AudioClip("Coin", 1, std::vector<float>(20, 0.2f)));
    EXPECT_EQ(library.Find("Coin"), second);
    EXPECT_EQ(first->Frames(), 10) << "a voice holding the old clip still has its samples";
    EXPECT_EQ(library.Size(), 1u);

    library.Add(AudioClip("Arrow", 1, std::vector<float>(5, 0.0f)));
    // Arrow was added last yet comes first: names are returned sorted, not in order of insertion.
    EXPECT_EQ(library.Names(), (std::vector<std::string>{"Arrow", "Coin"}));
}
