/*
 * Copies object trees out of the template scene and checks what the copies hold and when they come
 * alive, then checks how a child's world position follows from its parent's. The first test relies
 * on Holder, whose references point inside the copied tree, outside it and at the component
 * itself, so that remapped and kept references can be told apart.
 */
#include "engine/EngineFixture.h"

using namespace engine;
using testutil::EngineTest;

namespace {
class Holder : public Component {
    FORTRESS_COMPONENT(Holder)
public:
    Ref<SceneObject> inner;     // points inside the copied tree
    Ref<SceneObject> outer;     // points at something else in the scene
    Ref<Holder> self;
    std::vector<Ref<SceneObject>> list;
    float speed = 1;
    int runtimeOnly = 0;  // not listed: starts fresh in a copy
    void VisitFields(FieldVisitor& v) override {
        v.Field("inner", inner);
        v.Field("outer", outer);
        v.Field("self", self);
        v.Field("list", list);
        v.Field("speed", speed);
    }
};
}  // namespace

TEST_F(EngineTest, InstantiateRemapsInnerReferencesAndKeepsOuterOnes) {
    SceneObject& tmpl = engine.TemplateScene().CreateObject("unit");
    SceneObject& head = tmpl.CreateChild("head");
    SceneObject& other = scene().CreateObject("wall");
    auto& h = tmpl.AddComponent<Holder>();
    h.inner = &head;
    h.outer = &other;
    h.self = &h;
    // One list mixes an inner and an outer reference, so the remapping has to decide for each
    // element, not for the list as a whole.
    h.list = {Ref<SceneObject>(&head), Ref<SceneObject>(&other)};
    h.speed = 3.5f;
    // Differs from the default, so that 0 in the copy shows it was not carried over.
    h.runtimeOnly = 9;

    SceneObject& copy = Instantiate(tmpl, {2, 3, 0}, Quat::Identity());
    auto* hc = copy.GetComponent<Holder>();
    ASSERT_NE(hc, nullptr);
    ASSERT_EQ(copy.Children().size(), 1u);
    EXPECT_EQ(hc->inner.Get(), copy.Children()[0].get());
    EXPECT_EQ(hc->outer.Get(), &other);
    EXPECT_EQ(hc->self.Get(), hc);
    ASSERT_EQ(hc->list.size(), 2u);
    EXPECT_EQ(hc->list[0].Get(), copy.Children()[0].get());
    EXPECT_EQ(hc->list[1].Get(), &other);
    EXPECT_EQ(hc->speed, 3.5f);
    EXPECT_EQ(hc->runtimeOnly, 0);
    EXPECT_EQ(copy.GetTransform().Position(), Vec3(2, 3, 0));
    EXPECT_EQ(&copy.GetScene(), &scene());
}

TEST_F(EngineTest, InstantiatedCopyIsLiveAtOnceAndKeepsInactiveChildrenAsleep) {
    SceneObject& tmpl = engine.TemplateScene().CreateObject("t");
    auto& r = tmpl.AddComponent<testutil::Recorder>();
    r.label = "root";
    SceneObject& c = tmpl.CreateChild("c");
    c.SetActive(false);
    c.AddComponent<testutil::Recorder>().label = "child";
    SceneObject& copy = Instantiate(tmpl, {0, 0, 0}, Quat::Identity());
    EXPECT_TRUE(copy.ActiveInHierarchy());
    EXPECT_FALSE(copy.Children()[0]->ActiveInHierarchy());
    auto* rc = copy.GetComponent<testutil::Recorder>();
    // Journals are attached only after the copy is made, so the list compared below holds just
    // what SetActive on the child sets off.
    rc->journal = &journal;
    copy.Children()[0]->GetComponent<testutil::Recorder>()->journal = &journal;
    copy.Children()[0]->SetActive(true);
    EXPECT_EQ(journal, (std::vector<std::string>{"child:Awake", "child:OnEnable"}));
}

TEST_F(EngineTest, TransformsComposeThroughParentsAndFacingByYRotation) {
    auto& parent = scene().CreateObject("p");
    parent.GetTransform().SetLocalPosition({10, 0, 0});
    parent.GetTransform().SetLocalScale({2, 2, 1});
    auto& child = parent.CreateChild("c");
    child.GetTransform().SetLocalPosition({1, 1, 0});
    // The parent's scale applies before its offset: x = 10 + 2 * 1 = 12 and y = 0 + 2 * 1 = 2.
    EXPECT_EQ(child.GetTransform().Position(), Vec3(12, 2, 0));
    parent.GetTransform().SetLocalEulerAngles({0, 180, 0});
    Vec3 p = child.GetTransform().Position();
    // Half a turn about y negates the child's scaled x offset, giving 10 - 2 = 8, and leaves y
    // alone.
    EXPECT_NEAR(p.x, 8, 1e-4f);
    EXPECT_NEAR(p.y, 2, 1e-4f);
    EXPECT_NEAR(parent.GetTransform().EulerAngles().y, 180, 1e-3f);
    // This sets the world position, so under the turned and scaled parent the local x becomes 5:
    // 10 - 2 * 5 = 0.
    child.GetTransform().SetPosition({0, 0, 0});
    EXPECT_NEAR(child.GetTransform().Position().x, 0, 1e-4f);
    // Re-parenting keeps the world pose.
    child.GetTransform().SetParent(nullptr);
    // Had the local x of 5 been kept instead, this would read 5.
    EXPECT_NEAR(child.GetTransform().Position().x, 0, 1e-4f);
    EXPECT_EQ(scene().Roots().size(), 2u);
}
