/*
 * Pins down how an event treats its listeners: call order, duplicates, removal, changes made
 * during a call, destroyed components and arguments. Most listeners append a name to the shared
 * gCalls, which the fixture clears before each test, so comparing that vector shows who ran, how
 * often and in what order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/event.h"

using namespace engine;

namespace {
std::vector<std::string> gCalls;
void FreeA() { gCalls.push_back("A"); }
void FreeB() { gCalls.push_back("B"); }

// Two members on one object let the tests show that a delegate is matched by object and member
// together.
struct Listener {
    std::string id;
    void Hit() { gCalls.push_back(id); }
    void Other() { gCalls.push_back(id + "-other"); }
};

class ListenerComponent : public Component {
public:
    void Hit() { gCalls.push_back("component"); }
};

class EventTest : public ::testing::Test {
protected:
    void SetUp() override { gCalls.clear(); }
};
}  // namespace

TEST_F(EventTest, OrderedAndAddingTwiceRunsTwice) {
    Event<> ev;
    ev.Add(&FreeA);
    ev.Add(&FreeB);
    ev.Add(&FreeA);
    ev.Invoke();
    EXPECT_EQ(gCalls, (std::vector<std::string>{"A", "B", "A"}));
}

TEST_F(EventTest, RemoveTakesTheLastMatchingEntry) {
    Event<> ev;
    Listener x{"x"}, y{"y"};
    ev.Add<&Listener::Hit>(&x);
    ev.Add<&Listener::Hit>(&y);
    ev.Add<&Listener::Hit>(&x);
    // From x, y, x the last x goes, leaving x, y; taking the first would leave y, x.
    EXPECT_TRUE(ev.Remove<&Listener::Hit>(&x));
    EXPECT_FALSE(ev.Remove<&Listener::Other>(&x));  // same object, other member: not the same delegate
    ev.Invoke();
    EXPECT_EQ(gCalls, (std::vector<std::string>{"x", "y"}));
    EXPECT_FALSE(ev.Remove(&FreeA));  // absent: nothing happens
    EXPECT_EQ(ev.Count(), 2u);
}

TEST_F(EventTest, InvocationWorksOnASnapshot) {
    Event<> ev;
    Delegate<> self;
    // The lambda refers to self, which is filled by this assignment, so it can remove its own
    // entry while running. The first call still runs the old list, self and A; the removal and the
    // added B show only in the next.
    self = Delegate<>::Lambda(&self, [&] {
        gCalls.push_back("self");
        ev.Remove(self);
        ev.Add(&FreeB);
    });
    ev.Add(self);
    ev.Add(&FreeA);
    ev.Invoke();
    EXPECT_EQ(gCalls, (std::vector<std::string>{"self", "A"}));
    gCalls.clear();
    ev.Invoke();
    EXPECT_EQ(gCalls, (std::vector<std::string>{"A", "B"}));
}

TEST_F(EventTest, ComponentListenersAreSkippedOnceDestroyed) {
    Engine e;
    auto* c = e.CreateObject("l")->AddComponent<ListenerComponent>();
    Event<> ev;
    ev.Add<&ListenerComponent::Hit>(c);
    // Owned ties the lambda to the component, so it is skipped after the destroy just like the
    // member listener.
    ev.Add(Delegate<>::Owned(c, [] { gCalls.push_back("owned"); }));
    ev.Invoke();
    e.DestroyImmediate(c->gameObject());
    ev.Invoke();
    EXPECT_EQ(gCalls, (std::vector<std::string>{"component", "owned"}));
}

TEST_F(EventTest, ArgumentsAndRemoveAllOfOneListener) {
    Event<int> ev;
    int sum = 0;
    // Only the address matters: both lambdas share it as their key, so one RemoveAllOf drops both.
    // The sum is 2 + 20.
    int key = 0;
    ev.Add(Delegate<int>::Lambda(&key, [&](int v) { sum += v; }));
    ev.Add(Delegate<int>::Lambda(&key, [&](int v) { sum += 10 * v; }));
    ev.Invoke(2);
    EXPECT_EQ(sum, 22);
    ev.RemoveAllOf(&key);
    EXPECT_TRUE(ev.Empty());
}
