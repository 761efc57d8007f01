/*
 * Checks that a `game::Singleton` keeps its first instance when a later scene brings another, and
 * takes a new one once the first has been destroyed.
 */
#include "game/core/Singleton.h"

#include "engine/EngineFixture.h"

using namespace engine;
using SingletonTest = testutil::EngineTest;

namespace {
class Popup : public game::Singleton<Popup> {
    FORTRESS_COMPONENT(Popup)
public:
    int id = 0;
};
}  // namespace

TEST_F(SingletonTest, SingletonLaterCopyDestroysItsOwnObjectAndKeepsTheFirst) {
    // The ids tell the copies apart: 1 can only come from scene A and 2 only from scene B.
    engine.RegisterScene("A", [](Scene& s) { s.CreateObject("first").AddComponent<Popup>().id = 1; });
    engine.RegisterScene("B", [](Scene& s) { s.CreateObject("second").AddComponent<Popup>().id = 2; });
    SceneManager::LoadScene("A");
    Frames(1);
    ASSERT_NE(Popup::Instance(), nullptr);
    EXPECT_EQ(Popup::Instance()->id, 1);
    // Make the first one survive loads, as its scene setting would.
    DontDestroyOnLoad(Popup::Instance()->Object());
    SceneManager::LoadScene("B");
    Frames(2);
    EXPECT_EQ(Popup::Instance()->id, 1);
    EXPECT_EQ(FindObject("second"), nullptr) << "the later copy removed its whole object";
    EXPECT_EQ(FindObjectsOfType<Popup>().size(), 1u);
}

TEST_F(SingletonTest, SingletonRegistersAgainAfterTheFirstIsGone) {
    auto& a = scene().CreateObject("a");
    a.AddComponent<Popup>().id = 1;
    Destroy(a);
    // The frame lets the destruction finish before the instance is read.
    Frames(1);
    EXPECT_EQ(Popup::Instance(), nullptr);
    scene().CreateObject("b").AddComponent<Popup>().id = 2;
    // No frame has run since the component was added, so it must register while being added.
    EXPECT_EQ(Popup::Instance()->id, 2);
}
