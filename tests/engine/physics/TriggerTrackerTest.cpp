#include <gtest/gtest.h>

#include "engine/physics/PhysicsFixture.h"
#include "engine/physics/box2d/Box2dBackend.h"

using namespace engine;
using testutil::PhysicsTest;
using testutil::TriggerLog;

namespace {
/// Moves its object by code every frame, as the game's controllers and bullets do.
class Mover : public Component {
    FORTRESS_COMPONENT(Mover)
  public:
    Vec2 velocity{};
    void Update() override { GetTransform().Translate(Vec3(velocity * Time::deltaTime)); }
};

/// On its first contact, deactivates the other object or its own.
class Deactivator : public Component {
    FORTRESS_COMPONENT(Deactivator)
  public:
    bool self = false;
    void OnTriggerEnter2D(Collider2D& other) override { (self ? Object() : other.Object()).SetActive(false); }
};

/// Counts stays and ends through a base class, not through declarations of its own.
class StayCounterBase : public Component {
  public:
    int stays = 0, exits = 0;
    void OnTriggerStay2D(Collider2D& /*other*/) override { ++stays; }
    void OnTriggerExit2D(Collider2D& /*other*/) override { ++exits; }
};
class InheritedStayCounter : public StayCounterBase {
    FORTRESS_COMPONENT(InheritedStayCounter)
};

/// On its first contact, gives the other object a journal of its own.
class LogGiver : public Component {
    FORTRESS_COMPONENT(LogGiver)
  public:
    std::vector<std::string>* journal = nullptr;
    void OnTriggerEnter2D(Collider2D& other) override {
        other.Object().AddComponent<TriggerLog>().journal = journal;
    }
};

/// The journal's lines about one object, with consecutive stays counted as one "Stay" line.
std::vector<std::string> Story(const std::vector<std::string>& journal, const std::string& who) {
    std::vector<std::string> out;
    for (const auto& line : journal) {
        if (line.rfind(who + " ", 0) != 0) continue;
        std::string event = line.substr(who.size() + 1);
        if (!out.empty() && out.back() == event && event.rfind("Stay", 0) == 0) continue;
        out.push_back(event);
    }
    return out;
}
}  // namespace

class TriggerTrackerTest : public PhysicsTest {
  protected:
    TriggerLog& Log(SceneObject& o) {
        auto& log = o.AddComponent<TriggerLog>();
        log.journal = &journal;
        return log;
    }
};

TEST_F(TriggerTrackerTest, ADynamicBodyFallingThroughATriggerBeginsStaysAndEnds) {
    auto& zone = Box("zone", {0, 0}, {2, 0.5f}, 0, true);
    auto& ball = Circle("ball", {0, 1}, 0.1f);
    ball.Object().AddComponent<Rigidbody2D>();
    Log(zone.Object());
    Log(ball.Object());
    Steps(60);
    std::vector<std::string> expected{"Enter:ball", "Stay:ball", "Exit:ball"};
    EXPECT_EQ(Story(journal, "zone"), expected);
    EXPECT_EQ(Story(journal, "ball"), (std::vector<std::string>{"Enter:zone", "Stay:zone", "Exit:zone"}));
    // From y = 1 the ball's edge reaches the zone after about 0.36 s and leaves it after about 0.52 s.
    auto stays = std::count(journal.begin(), journal.end(), "zone Stay:ball");
    EXPECT_GE(stays, 6);
    EXPECT_LE(stays, 9);
}

enum class Kind {
    CodeMovedTrigger,
    CodeMovedSolidIntoZone,
    KinematicSolidIntoZone,
    DynamicWithoutGravity,
    KinematicTriggerMovedByCode
};

class TriggerPairs : public TriggerTrackerTest, public ::testing::WithParamInterface<Kind> {};

