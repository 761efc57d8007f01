/*
 * Feeds key and pointer events into Input and checks what each frame reports. Events are queued,
 * either by an InputScript or directly, and take effect at the next BeginFrame. GetKeyDown and
 * GetKeyUp answer for changes in that frame, GetKey for whether the key is held in it.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/input/InputScript.h"

using engine::Input;
using engine::InputScript;
using engine::KeyCode;

namespace {

// Input keeps its state in static storage, so keys and queued events would carry over between
// tests without a reset on both sides.
struct InputTest : testing::Test {
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
};

}  // namespace

TEST_F(InputTest, AScriptedChordIsHeldWithItsModifierForTheFrameItIsTyped) {
    InputScript script;
    std::string error;
    ASSERT_TRUE(script.Parse("2 key Ctrl+R", error)) << error;
    // The argument matches the 2 that opens the script line; the chord becomes visible only with
    // the BeginFrame that follows.
    script.Feed(2);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::R));
    EXPECT_TRUE(Input::GetKey(KeyCode::R));
    EXPECT_TRUE(Input::GetKey(KeyCode::LeftControl)) << "Ctrl is down while R goes down";
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::R));

    // Nothing more is fed in, yet the chord ends by itself: a typed key is held for one frame, and
    // its release and the modifier's show in the next.
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::R));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::LeftControl));
    EXPECT_FALSE(Input::GetKey(KeyCode::R));
    EXPECT_FALSE(Input::GetKey(KeyCode::LeftControl));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::R)) << "one press, seen once";

    Input::BeginFrame();
    EXPECT_FALSE(Input::GetKeyUp(KeyCode::R));
}

TEST_F(InputTest, KeysOutlastingAFrameAndPointerTapsAreUnchanged) {
    // A key held over frames goes down, stays, goes up when let go.
    Input::QueueKey(KeyCode::Space, true);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
    Input::QueueKey(KeyCode::Space, false);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));

    // Two quick presses in one frame: the second waits for the frame after the first's release.
    for (bool down : {true, false, true, false}) Input::QueueKey(KeyCode::P, down);
    int presses = 0;
    // Press, release, press and release need up to four frames when each gets its own, so five are
    // enough. Two presses merged into one frame would be counted once and fail the check for 2.
    for (int frame = 0; frame < 5; ++frame) {
        Input::BeginFrame();
        presses += Input::GetKeyDown(KeyCode::P);
    }
    EXPECT_EQ(presses, 2);
    EXPECT_FALSE(Input::GetKey(KeyCode::P));

    // A tap is down and up in its frame.
    Input::QueuePointerButton(0, true, {10, 10});
    // Both events wait for the same BeginFrame. A key's release would be put off to the next
    // frame, but the pointer reports both edges at once and does not count as held.
    Input::QueuePointerButton(0, false, {10, 10});
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
}
