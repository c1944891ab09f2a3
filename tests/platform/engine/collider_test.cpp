/*
 * Checks which world points lie inside box, circle, polygon and capsule colliders under moved,
 * turned, scaled and mirrored transforms. Tables of poses and probe points go through one shared
 * helper, which builds an object per case, shapes its collider and asks about each point. Expected
 * answers are worked out in the collider's local space and carried into the world by the pose. The
 * last test covers refused or repaired shapes and the errors they leave in the trace capture.
 */
#include "platform/engine/collider2d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/trace.h"
#include "support/trace_capture.h"

namespace {

using engine::Vector2;
using engine::Vector3;

struct Pose {
    Vector3 position{};
    float rotationZ = 0;
    Vector3 scale{1, 1, 1};
};

struct Probe {
    Vector2 world;
    bool inside;
};

// The offset comes last so that rows without one can leave it out.
struct Case {
    const char* label;
    Pose pose;
    std::vector<Probe> probes;
    Vector2 offset{};
};

class ColliderTest : public ::testing::Test {
protected:
    void SetUp() override {
    }
    void TearDown() override {
    }

    // The pose is applied as local values, so under a parent the world pose is the two combined.
    engine::GameObject* Place(const Pose& pose, engine::GameObject* parent = nullptr) {
        auto* o = e.CreateObject("shape", parent);
        o->transform().SetLocalPosition(pose.position);
        o->transform().SetLocalEulerAngles({0, 0, pose.rotationZ});
        o->transform().SetLocalScale(pose.scale);
        return o;
    }

    // Runs one row at a time on a new object, asking only that object's collider, so shapes from
    // earlier rows can't affect the answer. The setup callback comes after the row's offset is
    // assigned and may replace it, as the box test does.
    template <class Collider, class Setup>
    void Check(const std::vector<Case>& cases, Setup setup) {
        for (const Case& c : cases) {
            auto* collider = Place(c.pose)->AddComponent<Collider>();
            collider->offset = c.offset;
            setup(*collider);
            for (const Probe& p : c.probes)
                EXPECT_EQ(collider->OverlapPoint(p.world), p.inside)
                    << c.label << " at (" << p.world.x << ", " << p.world.y << ")";
        }
    }