// The pairs Box2D alone would not report (neither body dynamic), and one it would, all alike.
TEST_P(TriggerPairs, EveryKindOfMoverMeetsAStaticCollider) {
    Kind kind = GetParam();
    bool moverIsTrigger = kind == Kind::CodeMovedTrigger || kind == Kind::KinematicTriggerMovedByCode;
    auto& target = Box("target", {0, 0}, {1, 1}, 0, !moverIsTrigger);
    auto& mover = Box("mover", {-3, 0}, {0.5f, 0.5f}, 0, moverIsTrigger);
    Vec2 velocity{5, 0};
    if (kind == Kind::KinematicSolidIntoZone || kind == Kind::DynamicWithoutGravity) {
        auto& rb = mover.Object().AddComponent<Rigidbody2D>();
        rb.SetKinematic(kind == Kind::KinematicSolidIntoZone);
        rb.SetGravityScale(0);
        rb.SetVelocity(velocity);
    } else {
        if (kind == Kind::KinematicTriggerMovedByCode)
            mover.Object().AddComponent<Rigidbody2D>().SetKinematic(true);
        mover.Object().AddComponent<Mover>().velocity = velocity;
    }
    Log(target.Object());
    Log(mover.Object());
    Steps(100);  // from x = -3 to x = 7
    EXPECT_EQ(Story(journal, "target"),
              (std::vector<std::string>{"Enter:mover", "Stay:mover", "Exit:mover"}));
    EXPECT_EQ(Story(journal, "mover"),
              (std::vector<std::string>{"Enter:target", "Stay:target", "Exit:target"}));
    EXPECT_NEAR(At(mover.Object()).x, 7, 0.11f);
}

std::string KindName(const ::testing::TestParamInfo<Kind>& param) {
    static const char* const names[] = {"CodeMovedTrigger", "CodeMovedSolidIntoZone",
                                        "KinematicSolidIntoZone", "DynamicWithoutGravity",
                                        "KinematicTriggerMovedByCode"};
    return names[static_cast<int>(param.param)];
}

INSTANTIATE_TEST_SUITE_P(Movers, TriggerPairs,
                         ::testing::Values(Kind::CodeMovedTrigger, Kind::CodeMovedSolidIntoZone,
                                           Kind::KinematicSolidIntoZone, Kind::DynamicWithoutGravity,
                                           Kind::KinematicTriggerMovedByCode),
                         KindName);

TEST_F(TriggerTrackerTest, DeactivatingEitherSideEndsTheContactAtOnce) {
    auto& zone = Box("zone", {0, 0}, {4, 4}, enemy, true);
    auto& unit = Box("unit", {0, 0}, {1, 1}, enemy);
    Log(zone.Object());
    Log(unit.Object());
    Steps(2);
    ASSERT_EQ(Story(journal, "zone"), (std::vector<std::string>{"Enter:unit", "Stay:unit"}));

    journal.clear();
    unit.Object().SetActive(false);
    EXPECT_EQ(journal, (std::vector<std::string>{"zone Exit:unit", "unit Exit:zone"}))
        << "both sides hear of it before the next step";
    journal.clear();
    Steps(3);
    EXPECT_TRUE(journal.empty());

    unit.Object().SetActive(true);
    Steps(1);
    EXPECT_EQ(Story(journal, "zone"), (std::vector<std::string>{"Enter:unit"}));
    journal.clear();
    zone.Object().SetActive(false);
    EXPECT_EQ(Story(journal, "unit"), (std::vector<std::string>{"Exit:zone"}));
}

