#include "content/figures/FigureBuilder.h"

#include "content/figures/FigureControllers.h"
#include "content/figures/FigureSkeletons.h"
#include "content/figures/FigureTestUnit.h"
#include "engine/EngineFixture.h"

using namespace engine;
using namespace content;
using FigureBuilderTest = testutil::EngineTest;

TEST_F(FigureBuilderTest, AttachPutsTheFigureOnAChildAndTheAnimatorOnTheUnit) {
    auto& unit = scene().CreateObject("brute");
    Animator& existing = unit.AddComponent<Animator>();
    StickFigure& figure = FigureBuilder::Attach(unit, FigureKind::Brute);
    EXPECT_EQ(figure.Object().name, "Figure");
    EXPECT_EQ(figure.Object().Parent(), &unit);
    EXPECT_FLOAT_EQ(figure.GetTransform().LocalScale().x, 1.4f);
    ASSERT_NE(figure.GetSkeleton(), nullptr);
    EXPECT_EQ(figure.GetSkeleton()->name, FigureSkeletons::Name(FigureKind::Brute));
    EXPECT_EQ(unit.GetComponents<Animator>().size(), 1u) << "an animator already there is reused";
    EXPECT_EQ(existing.controller, FigureControllers::Name(FigureKind::Brute));
    EXPECT_TRUE(existing.IsInitialised());
}

TEST_F(FigureBuilderTest, CopiesOfAUnitTemplateAnimateOnTheirOwnAndTellTheirOwnUnit) {
    SceneObject& tmpl = engine.TemplateScene().CreateObject("sword fighter");
    tmpl.AddComponent<testutil::FigureEvents>();
    FigureBuilder::Attach(tmpl, FigureKind::SwordFighter);
    SceneObject& a = Instantiate(tmpl, {0, 0, 0});
    SceneObject& b = Instantiate(tmpl, {3, 0, 0});
    std::vector<std::string> journalB;
    a.GetComponent<testutil::FigureEvents>()->journal = &journal;
    b.GetComponent<testutil::FigureEvents>()->journal = &journalB;
    Frames(1);
    b.GetComponent<Animator>()->SetTrigger("melee");
    b.GetComponent<Animator>()->SetFloat("speed", 0);
    a.GetComponent<Animator>()->SetFloat("speed", 2);
    Frames(50);  // the whole swing
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(journalB, (std::vector<std::string>{"AnimMeleeAttackStart", "AnimMeleeAttackEnd"}));
    auto* legA = a.GetComponentInChildren<StickFigure>()->Pose("legF");
    auto* legB = b.GetComponentInChildren<StickFigure>()->Pose("legF");
    EXPECT_NE(legA->angle, legB->angle) << "each copy poses its own figure";
    EXPECT_EQ(a.GetComponent<Animator>()->CurrentStateName(), "Walk");
}
