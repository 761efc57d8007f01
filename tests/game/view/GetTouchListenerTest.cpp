/*
 * Taps boxes in the physics world and reads from the journal which receivers heard it. Most tests
 * queue a pointer press at a world point turned into screen pixels, so it passes through input,
 * the camera and the GetTouchListener on it; two call Dispatch with the world point directly. Each
 * test runs a step between placing its boxes and tapping them. The order in which overlapping
 * receivers hear a tap is left open, so the checks use sorted names, counts or a single receiver.
 */
#include "game/view/GetTouchListener.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/physics/PhysicsFixture.h"
#include "engine/render/ArtBook.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiBuilder.h"
#include "game/level/GameManager.h"

using namespace engine;
using game::GetTouchListener;

namespace {

/// Notes each tap it hears; may act while it hears it.
class TapReceiver : public Component, public game::IGetTouchEvent {
    FORTRESS_COMPONENT(TapReceiver)
  public:
    std::vector<std::string>* journal = nullptr;
    std::function<void()> onTap;
    void TouchEvent() override {
        // The name is noted before the callback runs, so the journal holds this tap whatever the
        // callback then does to other objects.
        if (journal) journal->push_back(Object().name);
        if (onTap) onTap();
    }
};

class GetTouchListenerTest : public testutil::PhysicsTest {
  protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        SceneObject& cam = scene().CreateObject("Main Camera");
        cam.tag = "MainCamera";
        cam.GetTransform().SetLocalPosition({0, 0, -10});
        camera = &cam.AddComponent<Camera>();
        camera->orthographicSize = 3.6f;  // 100 pixels per unit at 720 high
        cam.AddComponent<GetTouchListener>();
    }
    // The receiver goes on the same object as the box's collider, since the listener looks for it
    // there only.
    TapReceiver& Receiver(const std::string& name, Vec2 at, Vec2 size = {1, 1}) {
        auto& box = Box(name, at, size);
        auto& r = box.Object().AddComponent<TapReceiver>();
        r.journal = &journal;
        return r;
    }
    /// A press at a world point, through the screen like a finger.
    void PressAt(Vec2 world) {
        // The camera's own projection gives the pixel, so the listener has to turn it back into
        // the same world point.
        Vec3 s = camera->WorldToScreenPoint({world.x, world.y, 0});
        Input::QueuePointerButton(0, true, {s.x, s.y});
    }
    void ReleaseAt(Vec2 world) {
        Vec3 s = camera->WorldToScreenPoint({world.x, world.y, 0});
        Input::QueuePointerButton(0, false, {s.x, s.y});
    }
    Camera* camera = nullptr;
};

using Heard = std::vector<std::string>;

}  // namespace

TEST_F(GetTouchListenerTest, EveryOverlappingReceiverHearsTheTapOnce) {
    Receiver("spawn point", {1, 1}, {2, 2});
    Receiver("wall slot", {1.5f, 1.2f}, {1, 1});
    Receiver("elsewhere", {-3, 0});
    // Two colliders on one object: its receiver still hears one tap.
    TapReceiver& twice = Receiver("two colliders", {1.4f, 1.1f}, {0.5f, 0.5f});
    // The circle is centred on the same object as the box, so the tap hits both colliders and a
    // listener that called once per collider would note the name twice.
    twice.Object().AddComponent<CircleCollider2D>().SetRadius(0.5f);
    Steps(1);

    PressAt({1.4f, 1.1f});
    Steps(1);
    Heard heard = journal;
    // Sorting keeps the test free of the order in which the physics query returns the colliders.
    std::sort(heard.begin(), heard.end());
    EXPECT_EQ(heard, (Heard{"spawn point", "two colliders", "wall slot"}));
}

TEST_F(GetTouchListenerTest, OnlyAReceiverOnTheTappedCollidersOwnObjectIsCalled) {
    auto& plain = Box("plain collider", {0, 0}, {1, 1});  // no receiver: skipped
    // This receiver has no collider of its own: finding it would mean searching down from the
    // tapped collider, just as the parent below would mean searching up.
    auto& child = plain.Object().CreateChild("child receiver");
    child.AddComponent<TapReceiver>().journal = &journal;
    auto& parent = scene().CreateObject("parent receiver");
    parent.AddComponent<TapReceiver>().journal = &journal;
    auto& under = parent.CreateChild("collider under a receiver");
    under.AddComponent<BoxCollider2D>().SetSize({1, 1});
    auto& hidden = Receiver("ignore raycast", {0, 0});
    // This one has both a collider under the tap and a receiver, so the layer alone keeps it
    // silent.
    hidden.Object().layer = Layers::IgnoreRaycast;
    // Placed at 0.2 and 0.5 wide, it spans -0.05 to 0.45 and so still covers the tap at 0.
    Receiver("receiver", {0.2f, 0}, {0.5f, 0.5f});
    Steps(1);

    PressAt({0, 0});
    Steps(1);
    EXPECT_EQ(journal, (Heard{"receiver"}));
}

