/*
 * Checks which colliders a 2D point query finds and in what order they come back. The fixture
 * builds named boxes that overlap at the origin, so the list of names from one query shows the
 * whole stacking order. Order is decided by z first, then by draw order in the hierarchy, then by
 * the order of components on one object. The remaining tests cover switched-off and destroyed
 * colliders, the ray query and a large number of colliders.
 */
#include "platform/engine/physics2d.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/trace.h"
#include "support/trace_capture.h"

namespace {

using engine::GameObject;

class PhysicsTest : public ::testing::Test {
protected:
    void SetUp() override {
    }
    void TearDown() override {
    }

    // A 2 x 2 box around the origin (plus `z`) named after itself.
    GameObject* Box(const std::string& name, GameObject* parent = nullptr, float z = 0) {
        auto* o = e.CreateObject(name, parent);
        o->tag = name + "-tag";
        o->transform().SetLocalPosition({0, 0, z});
        // Covers -1 to 1 on both axes, so boxes left in place all contain the points near the
        // origin that the tests query.
        o->AddComponent<engine::BoxCollider2D>()->SetSize({2, 2});
        return o;
    }

    // Reads through each hit's object handle, so the hit objects must still be alive when this is
    // called.
    static std::vector<std::string> Names(const std::vector<engine::Hit2D>& hits) {
        std::vector<std::string> names;
        for (const auto& h : hits) names.push_back(h.gameObject->name);
        return names;
    }

    engine::Engine e;
    testsupport::TraceCapture capture;
    // Refers into capture, which therefore has to be declared above it.
    std::vector<std::string>& errors = capture.errors;
};

TEST_F(PhysicsTest, TopmostIsNearestZThenLastInDrawOrder) {
    auto* first = Box("first");
    auto* child = Box("child", first);
    Box("grandchild", child);
    auto* second = Box("second", first);
    Box("later-root");

    using V = std::vector<std::string>;
    // Same z everywhere: depth-first order, later on top; a child above its parent.
    EXPECT_EQ(Names(engine::Physics2D::OverlapPointAll({0.5f, 0.5f})),
              (V{"later-root", "second", "grandchild", "child", "first"}));

    // Nearer z beats draw order, farther z sinks below everything at z 0.
    second->transform().SetLocalPosition({0, 0, 1});
    child->transform().SetLocalPosition({0, 0, -2});  // moves its grandchild along: both at -2
    // From nearest to farthest: at z -2 the grandchild lies over its parent, at z 0 later-root
    // lies over first, and second at z 1 comes last.
    EXPECT_EQ(Names(engine::Physics2D::OverlapPointAll({0.5f, 0.5f})),
              (V{"grandchild", "child", "later-root", "first", "second"}));

    // Reordering siblings changes draw order.
    second->transform().SetLocalPosition({0, 0, 0});
    // Draw order is now first, second, child, grandchild, later-root; the expected list is that
    // order reversed.
    second->SetAsFirstSibling();
    child->transform().SetLocalPosition({0, 0, 0});
    EXPECT_EQ(Names(engine::Physics2D::OverlapPointAll({0.5f, 0.5f})),
              (V{"later-root", "grandchild", "child", "second", "first"}));

    engine::Hit2D top = engine::Physics2D::OverlapPoint({0.5f, 0.5f});
    ASSERT_TRUE(top);
    EXPECT_EQ(top.gameObject->name, "later-root");
    EXPECT_EQ(top.tag, "later-root-tag");
    EXPECT_EQ(top.point, engine::Vector2(0.5f, 0.5f));
    // Asking for the base type finds the BoxCollider2D, so the handle in the hit can be compared
    // without naming the concrete shape.
    EXPECT_EQ(top.collider.Get(), top.gameObject->GetComponent<engine::Collider2D>());
}

TEST_F(PhysicsTest, LaterComponentOnOneObjectIsOnTop) {
    auto* o = e.CreateObject("two");
    auto* below = o->AddComponent<engine::CircleCollider2D>();
    auto* above = o->AddComponent<engine::BoxCollider2D>();
    // Both shapes keep their default size and contain this point, so the order of the hits depends
    // on nothing but the order in which the components were added.
    auto hits = engine::Physics2D::OverlapPointAll({0.1f, 0.1f});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].collider.Get(), above);
    EXPECT_EQ(hits[1].collider.Get(), below);
}

