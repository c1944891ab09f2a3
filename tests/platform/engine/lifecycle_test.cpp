/*
 * Pins down when components and objects are created, enabled, started, framed and destroyed, and
 * how hierarchy, transforms and rect layout follow from parents. Recorder components append a line
 * per callback to one shared log, and the lifecycle tests compare that log with the exact expected
 * order. Other tests hold Ref handles across a destroy and check when they turn null. Time moves
 * only when a test calls Step or RunFor, so anything logged before such a call happened at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.h"

using namespace engine;

namespace {
// Shared by all Recorders, so the order between different objects is visible too. It outlives the
// fixture and its engine, which is why SetUp empties it before each test.
std::vector<std::string> gLog;

// Logs each callback as id:event. The optional onFrame hook lets a test act from inside a frame,
// for instance destroy an object while the engine is stepping.
class Recorder : public Component {
public:
    explicit Recorder(std::string id) : id_(std::move(id)) {}
    std::function<void(Recorder&)> onFrame;

protected:
    void OnCreate() override { gLog.push_back(id_ + ":create"); }
    void OnEnable() override { gLog.push_back(id_ + ":enable"); }
    void OnStart() override { gLog.push_back(id_ + ":start"); }
    void OnFrame(float) override {
        gLog.push_back(id_ + ":frame");
        // The frame line is logged before the hook runs, so whatever the hook causes comes after
        // it in the log.
        if (onFrame) onFrame(*this);
    }
    void OnDisable() override { gLog.push_back(id_ + ":disable"); }
    void OnDestroy() override { gLog.push_back(id_ + ":destroy"); }

private:
    std::string id_;
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { gLog.clear(); }
    Engine e;
    static constexpr float DT = 1.0f / 60.0f;
};
}  // namespace

TEST_F(LifecycleTest, CreateEnableAtOnceStartBeforeFirstFrame) {
    auto* o = e.CreateObject("a");
    o->AddComponent<Recorder>("a");
    // No step has run yet: create and enable come from AddComponent itself, while start waits for
    // the first frame.
    EXPECT_EQ(gLog, (std::vector<std::string>{"a:create", "a:enable"}));
    e.Step(DT);
    e.Step(DT);
    EXPECT_EQ(gLog, (std::vector<std::string>{"a:create", "a:enable", "a:start", "a:frame", "a:frame"}));
}

TEST_F(LifecycleTest, InactiveObjectDefersCreateUntilFirstActive) {
    auto* parent = e.CreateObject("p");
    parent->SetActive(false);
    auto* child = e.CreateObject("c", parent);
    child->AddComponent<Recorder>("c");
    e.Step(DT);
    EXPECT_TRUE(gLog.empty());
    EXPECT_FALSE(child->ActiveInHierarchy());
    parent->SetActive(true);
    EXPECT_EQ(gLog, (std::vector<std::string>{"c:create", "c:enable"}));
    // Switching off and on before the first frame shows which callbacks repeat: enable and disable
    // run again, create does not, and start still comes once, right before the first frame.
    parent->SetActive(false);
    parent->SetActive(true);
    e.Step(DT);
    EXPECT_EQ(gLog, (std::vector<std::string>{"c:create", "c:enable", "c:disable", "c:enable", "c:start", "c:frame"}));
}

TEST_F(LifecycleTest, DisabledComponentIsCreatedButNotEnabledOrFramed) {
    auto* o = e.CreateObject("a");
    auto* r = o->AddComponent<Recorder>("a");
    // AddComponent has already enabled the component, so the log holds an enable before this
    // disable. Start is held back until the component is enabled again, and then comes just before
    // its first frame.
    r->SetEnabled(false);
    e.Step(DT);
    EXPECT_EQ(gLog, (std::vector<std::string>{"a:create", "a:enable", "a:disable"}));
    r->SetEnabled(true);
    e.Step(DT);
    EXPECT_EQ(gLog.back(), "a:frame");
    EXPECT_EQ(gLog[gLog.size() - 2], "a:start");
}

TEST_F(LifecycleTest, DestroyIsDeferredToTheEndOfTheFrameAndRefsGoNull) {
    auto* o = e.CreateObject("a");
    auto* child = e.CreateObject("b", o);
    child->AddComponent<Recorder>("b");
    auto* r = o->AddComponent<Recorder>("a");
    Ref<GameObject> ref(o);
    // Points into the child, which is never destroyed by name: it must turn null because its
    // parent goes.
    Ref<Recorder> childRef(child->GetComponent<Recorder>());
    e.Step(DT);
    gLog.clear();
    // The lambda captures locals by reference, which is fine as long as it runs within this test's
    // own steps.
    r->onFrame = [&](Recorder&) { e.Destroy(o); };
    e.Step(DT);
    // Still alive for the rest of the frame, gone after it: children torn down first.
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(gLog, (std::vector<std::string>{"b:frame", "a:frame", "b:disable", "b:destroy", "a:disable", "a:destroy"}));
}

TEST_F(LifecycleTest, ObjectDestroyedDuringFrameStillAnswersUntilFrameEnds) {
    auto* o = e.CreateObject("a");
    auto* other = e.CreateObject("b");
    Ref<GameObject> otherRef(other);
    bool aliveAfterDestroy = false;
    auto* r = o->AddComponent<Recorder>("a");
    r->onFrame = [&](Recorder&) {
        // The second step runs this hook again, when the object is gone. Without the early return
        // it would overwrite aliveAfterDestroy with false.
        if (!otherRef) return;
        e.Destroy(otherRef.Get());
        aliveAfterDestroy = static_cast<bool>(otherRef);
    };
    e.Step(DT);
    e.Step(DT);
    EXPECT_TRUE(aliveAfterDestroy);
    EXPECT_FALSE(otherRef);
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForEngineTime) {
    Ref<GameObject> ref(e.CreateObject("a"));
    e.Destroy(ref.Get(), 0.5f);
    // 0.45 s is short of the 0.5 s delay; the next 0.1 s brings the total to 0.55 s and passes it.
    e.RunFor(0.45f);
    EXPECT_TRUE(ref);
    e.RunFor(0.1f);
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, HierarchyLookupsAndSiblingOrder) {
    auto* root = e.CreateObject("root");
    auto* a = e.CreateObject("a", root);
    auto* b = e.CreateObject("b", root);
    auto* c = e.CreateObject("c", b);
    c->AddComponent<Recorder>("c");
    b->SetActive(false);
    // A path lookup from a parent reaches inactive objects, whereas the component search below
    // skips them unless passed true.
    EXPECT_EQ(root->Find("b/c"), c);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_NE(root->GetComponentInChildren<Recorder>(true), nullptr);
    EXPECT_EQ(e.Find("c"), nullptr);  // inactive objects are not found by name
    // The search upwards begins at the object itself, so c finds its own Recorder although b,
    // above it, is inactive.
    EXPECT_EQ(c->GetComponentInParent<Recorder>(), c->GetComponent<Recorder>());
    a->SetAsLastSibling();
    EXPECT_EQ(root->GetChild(0), b);
    EXPECT_EQ(a->GetSiblingIndex(), 1);
    // c was inactive only because of b; under the active a it becomes active without a SetActive
    // call of its own.
    c->SetParent(a);
    EXPECT_TRUE(c->ActiveInHierarchy());
    EXPECT_EQ(b->ChildCount(), 0);
}

TEST_F(LifecycleTest, WorldTransformThroughParents) {
    auto* p = e.CreateObject("p");
    p->transform().SetLocalPosition({10, 0, 0});
    p->transform().SetLocalEulerAngles({0, 0, 90});
    p->transform().SetLocalScale({2, 2, 1});
    auto* c = e.CreateObject("c", p);
    c->transform().SetLocalPosition({1, 0, 0});
    // The local point (1, 0, 0) is scaled by 2 to (2, 0, 0), turned 90 degrees to (0, 2, 0), then
    // moved by the parent to (10, 2, 0).
    Vector3 w = c->transform().Position();
    EXPECT_NEAR(w.x, 10, 1e-4);
    EXPECT_NEAR(w.y, 2, 1e-4);
    EXPECT_NEAR(c->transform().LossyScale().x, 2, 1e-6);
    c->transform().SetPosition({0, 0, 0});
    EXPECT_NEAR(c->transform().Position().x, 0, 1e-4);
    EXPECT_NEAR(c->transform().Position().y, 0, 1e-4);
    // Re-parenting with world position kept.
    c->SetParent(nullptr, true);
    EXPECT_NEAR(c->transform().Position().x, 0, 1e-4);
    // c had no scale or rotation of its own, so to look the same without a parent it must take
    // over the parent's 2 and 90 degrees as local values.
    EXPECT_NEAR(c->transform().LocalScale().x, 2, 1e-6);
    EXPECT_NEAR(c->transform().LocalEulerAngles().z, 90, 1e-4);
}

TEST_F(LifecycleTest, UiRectLayoutInParent) {
    auto* parent = e.CreateObject("panel");
    parent->AddRect().sizeDelta = {400, 200};
    auto* child = e.CreateObject("button", parent);
    UiRect& r = child->AddRect();
    r.anchorMin = r.anchorMax = {1, 1};  // top-right corner
    r.pivot = {1, 1};
    r.sizeDelta = {50, 20};
    r.anchoredPosition = {-10, -10};
    // The 400 x 200 panel is centred on the origin, so its top-right corner is (200, 100); the
    // offset of -10 on both axes puts the child's pivot at (190, 90).
    Vector3 pos = child->transform().Position();
    EXPECT_FLOAT_EQ(pos.x, 190);
    EXPECT_FLOAT_EQ(pos.y, 90);
    r.Stretch(5, 5, 5, 5);
    // Margins of 5 on each side take 10 off both dimensions. The right edge is then at 195, so x
    // 198 lies inside the panel but outside the child.
    EXPECT_EQ(r.Size(), (Vector2{390, 190}));
    EXPECT_TRUE(r.ContainsWorldPoint({0, 0}));
    EXPECT_FALSE(r.ContainsWorldPoint({198, 0}));
}

TEST_F(LifecycleTest, RefsStayNullAfterSlotReuse) {
    Ref<GameObject> old(e.CreateObject("a"));
    e.DestroyImmediate(old.Get());
    auto* fresh = e.CreateObject("b");
    // The new object may take the place of the old one, but a Ref made for the old one must not
    // come to life and point at it.
    EXPECT_FALSE(old);
    EXPECT_TRUE(Ref<GameObject>(fresh));
    EXPECT_NE(fresh->GetInstanceID(), 0);
}
