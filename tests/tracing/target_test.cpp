// The proximity trigger: it fires once when the awaited object comes within reach in the x/y plane, tells the
// listener on its listener object if there is one, and fires again only after being enabled again.
#include <gtest/gtest.h>

#include <vector>

#include "tracing/i_target_listener.h"
#include "tracing/target.h"
#include "tracing_fixture.h"

namespace tracingtest {
namespace {

using ABC::Tracing::ITargetListener;
using ABC::Tracing::Target;

// It is a component as well as a listener, so it can sit on the listener object where the trigger
// looks for one. Calls are kept in order with both arguments, which lets a test check the count
// and who was reported.
class RecordingListener final : public Component, public ITargetListener {
public:
    struct Call {
        GameObject* target;
        GameObject* traveller;
    };
    std::vector<Call> calls;
    void TargetReached(GameObject* target, GameObject* traveller) override { calls.push_back({target, traveller}); }
};

class TargetTest : public ::testing::Test {
protected:
    // The two objects start 5 units apart on the same height, so nothing is in reach until a test
    // moves the traveller. The listener object is left without a listener, and tests that want
    // calls add one themselves.
    TargetTest() {
        spot = scene.e.CreateObject("Spot");
        spot->transform().SetPosition({2, 1, 0});
        traveller = scene.e.CreateObject("Traveller");
        traveller->transform().SetPosition({-3, 1, 0});
        listenerObject = scene.e.CreateObject("Listener");
        trigger = spot->AddComponent<Target>();
        trigger->correct = traveller;
        trigger->listenerGO = listenerObject;
    }
    // The new position is noticed only when a frame runs, so moving and stepping belong together
    // here.
    void MoveTo(Vector3 p) {
        traveller->transform().SetPosition(p);
        scene.Frames(1);
    }

    TracingScene scene;
    GameObject* spot = nullptr;
    GameObject* traveller = nullptr;
    GameObject* listenerObject = nullptr;
    Target* trigger = nullptr;
};

TEST_F(TargetTest, ReachingWithinTheDistanceInThePlaneFiresOnceWithTargetAndTraveller) {
    auto* listener = listenerObject->AddComponent<RecordingListener>();
    trigger->targetDistance = 0.5f;
    MoveTo({1.4f, 1, 0});
    EXPECT_TRUE(listener->calls.empty()) << "0.6 away is not there yet";
    EXPECT_TRUE(trigger->_targetEnabled);
    // The values 2, 1.5 and 0.5 are exact in binary floating point, so this checks that a distance
    // equal to targetDistance counts as reached, with no rounding slack needed.
    MoveTo({1.5f, 1, -7});  // exactly at the distance; depth does not count
    ASSERT_EQ(listener->calls.size(), 1u);
    EXPECT_EQ(listener->calls[0].target, spot);
    EXPECT_EQ(listener->calls[0].traveller, traveller);
    EXPECT_FALSE(trigger->_targetEnabled);
    MoveTo({2, 1, 0});
    scene.Frames(5);
    EXPECT_EQ(listener->calls.size(), 1u) << "once until enabled again";
    // The traveller still stands on the spot, so enabling is enough for the next frame to fire
    // again. It does not have to leave and come back.
    trigger->EnableTarget();
    scene.Frames(1);
    EXPECT_EQ(listener->calls.size(), 2u);
}

TEST_F(TargetTest, ADisabledTriggerIgnoresTheTraveller) {
    auto* listener = listenerObject->AddComponent<RecordingListener>();
    trigger->DisableTarget();
    MoveTo({2, 1, 0});
    EXPECT_TRUE(listener->calls.empty());
    EXPECT_FALSE(trigger->_targetEnabled);
}

TEST_F(TargetTest, AListenerObjectWithNoListenerStillDisablesTheTrigger) {
    // This offset is 0.5 on both axes, about 0.71 in a straight line, and targetDistance is not
    // set here. The test therefore relies on the default distance covering that much.
    MoveTo({2.5f, 1.5f, 0});
    EXPECT_FALSE(trigger->_targetEnabled);
    trigger->listenerGO = nullptr;
    trigger->EnableTarget();
    scene.Frames(1);
    EXPECT_FALSE(trigger->_targetEnabled) << "and with no listener object at all";
}

TEST_F(TargetTest, ATravellerThatIsGoneReachesNothing) {
    auto* listener = listenerObject->AddComponent<RecordingListener>();
    // No frame runs between the move and the destruction, so the trigger never sees a living
    // traveller in reach. Its reference to the destroyed object must then count as nobody.
    traveller->transform().SetPosition({2, 1, 0});
    engine::DestroyImmediate(traveller);
    scene.Frames(3);
    EXPECT_TRUE(trigger->_targetEnabled);
    EXPECT_TRUE(listener->calls.empty());
}

}  // namespace
}  // namespace tracingtest
