/*
 * Checks a pool that makes copies of template objects ahead of time and hands them out in
 * rotation. The tests add a pool component to the scene, let a frame run so the listed templates
 * are preloaded, and then use static functions that work on the registered pool and look copies up
 * by their template. A template that is unknown, unloaded or without copies gives a null result
 * and a logged error, which the tests read through a log capture.
 */
#include "game/level/SpawnSystemHelper.h"

#include "game/GameFixture.h"

using namespace engine;
using game::SpawnSystemHelper;

namespace {
class PoolTest : public testutil::GameTest {
  protected:
    // Lives in the template scene, apart from the running scene, and is what the tests pass to ask
    // for one of its copies.
    SceneObject& effect = engine.TemplateScene().CreateObject("HitFX");
    // The counts run parallel to objectsToPreload; with one template, the first entry is the
    // number of copies.
    SpawnSystemHelper& MakePool(std::vector<int> counts) {
        auto& pool = scene().CreateObject("Pool").AddComponent<SpawnSystemHelper>();
        pool.objectsToPreload = {Ref<SceneObject>(&effect)};
        pool.objectsToPreloadTimes = std::move(counts);
        Frames(1);  // preloads before the first frame
        return pool;
    }
};
}  // namespace

TEST_F(PoolTest, HandsOutCopiesInStrictRotationActiveOrNot) {
    MakePool({3});
    ASSERT_TRUE(SpawnSystemHelper::AllObjectsLoaded());
    std::vector<SceneObject*> got;
    std::vector<int> activeWhenHandedOut;
    for (int i = 0; i < 7; ++i) {
        got.push_back(SpawnSystemHelper::GetNextObject(&effect, i % 2 == 0));
        // Recorded at once, because a later hand-out can activate the same copy: the second copy
        // goes out inactive at i = 1 and is activated at i = 4.
        activeWhenHandedOut.push_back(got.back()->ActiveSelf());
    }
    EXPECT_EQ(got[0], got[3]);
    EXPECT_EQ(got[1], got[4]);
    EXPECT_EQ(got[2], got[5]);
    EXPECT_EQ(got[0], got[6]);
    EXPECT_NE(got[0], got[1]);
    EXPECT_TRUE(got[0]->isPooled);
    EXPECT_TRUE(activeWhenHandedOut[0]) << "handed out activated";
    EXPECT_FALSE(activeWhenHandedOut[1]) << "handed out without activation: left as it was";
    EXPECT_TRUE(activeWhenHandedOut[3]) << "a copy still in use is handed out again as it is";
    // Handing out does not move a copy; it is still at the spot where the pool keeps it, so the
    // caller has to place it.
    EXPECT_EQ(got[1]->GetTransform().Position(), Vec3(0, 100, 0));
}

TEST_F(PoolTest, PreloadingAgainAppendsToTheRotation) {
    MakePool({2});
    SpawnSystemHelper::PreloadObject(&effect, 3);
    std::vector<SceneObject*> got;
    for (int i = 0; i < 6; ++i) got.push_back(SpawnSystemHelper::GetNextObject(&effect, false));
    // 2 + 3 = 5 copies, so the sixth hand-out wraps to the first.
    EXPECT_EQ(got[5], got[0]);
    for (int i = 1; i < 5; ++i) EXPECT_NE(got[i], got[0]);
}