    engine::Engine e;
    testsupport::TraceCapture capture;
    std::vector<std::string>& errors = capture.errors;
};

TEST_F(ColliderTest, BoxContainsThroughPositionRotationAndScale) {
    // Size 2 x 1 moved right by the offset: local x in [-0.5, 1.5], y in [-0.5, 0.5].
    std::vector<Case> cases = {
        {"plain", {}, {{{1.4f, 0.4f}, true}, {{1.6f, 0}, false}, {{-0.5f, 0.5f}, true}, {{0, 0.6f}, false}}},
        {"moved", {{10, 5, 3}}, {{{11.4f, 5.4f}, true}, {{9.4f, 5}, false}, {{1.4f, 0.4f}, false}}},
        {"turned 90", {{}, 90}, {{{-0.4f, 1.4f}, true}, {{1.4f, 0.4f}, false}, {{0.4f, -0.4f}, true}}},
        {"stretched", {{}, 0, {2, 3, 1}}, {{{2.9f, 1.4f}, true}, {{3.1f, 0}, false}, {{0, 1.6f}, false}}},
        {"mirrored", {{}, 0, {-1, 1, 1}}, {{{-1.4f, 0}, true}, {{1.4f, 0}, false}}},
        {"flattened", {{}, 0, {0, 1, 1}}, {{{0, 0}, false}}},
    };
    // The callback sets the same size and offset for each row, so only the pose differs. A quarter
    // turn takes local (x, y) to world (-y, x): local (1.4, 0.4) lies inside and lands at (-0.4,
    // 1.4). Points on the edge count as inside, and a box scaled to zero width contains nothing,
    // not even its own origin.
    Check<engine::BoxCollider2D>(cases, [](engine::BoxCollider2D& box) {
        box.SetSize({2, 1});
        box.offset = {0.5f, 0};
    });
}

TEST_F(ColliderTest, BoxUnderATurnedAndScaledParent) {
    auto* parent = Place({{0, 0, 0}, 90, {2, 2, 1}});
    auto* box = Place({{1, 0, 0}}, parent)->AddComponent<engine::BoxCollider2D>();
    box->SetSize({2, 1});
    box->offset = {0.5f, 0};
    // The child sits at (0, 2); its local x runs up the world y axis, two units per unit.
    EXPECT_TRUE(box->OverlapPoint({0, 4.8f}));
    EXPECT_TRUE(box->OverlapPoint({0.9f, 2}));
    EXPECT_FALSE(box->OverlapPoint({0, 5.2f}));
    EXPECT_FALSE(box->OverlapPoint({-1.2f, 2}));
    // Local x from -0.5 to 1.5, doubled and turned upward from (0, 2), spans world y 1 to 5. Local
    // y from -0.5 to 0.5 spans world x -1 to 1. The bounds are therefore 2 wide and 4 high.
    engine::Rect bounds = box->WorldBounds();
    EXPECT_NEAR(bounds.x, -1, 1e-4);
    EXPECT_NEAR(bounds.y, 1, 1e-4);
    EXPECT_NEAR(bounds.width, 2, 1e-4);
    EXPECT_NEAR(bounds.height, 4, 1e-4);
}

TEST_F(ColliderTest, CircleTakesTheLargerAxisUnderNonUniformScale) {
    std::vector<Case> cases = {
        {"plain", {}, {{{0.7f, 0.7f}, true}, {{0.75f, 0.75f}, false}, {{1, 0}, true}}},
        // An ellipse would leave (0, 2.9) out; the circle of radius 3 keeps it.
        {"stretched", {{}, 0, {3, 1, 1}}, {{{0, 2.9f}, true}, {{3.1f, 0}, false}, {{2.9f, 0}, true}}},
        {"mirrored", {{}, 0, {1, -2, 1}}, {{{0, -1.9f}, true}, {{1.9f, 0}, true}, {{0, 2.1f}, false}}},
        {"offset and turned", {{}, 90}, {{{0, 2.9f}, true}, {{2, 0}, false}, {{0, 0.5f}, false}}, {2, 0}},
    };
    // The world radius is the larger absolute scale times 1, so a scale of -2 gives radius 2. The
    // offset turns with the object: (2, 0) at 90 degrees puts the centre at (0, 2), and (0, 2.9)
    // is 0.9 away from it.
    Check<engine::CircleCollider2D>(cases, [](engine::CircleCollider2D& circle) { circle.SetRadius(1); });
}

TEST_F(ColliderTest, PolygonContainsConcaveOutlines) {
    // A U: the notch between x 1 and 2 above y 1 is open.
    std::vector<Vector2> u = {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};
    std::vector<Case> cases = {
        {"plain", {}, {{{0.5f, 2}, true}, {{1.5f, 2}, false}, {{1.5f, 0.5f}, true}, {{3.5f, 1}, false},
                       {{2, 2}, true}}},
        {"quarter turn", {{}, 90}, {{{-2, 0.5f}, true}, {{-2, 1.5f}, false}, {{2, 0.5f}, false}}},
        {"half turn", {{}, 180}, {{{-0.5f, -2}, true}, {{-1.5f, -2}, false}, {{0.5f, 2}, false}}},
        {"scaled", {{}, 0, {2, 1, 1}}, {{{1, 2}, true}, {{3, 2}, false}, {{5, 2}, true}}},
    };
    // Probes map back to the outline before the test: under x scale 2, world (3, 2) is local (1.5,
    // 2), in the notch, while (5, 2) is local (2.5, 2), in the right arm. The point (2, 2) lies on
    // the notch's edge and counts as inside.
    Check<engine::PolygonCollider2D>(cases, [&](engine::PolygonCollider2D& polygon) { polygon.SetPoints(u); });
}

TEST_F(ColliderTest, PolygonFillRuleDecidesTheCentreOfAStar) {
    std::vector<Vector2> star;
    // Taking every second corner of a pentagon makes the outline cross itself and wind twice
    // around the centre. Even-odd counts two as outside, non-zero as inside.
    for (int k : {0, 2, 4, 1, 3}) {
        float a = (90 + 72.0f * static_cast<float>(k)) * engine::DEG2RAD;
        star.push_back({std::cos(a), std::sin(a)});
    }
    struct RuleCase {
        engine::PolygonFillRule rule;
        bool centreInside;
    };
    // The reversed outline winds the other way, -2 around the centre, which must not change either
    // answer.
    std::vector<engine::Vector2> clockwise(star.rbegin(), star.rend());
    for (RuleCase c : {RuleCase{engine::PolygonFillRule::EvenOdd, false}, RuleCase{engine::PolygonFillRule::NonZero, true}})
        for (const auto& outline : {star, clockwise}) {
            auto* polygon = e.CreateObject("star")->AddComponent<engine::PolygonCollider2D>();
            polygon->SetPoints(outline);
            polygon->fillRule = c.rule;
            EXPECT_EQ(polygon->OverlapPoint({0, 0}), c.centreInside);
            EXPECT_TRUE(polygon->OverlapPoint({0, 0.8f}));  // a tip is inside under either rule
            // This point is 0.85 from the centre but in the gap between the tips at 18 and 90
            // degrees.
            EXPECT_FALSE(polygon->OverlapPoint({0.6f, 0.6f}));
        }
}

TEST_F(ColliderTest, CapsuleRoundsItsEndsAlongItsDirection) {
    struct CapsuleCase {
        Case c;
        Vector2 size;
        engine::CapsuleDirection2D direction;
    };
    using engine::CapsuleDirection2D;
    // A 1 x 3 vertical capsule has radius 0.5 and end circles centred at y 1 and -1. Point (0.45,
    // 1.45) would fit the box around it but is about 0.64 from the nearer centre, so it is
    // outside.
    std::vector<CapsuleCase> cases = {
        {{"vertical", {}, {{{0.45f, 0}, true}, {{0, 1.45f}, true}, {{0.45f, 1.45f}, false}, {{0.55f, 0}, false}}},
         {1, 3}, CapsuleDirection2D::Vertical},
        {{"horizontal", {}, {{{1.45f, 0}, true}, {{0, 0.45f}, true}, {{1.45f, 0.45f}, false}}},
         {3, 1}, CapsuleDirection2D::Horizontal},
        // Shorter along its direction than across: the circle of the shorter side.
        {{"short", {}, {{{0, 0.45f}, true}, {{0, 1}, false}, {{0.45f, 0}, true}}}, {1, 3}, CapsuleDirection2D::Horizontal},
        {{"turned", {{}, 90}, {{{1.45f, 0}, true}, {{0, 1.45f}, false}}}, {1, 3}, CapsuleDirection2D::Vertical},
        {{"offset", {}, {{{2.45f, 0.9f}, true}, {{0.45f, 0}, false}}, {2, 0}}, {1, 3}, CapsuleDirection2D::Vertical},
    };
    // Each row carries its own size and direction, so Check is called with one case at a time and
    // a callback for that row.
    for (const CapsuleCase& cc : cases)
        Check<engine::CapsuleCollider2D>({cc.c}, [&](engine::CapsuleCollider2D& capsule) {
            capsule.SetSize(cc.size);
            capsule.direction = cc.direction;
        });
}

TEST_F(ColliderTest, BadShapesAreReportedAndHandled) {
    auto* o = e.CreateObject("bad");
    auto* box = o->AddComponent<engine::BoxCollider2D>();
    // A negative side is reported and its sign dropped, so the box still works with width 2.
    box->SetSize({-2, 1});
    EXPECT_EQ(box->Size(), Vector2(2, 1));
    EXPECT_TRUE(box->OverlapPoint({0.9f, 0}));

    auto* circle = o->AddComponent<engine::CircleCollider2D>();
    circle->SetRadius(2);
    // A radius that is not a number is refused and the earlier 2 stays.
    circle->SetRadius(std::nanf(""));
    EXPECT_EQ(circle->Radius(), 2);

    auto* polygon = o->AddComponent<engine::PolygonCollider2D>();
    // Two points are reported but still stored, and such an outline contains nothing, not even a
    // point on the line between them.
    polygon->SetPoints({{0, 0}, {1, 1}});
    EXPECT_FALSE(polygon->OverlapPoint({0.5f, 0.5f}));
    // Three points would be enough, but one is infinite: the whole list is refused and the two
    // earlier points stay.
    polygon->SetPoints({{0, 0}, {1, 0}, {INFINITY, 1}});
    EXPECT_EQ(polygon->Points().size(), 2u);

    // ASSERT rather than EXPECT, because the lines below index four entries. They also fix the
    // order of the errors to that of the calls.
    ASSERT_EQ(errors.size(), 4u);
    EXPECT_NE(errors[0].find("BoxCollider2D"), std::string::npos);
    EXPECT_NE(errors[1].find("CircleCollider2D"), std::string::npos);
    EXPECT_NE(errors[2].find("at least 3 points"), std::string::npos);
    EXPECT_NE(errors[3].find("finite"), std::string::npos);
}

}  // namespace
