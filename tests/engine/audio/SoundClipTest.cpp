/*
 * Checks how a SoundClip ties a name to a clip in a library, and how it survives a field copy that
 * carries only the name.
 */
#include "engine/audio/SoundClip.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioLibrary.h"
#include "engine/core/Log.h"
#include "engine/scene/FieldCopy.h"

using engine::AudioClip;
using engine::AudioLibrary;
using engine::SoundClip;

TEST(SoundClip, ResolvesNamesAndKeepsAnUnknownNameWithoutAClip) {
    AudioLibrary library;
    auto coin = library.Add(AudioClip("Coin", 1, std::vector<float>(10, 0.1f)));
    engine::LogCapture log;

    SoundClip found = SoundClip::Named("Coin", library);
    EXPECT_TRUE(found);
    EXPECT_EQ(found.Clip(), coin);
    EXPECT_EQ(found, SoundClip(coin));

    // One letter off is no match. The unresolved name is kept beside the missing clip, so the
    // reference is not lost.
    SoundClip missing = SoundClip::Named("Coins", library);
    EXPECT_FALSE(missing);
    EXPECT_EQ(missing.Name(), "Coins");
    EXPECT_TRUE(log.Contains("Coins", engine::LogLevel::Warning));

    log.Clear();
    SoundClip none = SoundClip::Named("", library);
    EXPECT_FALSE(none);
    EXPECT_TRUE(log.Lines().empty()) << "an empty name is a deliberate 'no clip'";
    EXPECT_FALSE(SoundClip());
}

TEST(SoundClip, CopiesThroughTheFieldListByNameFromTheMainLibrary) {
    auto twang = AudioLibrary::Main().Add(AudioClip("TestTwang", 1, std::vector<float>(10, 0.1f)));
    SoundClip original = SoundClip::Named("TestTwang");
    SoundClip copy;
    // The callback maps object references to themselves. The clip is found again by name in the
    // main library, which is why it was added there first.
    engine::FieldSnapshot::Of(original).ApplyTo(copy, [](engine::RefTarget t) { return t; });
    EXPECT_EQ(copy.Clip(), twang);

    engine::LogCapture log;
    // This clip exists only behind its pointer, so the copied name finds nothing: the copy keeps
    // the name, has no clip and logs a warning.
    SoundClip outside(std::make_shared<const AudioClip>("NotInLibrary", 1, std::vector<float>(10, 0.1f)));
    SoundClip lost;
    engine::FieldSnapshot::Of(outside).ApplyTo(lost, [](engine::RefTarget t) { return t; });
    EXPECT_FALSE(lost);
    EXPECT_EQ(lost.Name(), "NotInLibrary");
    EXPECT_TRUE(log.Contains("NotInLibrary", engine::LogLevel::Warning));
}