TEST_F(PoolTest, LogsWordForWordForUnknownAndUnloadedTemplates) {
    MakePool({2});
    SceneObject& other = engine.TemplateScene().CreateObject("Bullet");
    LogCapture log;
    EXPECT_EQ(SpawnSystemHelper::GetNextObject(&other, true), nullptr);
    std::string id = std::to_string(SpawnSystemHelper::KeyOf(other));
    EXPECT_TRUE(log.Contains(
        "[Orb_SpawnSystem.GetNextPoolObject()] Object hasn't been preloaded: Bullet (ID:" + id + ")",
        LogLevel::Error));
    SpawnSystemHelper::UnloadObjects(&other);
    EXPECT_TRUE(log.Contains(
        "[Orb_SpawnSystem.removeObjectsFromPool()] There aren't any preloaded object for: Bullet (ID:" + id +
            ")",
        LogLevel::Warning));
    SpawnSystemHelper::UnloadObjects(&effect);
    Frames(1);
    EXPECT_EQ(SpawnSystemHelper::GetNextObject(&effect, true), nullptr);
    EXPECT_TRUE(log.Contains("Object hasn't been preloaded: HitFX", LogLevel::Error));
    // The warning comes while the component is being added; no frame is needed.
    scene().CreateObject("Second").AddComponent<SpawnSystemHelper>();
    EXPECT_TRUE(
        log.Contains("Orb_SpawnSystem: There should only be one instance of Orb_SpawnSystem per Scene!",
                     LogLevel::Warning));
}

TEST_F(PoolTest, SetUpFaultsGiveAnErrorAndNothing) {
    LogCapture log;
    EXPECT_EQ(SpawnSystemHelper::GetNextObject(&effect, true), nullptr) << "no pool registered";
    EXPECT_TRUE(log.Contains("no object pool", LogLevel::Error));
    auto& pool = scene().CreateObject("Pool").AddComponent<SpawnSystemHelper>();
    pool.objectsToPreload = {Ref<SceneObject>(&effect), Ref<SceneObject>()};
    pool.objectsToPreloadTimes = {0};  // shorter than the template list, and 0 copies
    Frames(1);
    EXPECT_TRUE(log.Contains("counts", LogLevel::Error));
    // Drops the preload messages, so the checks below see what comes after them.
    log.Clear();
    EXPECT_EQ(SpawnSystemHelper::GetNextObject(&effect, true), nullptr);
    EXPECT_TRUE(log.Contains("no copies", LogLevel::Error));
    SpawnSystemHelper::PreloadObject(nullptr, 2);
    EXPECT_TRUE(log.Contains("empty template", LogLevel::Error));
}

TEST_F(PoolTest, ADestroyedCopyIsReplacedNeverHandedOut) {
    MakePool({2});
    SceneObject* first = SpawnSystemHelper::GetNextObject(&effect, true);
    // The rotation has two places. The next hand-out takes the second, and the one after comes
    // back to the destroyed first place, where a new pooled copy has to be made.
    Destroy(*first);
    Frames(1);
    SpawnSystemHelper::GetNextObject(&effect, true);
    LogCapture log;
    SceneObject* again = SpawnSystemHelper::GetNextObject(&effect, true);
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->isPooled);
    EXPECT_TRUE(log.Contains("was destroyed", LogLevel::Error));
}

TEST_F(PoolTest, UnloadingForgetsTheTemplateEvenRightAfterHandingItOut) {
    MakePool({2});
    // The hand-out keeps the last template's pool at hand; an unload must forget it, or the next
    // hand-out would read the pool it just freed.
    ASSERT_NE(SpawnSystemHelper::GetNextObject(&effect, false), nullptr);
    SpawnSystemHelper::UnloadObjects(&effect);
    Frames(1);
    LogCapture log;
    EXPECT_EQ(SpawnSystemHelper::GetNextObject(&effect, true), nullptr);
    EXPECT_TRUE(log.Contains("Object hasn't been preloaded: HitFX", LogLevel::Error));

    // Preloaded again, it hands out the new copies only.
    SpawnSystemHelper::PreloadObject(&effect, 2);
    SceneObject* a = SpawnSystemHelper::GetNextObject(&effect, false);
    SceneObject* b = SpawnSystemHelper::GetNextObject(&effect, false);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    // With exactly two copies the third hand-out is the first again; a place left over from before
    // the unload would show here.
    EXPECT_EQ(SpawnSystemHelper::GetNextObject(&effect, false), a);
}
