/*
 * Sends a MovableObject along a short bent path and back by tapping it and letting engine time
 * pass. A tap starts a trip of two legs, each lasting transactionTime, and isMoving stays true
 * until the second leg ends; taps in between are reported but start nothing. The tests follow the
 * trip through the object's position and the sign of its x scale, and read sounds and reports from
 * the trace.
 */
#include "activities/movable_object.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "activities_fixture.h"
#include "platform/engine/animator.h"

namespace {

using engine::Vector3;

class MovableObjectTest : public activitiestest::ActivityScene {
protected:
    // The object is built inactive so that the clip, the leg time and the path are in place before
    // activation. The path and the controller have initialisers of their own, which run before
    // this body, so they are ready for use.
    MovableObjectTest() {
        AddServices();
        controller->AddState("Swim", 1, true);
        engine::GameObject* o = engine::GameObject::Create("Fish");
        o->SetActive(false);
        o->transform().SetLocalPosition({0, 0, 0});
        // With a scale of 2 a turn shows as -2, which also proves that the size is kept when the
        // sign changes.
        o->transform().SetLocalScale({2, 2, 1});
        animator = o->AddComponent<engine::Animator>(controller);
        fish = o->AddComponent<MovableObject>();
        fish->clip = Clip("splash", 0.3f);
        fish->transactionTime = 2;
        fish->localPathArray = path;
        o->SetActive(true);
        Frame();
    }

    Vector3 At() const { return fish->transform().LocalPosition(); }
    float FacingX() const { return fish->transform().LocalScale().x; }

    // An L of 3 along x and then 2 along y, 5 in all. Since neither coordinate falls on the way
    // out, x + y is the distance travelled.
    const std::vector<Vector3> path = {{0, 0, 0}, {3, 0, 0}, {3, 2, 0}};
    std::shared_ptr<engine::AnimatorController> controller = std::make_shared<engine::AnimatorController>();
    engine::Animator* animator = nullptr;
    MovableObject* fish = nullptr;
};

TEST_F(MovableObjectTest, TripGoesOutAlongThePathAndBackInReverse) {
    fish->OnInteract();
    EXPECT_TRUE(fish->isMoving);
    EXPECT_TRUE(animator->enabled());
    EXPECT_EQ(Lines("analytics", "name", "param"), std::vector<std::string>{"Activity:Selected"});
    EXPECT_EQ(Lines("audio", "source", "clip"), std::vector<std::string>{"sfx:splash"});
    // Out: along the straight segments, never off them.
    float furthest = 0;
    for (int i = 0; i < 110; ++i) {
        Frame();
        const Vector3 p = At();
        // A curve that cut the corner would fail both tests: (2.5, 0.5) lies on neither segment.
        const bool onFirst = std::abs(p.y) < 1e-3f && p.x > -1e-3f && p.x < 3 + 1e-3f;
        const bool onSecond = std::abs(p.x - 3) < 1e-3f && p.y > -1e-3f && p.y < 2 + 1e-3f;
        EXPECT_TRUE(onFirst || onSecond) << p.x << "," << p.y;
        furthest = std::max(furthest, p.x + p.y);
    }
    // The corner is at 3 and the end at 5, so more than 4 means well into the second segment.
    EXPECT_GT(furthest, 4);
    Run(0.3f);  // the outward leg is over after 2 s
    EXPECT_TRUE(fish->isMoving);
    Run(2);
    EXPECT_FALSE(fish->isMoving);
    EXPECT_NEAR(At().x, 0, 1e-3);
    EXPECT_NEAR(At().y, 0, 1e-3);
    EXPECT_EQ(fish->localPathArray, path) << "the list keeps its first order";
    EXPECT_TRUE(animator->enabled()) << "the animation is left running";
    EXPECT_EQ(FacingX(), 2) << "no turning unless allowed";
}

TEST_F(MovableObjectTest, TwoQuickTapsStartOneTrip) {
    fish->OnInteract();
    Frames(3);
    fish->OnInteract();
    Run(1);
    fish->OnInteract();
    EXPECT_EQ(Lines("audio", "source", "clip").size(), 1u);
    // Just over 4.2 s after the first tap, past the 4 s of one trip. Had the tap at about 1 s
    // started the trip again, it would last until about 5 s and still be moving.
    Run(3.2f);
    EXPECT_FALSE(fish->isMoving) << "one trip: done after two legs of the first tap";
    // Every tap is still reported.
    EXPECT_EQ(trace.Of("analytics").size(), 3u);
    // Once the trip is over a tap works again.
    fish->OnInteract();
    EXPECT_TRUE(fish->isMoving);
    EXPECT_EQ(Lines("audio", "source", "clip").size(), 2u);
}

TEST_F(MovableObjectTest, WithRotationItFacesBackOnTheWayHomeAndAsAtStartAfter) {
    fish->isRotationAllowed = true;
    fish->OnInteract();
    struct Probe {
        float at;  // seconds after the tap
        float facing;
    };
    // The legs end at 2 s and 4 s, so the probes lie on both sides of each change: 1.9 and 2.2
    // around the turn, 3.9 and 4.3 around the return to the first facing.
    const std::vector<Probe> probes = {{1.0f, 2}, {1.9f, 2}, {2.2f, -2}, {3.9f, -2}, {4.3f, 2}, {6.0f, 2}};
    float now = 0;
    for (const Probe& p : probes) {
        // Run takes a length of time, not a moment: from 1.0 to 1.9 it runs 0.9 s.
        Run(p.at - now);
        now = p.at;
        EXPECT_EQ(FacingX(), p.facing) << p.at << " s";
    }
    EXPECT_FALSE(fish->isMoving);
}

TEST_F(MovableObjectTest, DestroyedMidTripEndsQuietly) {
    fish->OnInteract();
    Run(1);
    engine::Destroy(fish->gameObject());
    // Runs past the time when both legs would have ended, so a step left waiting would have come
    // due.
    Run(4);
    EXPECT_TRUE(trace.errors.empty()) << (trace.errors.empty() ? "" : trace.errors[0]);
}

}  // namespace