TEST_F(TriggerTrackerTest, DestroyingEitherSideEndsTheContactWhenTheObjectGoes) {
    auto& zone = Box("zone", {0, 0}, {4, 4}, 0, true);
    auto& a = Box("a", {-1, 0}, {1, 1});
    auto& b = Box("b", {1, 0}, {1, 1});
    Log(zone.Object());
    Steps(2);
    journal.clear();
    Destroy(a.Object());
    Steps(1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "zone Exit:a"), 1);
    journal.clear();
    Steps(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"zone Stay:b"}));

    Log(b.Object());
    Destroy(zone.Object());
    journal.clear();
    Steps(1);
    EXPECT_EQ(Story(journal, "b"), (std::vector<std::string>{"Stay:zone", "Exit:zone"}));
    Steps(1);
    EXPECT_EQ(PhysicsWorld::Current()->Backend().TriggerContactCount(), 0);
}

TEST_F(TriggerTrackerTest, CallbacksMayTakeObjectsAwayInTheMiddleOfTheirStep) {
    // A bullet that vanishes on its first hit, touching two units in the same step. Its contact with
    // the first unit ends while that begin is being delivered: the bullet has heard of it and hears
    // of the end; the unit, which had not heard yet, hears of neither. The second contact ends before
    // its begin was due, so nobody hears of it at all.
    auto& bullet = Box("bullet", {0, 0}, {3, 1}, 0, true);
    Log(bullet.Object());
    bullet.Object().AddComponent<Deactivator>().self = true;
    auto& u1 = Box("u1", {-1, 0}, {1, 1});
    auto& u2 = Box("u2", {1, 0}, {1, 1});
    Log(u1.Object());
    Log(u2.Object());
    Steps(1);
    ASSERT_EQ(journal.size(), 2u);
    std::string first = journal[0].substr(journal[0].find(':') + 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"bullet Enter:" + first, "bullet Exit:" + first}));
    EXPECT_FALSE(bullet.Object().ActiveInHierarchy());
    journal.clear();
    Steps(2);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(PhysicsWorld::Current()->Backend().TriggerContactCount(), 0);

    // A zone that removes what enters it, while other contacts of the zone go on.
    auto& zone = Box("zone", {10, 0}, {4, 4}, 0, true);
    Log(zone.Object());
    zone.Object().AddComponent<Deactivator>();
    auto& victim = Box("victim", {10, 0}, {1, 1});
    Log(victim.Object());
    Steps(2);
    EXPECT_FALSE(victim.Object().ActiveInHierarchy());
    EXPECT_TRUE(Story(journal, "victim").empty());
    EXPECT_EQ(Story(journal, "zone"), (std::vector<std::string>{"Enter:victim", "Exit:victim"}));
}

TEST_F(TriggerTrackerTest, ABodysChildTriggerReportsToTheBodyAndNeverToItsOwnColliders) {
    auto& body = Object("body", {0, 0});
    auto& rb = body.AddComponent<Rigidbody2D>();
    rb.SetKinematic(true);
    body.AddComponent<BoxCollider2D>().SetSize({2, 2});
    auto& sensorObject = body.CreateChild("sensor");
    auto& sensor = sensorObject.AddComponent<CircleCollider2D>();
    sensor.SetRadius(2);
    sensor.SetTrigger(true);
    Log(body);
    Log(sensorObject);
    auto& wall = Box("wall", {2.5f, 0}, {1, 1});
    Log(wall.Object());
    Steps(1);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"sensor Enter:wall", "body Enter:wall", "wall Enter:sensor"}));
    EXPECT_EQ(sensor.AttachedRigidbody(), &rb);
    EXPECT_EQ(wall.AttachedRigidbody(), nullptr);
}

TEST_F(TriggerTrackerTest, AnObjectWithoutABodyNeverTriggersOnItsOwnColliders) {
    // Each collider of an object without a body gets a static host of its own; the object's trigger
    // must still leave its own solid collider alone and report only what comes from outside.
    auto& post = Object("post", {0, 0});
    post.AddComponent<BoxCollider2D>().SetSize({1, 1});
    auto& zone = post.AddComponent<BoxCollider2D>();
    zone.SetSize({3, 3});
    zone.SetTrigger(true);
    Log(post).logStays = false;
    Steps(2);
    EXPECT_TRUE(journal.empty());
    auto& visitor = Box("visitor", {1, 0}, {0.5f, 0.5f});
    Log(visitor.Object()).logStays = false;
    Steps(1);
    EXPECT_EQ(Story(journal, "post"), (std::vector<std::string>{"Enter:visitor"}));
    EXPECT_EQ(Story(journal, "visitor"), (std::vector<std::string>{"Enter:post"}));
}

