/*
 * Checks the two kinds of calls an event can hold: persistent ones, stored as a component and an
 * operation name, and run-time listeners, which are plain functions. The tests cover what happens
 * to each when an object is copied, the order they run in, changes made during a call, and targets
 * that cannot be reached.
 */
#include "engine/ui/UiEvent.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

/// Counts the calls of its named operation.
class Counter : public engine::Component {
    FORTRESS_COMPONENT(Counter)
  public:
    int hits = 0;
    void Hit() { ++hits; }
    // Persistent calls find the method through this name, so it must match the text passed to
    // AddPersistentCall.
    void DeclareOperations(engine::Operations& ops) override { ops.Add("Hit", &Counter::Hit); }
};

}  // namespace

class UiEventTest : public testutil::UiTest {};

TEST_F(UiEventTest, PersistentCallsInACopiedTemplateCallTheCopysOwnComponent) {
    // A row template: a counter and a button that calls it by name.
    engine::SceneObject& row = engine.TemplateScene().CreateObject("Row");
    auto& counter = row.AddComponent<Counter>();
    auto& button = row.CreateChild("Button").AddComponent<engine::Button>();
    // The target lies inside the row being copied, so the copy's call has to be pointed at the
    // copy's own counter.
    button.onClick.AddPersistentCall(counter, "Hit");
    button.onClick.AddListener([] { FAIL() << "run-time listeners belong to the template, not its copies"; });

    auto& canvas = MakeCanvas();
    engine::SceneObject& copy =
        engine::Instantiate(row, {0, 0, 0}, engine::Quat::Identity(), &canvas.GetTransform());
    auto* copiedButton = copy.GetComponentInChildren<engine::Button>();
    ASSERT_NE(copiedButton, nullptr);
    // The count covers run-time listeners only: the persistent call is there all the same, as the
    // click below shows.
    EXPECT_EQ(copiedButton->onClick.ListenerCount(), 0);
    copiedButton->Click();
    EXPECT_EQ(copy.GetComponent<Counter>()->hits, 1);
    EXPECT_EQ(counter.hits, 0);
}

TEST_F(UiEventTest, PersistentCallsRunFirstThenListenersInTheirOrder) {
    auto& counter = scene().CreateObject("C").AddComponent<Counter>();
    engine::UiEvent e;
    std::vector<int> order;
    // Added first, yet it records 1, so the persistent call had already raised the counter.
    e.AddListener([&] { order.push_back(counter.hits); });
    e.AddPersistentCall(counter, "Hit");
    e.Invoke();
    EXPECT_EQ(order, std::vector<int>{1});
}

TEST_F(UiEventTest, ListenersMayRemoveThemselvesOrAddOthersWhileItRuns) {
    engine::UiEvent e;
    int a = 0, b = 0;
    int id = 0;
    // The id is captured by reference because it is known only after AddListener returns.
    id = e.AddListener([&] {
        ++a;
        e.RemoveListener(id);
        // The function still uses its captures after removing itself, so the event must keep it
        // alive until it returns.
        e.AddListener([&] { ++b; });
    });
    e.Invoke();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);  // added during the call: from the next one on
    e.Invoke();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
}

TEST_F(UiEventTest, ACallToAGoneComponentOrAnUnknownOperationIsReportedAndSkipped) {
    auto& counter = scene().CreateObject("C").AddComponent<Counter>();
    auto& other = scene().CreateObject("D").AddComponent<Counter>();
    engine::UiEvent e;
    e.AddPersistentCall(counter, "Hit");
    e.AddPersistentCall(other, "NoSuchThing");
    e.AddPersistentCall(other, "Hit");
    engine::Destroy(counter.Object());
    // Lets the destruction take effect before the event runs.
    Frames(1);
    engine::LogCapture log;
    e.Invoke();
    // The working call was added last, so it runs only if both failing ones are passed over.
    EXPECT_EQ(other.hits, 1);
    EXPECT_TRUE(log.Contains("no longer exists", engine::LogLevel::Warning));
    EXPECT_TRUE(log.Contains("NoSuchThing", engine::LogLevel::Error));
}