TEST_F(PhysicsTest, SwitchedOffCollidersAreNotHit) {
    struct Case {
        const char* label;
        // Each on must undo its off completely, because the same two boxes are used for all the
        // cases.
        std::function<void(GameObject* top, GameObject* topParent)> off, on;
    };
    std::vector<Case> cases = {
        {"collider disabled", [](GameObject* t, GameObject*) { t->GetComponent<engine::Collider2D>()->SetEnabled(false); },
         [](GameObject* t, GameObject*) { t->GetComponent<engine::Collider2D>()->SetEnabled(true); }},
        {"object inactive", [](GameObject* t, GameObject*) { t->SetActive(false); },
         [](GameObject* t, GameObject*) { t->SetActive(true); }},
        {"parent inactive", [](GameObject*, GameObject* p) { p->SetActive(false); },
         [](GameObject*, GameObject* p) { p->SetActive(true); }},
    };
    // Made before holder and its child, so with equal z it lies under top and is found only when
    // top is out of the way.
    Box("bottom");
    auto* holder = e.CreateObject("holder");
    auto* top = Box("top", holder);
    for (const Case& c : cases) {
        c.off(top, holder);
        EXPECT_EQ(engine::Physics2D::OverlapPoint({0, 0}).gameObject->name, "bottom") << c.label;
        EXPECT_EQ(engine::Physics2D::OverlapPointAll({0, 0}).size(), 1u) << c.label;
        c.on(top, holder);
        EXPECT_EQ(engine::Physics2D::OverlapPoint({0, 0}).gameObject->name, "top") << c.label;
    }
    // After three rounds of off and on, each collider is still registered exactly once.
    EXPECT_EQ(engine::Physics2D::ColliderCount(), 2);
}

TEST_F(PhysicsTest, DestroyedCollidersLeaveTheRegistryAndHitsGoNull) {
    Box("bottom");
    auto* top = Box("top");
    // Kept across the destroy below to show that a hit does not keep its object alive: its handles
    // turn null once the frame ends.
    engine::Hit2D hit = engine::Physics2D::OverlapPoint({0, 0});
    ASSERT_EQ(hit.gameObject.Get(), top);

    engine::Destroy(top);
    EXPECT_EQ(engine::Physics2D::OverlapPoint({0, 0}).gameObject->name, "top");  // until the end of the frame
    // Destroy is carried out at the end of a frame, so a step is needed before the registry
    // shrinks from two to one.
    e.Step(1 / 60.f);
    EXPECT_FALSE(hit);
    EXPECT_EQ(hit.gameObject.Get(), nullptr);
    EXPECT_EQ(engine::Physics2D::OverlapPoint({0, 0}).gameObject->name, "bottom");
    EXPECT_EQ(engine::Physics2D::ColliderCount(), 1);
    EXPECT_FALSE(engine::Physics2D::OverlapPoint({5, 5}));
}

TEST_F(PhysicsTest, RaycastWithZeroDirectionIsThePointQuery) {
    Box("box");
    EXPECT_EQ(engine::Physics2D::Raycast({0.5f, 0}, {0, 0}).gameObject->name, "box");
    EXPECT_FALSE(engine::Physics2D::Raycast({3, 0}, {0, 0}));
    EXPECT_TRUE(errors.empty());

    // The origin lies inside the box, yet a ray with a real direction returns no hit and reports
    // one error that names the call, instead of quietly acting as a point query.
    EXPECT_FALSE(engine::Physics2D::Raycast({0.5f, 0}, {1, 0}));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Raycast"), std::string::npos);
}

TEST_F(PhysicsTest, QueriesWithoutCollidersFindNothing) {
    EXPECT_FALSE(engine::Physics2D::OverlapPoint({0, 0}));
    EXPECT_TRUE(engine::Physics2D::OverlapPointAll({0, 0}).empty());
    EXPECT_EQ(engine::Physics2D::ColliderCount(), 0);
}

TEST_F(PhysicsTest, ManyCollidersFindTheOneUnderThePoint) {
    for (int i = 0; i < 1000; ++i) {
        auto* o = e.CreateObject("cell" + std::to_string(i));
        // A grid of 40 columns with centres 2 apart. The integer division gives the row, so cell
        // 137 has column 17 and row 3 and sits at (34, 6).
        o->transform().SetLocalPosition({static_cast<float>(i % 40) * 2, static_cast<float>(i / 40) * 2, 0});
        o->AddComponent<engine::CircleCollider2D>()->SetRadius(0.9f);
    }
    // The point (34.5, 6) is 0.5 from the centre of cell 137, within its radius of 0.9. The point
    // (1, 1) is about 1.41 from its four nearest centres and hits none.
    EXPECT_EQ(engine::Physics2D::OverlapPoint({2 * 17 + 0.5f, 2 * 3}).gameObject->name, "cell137");
    EXPECT_FALSE(engine::Physics2D::OverlapPoint({1, 1}));  // between cells
}

}  // namespace