TEST_F(TriggerTrackerTest, TwoTriggersMeetOnceAndIgnoredLayersNever) {
    auto& a = Box("a", {0, 0}, {1, 1}, enemy, true);
    auto& b = Box("b", {0.5f, 0}, {1, 1}, player, true);
    Log(a.Object()).logStays = false;
    Log(b.Object()).logStays = false;
    Physics2D::IgnoreLayerCollision(enemy, player);
    Steps(2);
    EXPECT_TRUE(journal.empty());
    Physics2D::IgnoreLayerCollision(enemy, player, false);
    Steps(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"a Enter:b", "b Enter:a"}));
    Physics2D::IgnoreLayerCollision(enemy, player);
    Steps(1);
    EXPECT_EQ(journal.size(), 4u);
    EXPECT_EQ(journal[2], "a Exit:b");
}

TEST_F(TriggerTrackerTest, ATriggerSwitchedToSolidEndsItsContactsWithOtherSolids) {
    auto& zone = Box("zone", {0, 0}, {2, 2}, 0, true);
    auto& unit = Box("unit", {0, 0}, {1, 1});
    Log(unit.Object()).logStays = false;
    Steps(1);
    zone.SetTrigger(false);
    Steps(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"unit Enter:zone", "unit Exit:zone"}));
}

TEST(TriggerHooks, ATypeListsTheTriggerCallbacksItOverridesOrInherits) {
    struct Case {
        const char* type;
        std::unique_ptr<Component> component;
        uint8_t hooks;
    };
    Case cases[] = {
        {"Mover", std::make_unique<Mover>(), 0},
        {"Deactivator", std::make_unique<Deactivator>(), kTriggerEnterHook},
        {"InheritedStayCounter", std::make_unique<InheritedStayCounter>(), kTriggerStayHook | kTriggerExitHook},
        {"TriggerLog", std::make_unique<TriggerLog>(), kTriggerEnterHook | kTriggerStayHook | kTriggerExitHook},
    };
    for (const auto& c : cases) EXPECT_EQ(c.component->TriggerHooks(), c.hooks) << c.type;
}

// Objects nobody on them listens to are skipped: a listener that comes later, by any road, must still
// hear everything from the moment it is there.
TEST_F(TriggerTrackerTest, ListenersThatArriveLateHearWhatIsStillToCome) {
    auto& zone = Box("zone", {0, 0}, {4, 4}, 0, true);
    auto& unit = Box("unit", {0, 0}, {1, 1});
    Steps(2);
    auto& counter = zone.Object().AddComponent<InheritedStayCounter>();
    Steps(3);
    EXPECT_EQ(counter.stays, 3) << "added to a zone whose contact had begun unheard";
    unit.Object().SetActive(false);
    EXPECT_EQ(counter.exits, 1);

    SceneObject& copy = Instantiate(zone.Object(), {20, 0, 0}, Quat::Identity());
    Box("visitor", {20, 0}, {1, 1});
    Steps(2);
    auto* copied = copy.GetComponent<InheritedStayCounter>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->stays, 1) << "a copy listens like its template";

    // The trigger side hears a begin first: what it gives the other side hears the same begin.
    auto& door = Box("door", {40, 0}, {4, 4}, 0, true);
    door.Object().AddComponent<LogGiver>().journal = &journal;
    Box("guest", {40, 0}, {1, 1});
    Steps(1);
    EXPECT_EQ(Story(journal, "guest"), (std::vector<std::string>{"Enter:door"}));
}