TEST_F(GetTouchListenerTest, ATapIsThePressNotTheHoldOrTheRelease) {
    Receiver("spot", {0, 0});
    Steps(1);
    PressAt({0, 0});
    // The button stays down for three steps, and only the first of them may count.
    Steps(3);
    ReleaseAt({0, 0});
    Steps(1);
    EXPECT_EQ(journal.size(), 1u);

    // Press and release arrive before one step, so the button is already up when the frame's input
    // has been taken in. The tap must count all the same.
    PressAt({0, 0});
    ReleaseAt({0, 0});  // in the same frame
    Steps(1);
    EXPECT_EQ(journal.size(), 2u);
    PressAt({5, 5});  // nothing there
    Steps(1);
    EXPECT_EQ(journal.size(), 2u);
}

// The listener passes taps on in the menu, in a pause and after a win alike. A receiver that
// should act only during play has to check the state itself.
TEST_F(GetTouchListenerTest, ReceiversFilterTheGameStateThemselves) {
    auto& level = scene().CreateObject("GameManager").AddComponent<game::GameManager>();
    Receiver("spot", {0, 0});
    Steps(1);
    for (game::GameState state : {game::GameState::Menu, game::GameState::Pause, game::GameState::Success}) {
        level.State = state;
        PressAt({0, 0});
        // The release makes the next round's press a new one rather than a continued hold.
        ReleaseAt({0, 0});
        Steps(1);
    }
    EXPECT_EQ(journal.size(), 3u);
}

TEST_F(GetTouchListenerTest, AReceiverThatQueriesDoesNotSpoilTheOthersTap) {
    // The first to hear it runs queries of its own, which reuse the engine's result buffer.
    auto& a = Receiver("a", {0, 0});
    Receiver("b", {0, 0});
    Receiver("c", {0, 0});
    a.onTap = [] {
        // Both queries look far from the tap, so their results differ from the tap's. If Dispatch
        // walked the shared buffer while calling receivers, b or c could be lost.
        Physics2D::OverlapPointAll({9, 9});
        Physics2D::CircleCastAll({-9, -9}, 1, {1, 0});
    };
    Steps(1);
    auto* listener = camera->GetComponent<GetTouchListener>();
    // Dispatch returns how many receivers it called.
    EXPECT_EQ(listener->Dispatch({0, 0}), 3);
    EXPECT_EQ(journal.size(), 3u);
}

TEST_F(GetTouchListenerTest, AReceiverSwitchedOffByAnEarlierOneOfTheSameTapIsSkipped) {
    // Like spawn points under one finger: whichever hears the tap first switches the others off
    // (hides, disables or destroys them), so exactly one of them acts on it.
    struct Case {
        const char* how;
        std::function<void(TapReceiver&)> switchOff;
    };
    const Case cases[] = {
        {"hidden", [](TapReceiver& r) { r.Object().SetActive(false); }},
        {"disabled", [](TapReceiver& r) { r.SetEnabled(false); }},
        {"destroyed", [](TapReceiver& r) { Destroy(r.Object()); }},
    };
    auto* listener = camera->GetComponent<GetTouchListener>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        std::vector<TapReceiver*> points = {&Receiver("p1", {0, 0}), &Receiver("p2", {0, 0}),
                                            &Receiver("p3", {0, 0})};
        // Any of the three may be first, so each gets the callback that switches off the others.
        // The colliders were found before the first call, so Dispatch has to check each receiver
        // again just before calling it.
        for (TapReceiver* p : points)
            p->onTap = [p, points, &c] {
                for (TapReceiver* other : points)
                    if (other != p && other->IsActiveAndEnabled()) c.switchOff(*other);
            };
        Steps(1);
        // The cases share one journal, so the names from the case before are dropped.
        journal.clear();
        EXPECT_EQ(listener->Dispatch({0, 0}), 1);
        EXPECT_EQ(journal.size(), 1u);
        // The next case puts its receivers at the same point, and these would hear its tap too if
        // they stayed.
        for (TapReceiver* p : points) Destroy(p->Object());
        Steps(1);
    }
}

TEST_F(GetTouchListenerTest, APressOnAUiButtonStaysWithTheUi) {
    // The UI takes presses only through this system, which the other tests do without.
    engine.AddSystem<EventSystem>();
    Receiver("spot under the button", {0, 0}, {3, 3});
    Canvas& canvas = UiBuilder::CreateCanvas(scene(), "Canvas");
    UiBuilder::CreateButton(canvas.Object(), "Button", UiAnchor::Center, {0, 0}, {100, 100},
                            &ArtBook::White(), Rgba{1, 1, 1, 1}, "", 0);
    Steps(1);
    PressAt({0, 0});  // the screen's centre: the button
    Steps(1);
    ReleaseAt({0, 0});
    Steps(1);
    EXPECT_TRUE(journal.empty());
    // At 100 pixels per unit this is 120 pixels from the centre, past the button's half-width of
    // 50, while the spot reaches 1.5 units.
    PressAt({1.2f, 0});  // beside the button, still on the spot
    Steps(1);
    EXPECT_EQ(journal, (Heard{"spot under the button"}));
}
