// UIPanel: the fade in and the input switches, the frozen fade of DeactivatePanel, back buttons, the child
// panel cache, and the per-frame visibility check against the canvas rectangle with its notices in order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/button.h"
#include "platform/engine/canvas.h"
#include "platform/engine/canvas_group.h"
#include "platform/engine/device.h"
#include "platform/engine/engine.h"
#include "platform/engine/toggle.h"
#include "platform/tween/tweens.h"
#include "ui/ui_panel.h"

namespace {

// All waits in these tests run in steps of one sixtieth of a second, so Run(0.1f) is about six
// frames: enough to catch a fade part way, too few to finish it.
constexpr float DT = 1.0f / 60.0f;

// Records its notices, in one log shared by a tree of panels.
class LoggingPanel : public UIPanel {
public:
    // Null keeps the panel silent. MakePanel sets it before the panel is switched on, so notices
    // from the first frames are recorded too.
    std::vector<std::string>* log = nullptr;
    int backs = 0;
    void OnVisible() override {
        if (log) log->push_back(gameObject()->name + " visible");
    }
    void OnInvisible() override {
        if (log) log->push_back(gameObject()->name + " invisible");
    }
    // Replaces the base action, so a test can count presses without the panel doing anything else.
    void PressBack() override { ++backs; }
};

class UIPanelTest : public ::testing::Test {
protected:
    // The screen size is set before the canvas is created because the edge cases depend on it:
    // half of 1280 plus half of a 200 wide panel gives the 740 used there.
    UIPanelTest() {
        engine::Device::SetScreenSize(1280, 800);
        canvas = e.CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        e.Step(DT);
    }
    // The screen size is static state of Device, so it is put back here and does not leak into the
    // next test.
    ~UIPanelTest() override { engine::Device::Reset(); }

    // A 200 x 200 panel at `centre` (reference pixels from the canvas centre), configured before creation.
    template <class Configure>
    LoggingPanel* MakePanel(const std::string& name, engine::GameObject* parent, Configure configure,
                            engine::Vector2 centre = {}) {
        engine::GameObject* o = e.CreateObject(name, parent);
        // The object is off while the component is added and configured, so settings such as
        // isActiveOnStart and BackButtons are in place when SetActive(true) starts the panel.
        // Setting them after that call would be too late for what the panel does on starting.
        o->SetActive(false);
        engine::UiRect& r = o->AddRect();
        r.sizeDelta = {200, 200};
        r.anchoredPosition = centre;
        auto* panel = o->AddComponent<LoggingPanel>();
        panel->log = &log;
        configure(*panel);
        o->SetActive(true);
        return panel;
    }
    // Keeps the panel's defaults: it fades in by itself and does not check its visibility against
    // the canvas.
    LoggingPanel* MakePanel(const std::string& name, engine::GameObject* parent) {
        return MakePanel(name, parent, [](LoggingPanel&) {});
    }
    void Run(float seconds) { e.RunFor(seconds, DT); }

    engine::Engine e;
    engine::GameObject* canvas = nullptr;
    std::vector<std::string> log;
};

TEST_F(UIPanelTest, APanelActiveOnStartFadesInAndThenTurnsItsInputOn) {
    LoggingPanel* p = MakePanel("P", canvas);
    engine::CanvasGroup* group = p->GetCanvasGroup();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(p->gameObject()->GetComponent<engine::CanvasGroup>(), group) << "added where there was none";
    // Tweens are looked up by tag, and the fade is already registered before any frame has run.
    EXPECT_TRUE(tween::IsTweening(p->ActivateTag()));
    Run(0.1f);
    EXPECT_GT(group->alpha, 0.0f);
    // Both flags wait for the end of the fade: alpha has risen after 0.1 s, yet neither is set
    // until the run reaches 0.25 s in total.
    EXPECT_FALSE(p->IsVisible);
    EXPECT_FALSE(p->IsPanelActive);
    Run(0.15f);
    EXPECT_FLOAT_EQ(group->alpha, 1);
    EXPECT_TRUE(p->IsVisible);
    EXPECT_TRUE(p->IsPanelActive);
    EXPECT_TRUE(group->interactable);
    EXPECT_TRUE(group->blocksRaycasts);
}

TEST_F(UIPanelTest, APanelNotActiveOnStartIsClearAndKeepsItsGroupsInputSwitches) {
    // Both values are tried, since a panel that forced its switches to one fixed state would still
    // pass with the other.
    for (bool input : {false, true}) {
        LoggingPanel* p = MakePanel("P", canvas, [input](LoggingPanel& panel) {
            panel.isActiveOnStart = false;
            // The group exists before the panel starts, so the panel has to take over this one
            // along with its switches.
            auto* g = panel.gameObject()->AddComponent<engine::CanvasGroup>();
            g->interactable = input;
            g->blocksRaycasts = input;
        });
        Run(0.5f);
        engine::CanvasGroup* group = p->GetCanvasGroup();
        EXPECT_FLOAT_EQ(group->alpha, 0);
        EXPECT_EQ(group->interactable, input);
        EXPECT_EQ(group->blocksRaycasts, input);
        EXPECT_FALSE(p->IsPanelActive);
        EXPECT_FALSE(p->IsVisible);
        EXPECT_FALSE(p->IsAlphaOn());
        e.DestroyImmediate(p->gameObject());
    }
}

TEST_F(UIPanelTest, DeactivatingDuringTheFadeFreezesItAndLeavesVisibilityAndInputAsTheyWere) {
    LoggingPanel* p = MakePanel("P", canvas, [](LoggingPanel& panel) { panel.isActiveOnStart = false; });
    engine::CanvasGroup* group = p->GetCanvasGroup();
    // Input is turned off by hand so that a completed activation would show as a change. It must
    // still be off after the fade has been stopped.
    group->interactable = false;
    p->ActivatePanel();
    Run(0.1f);
    p->DeactivatePanel();
    const float frozen = group->alpha;
    EXPECT_GT(frozen, 0.0f);
    EXPECT_LT(frozen, 1.0f);
    // Long enough for a whole fade, so an alpha equal to the frozen value proves that the tween
    // was stopped and not merely slowed. The completion step did not run either, which is why the
    // flags below stay false.
    Run(0.5f);
    EXPECT_FLOAT_EQ(group->alpha, frozen);
    EXPECT_FALSE(p->IsVisible);
    EXPECT_FALSE(group->interactable);
    EXPECT_FALSE(p->IsPanelActive);
    // At once, before a frame has run: the fade never shows.
    group->alpha = 0;
    p->ActivatePanel();
    p->DeactivatePanel();
    Run(0.5f);
    EXPECT_FLOAT_EQ(group->alpha, 0);
}

TEST_F(UIPanelTest, ActivatingStopsADeactivationTweenAndActivatesTheObject) {
    LoggingPanel* p = MakePanel("P", canvas, [](LoggingPanel& panel) { panel.isActiveOnStart = false; });
    p->GetCanvasGroup()->alpha = 1;
    // The hide tween is started directly and given the deactivation tag, because that tag is how
    // ActivatePanel finds the tween it has to stop.
    p->HideAnimation().SetId(p->DeactivateTag());
    Run(0.05f);
    // With the object off as well, ActivatePanel has two things to undo: the running tween and the
    // inactive object.
    p->gameObject()->SetActive(false);
    p->ActivatePanel();
    EXPECT_TRUE(p->gameObject()->ActiveSelf());
    EXPECT_FALSE(tween::IsTweening(p->DeactivateTag()));
    // A surviving hide tween would pull alpha towards 0 against the new fade, so reaching exactly
    // 1 also confirms that it is gone.
    Run(0.3f);
    EXPECT_FLOAT_EQ(p->GetCanvasGroup()->alpha, 1);
    EXPECT_TRUE(p->IsPanelActive);
}

TEST_F(UIPanelTest, TwoPanelsKeepTheirTweensApart) {
    auto hidden = [](LoggingPanel& panel) { panel.isActiveOnStart = false; };
    LoggingPanel* a = MakePanel("A", canvas, hidden);
    LoggingPanel* b = MakePanel("B", canvas, hidden);
    a->ActivatePanel();
    b->ActivatePanel();
    Run(0.05f);
    EXPECT_NE(a->ActivateTag(), b->ActivateTag());
    // The instance id keeps the tags of two panels apart: id 42 would give "42Activate" and
    // "42Deactivate". A shared tag would make stopping one panel stop the other.
    EXPECT_EQ(a->ActivateTag(), std::to_string(a->GetInstanceID()) + "Activate");
    EXPECT_EQ(a->DeactivateTag(), std::to_string(a->GetInstanceID()) + "Deactivate");
    a->DeactivatePanel();
    Run(0.3f);
    EXPECT_GT(a->GetCanvasGroup()->alpha, 0.0f);
    EXPECT_LT(a->GetCanvasGroup()->alpha, 1.0f);
    EXPECT_FLOAT_EQ(b->GetCanvasGroup()->alpha, 1);
    EXPECT_TRUE(b->IsPanelActive);
}

TEST_F(UIPanelTest, DeactivateControlTurnsInputOffAndMayDeactivateTheObject) {
    for (bool disable : {false, true}) {
        LoggingPanel* p = MakePanel("P", canvas, [disable](LoggingPanel& panel) {
            panel.DisableObjectOnDeactivation = disable;
        });
        // The fade must finish first, because only then is the input on and turning it off a
        // visible change.
        Run(0.3f);
        p->DeactivateControl();
        EXPECT_FALSE(p->GetCanvasGroup()->interactable);
        EXPECT_FALSE(p->GetCanvasGroup()->blocksRaycasts);
        EXPECT_FALSE(p->IsPanelActive);
        EXPECT_EQ(p->gameObject()->ActiveSelf(), !disable);
        e.DestroyImmediate(p->gameObject());
    }
}

TEST_F(UIPanelTest, BackButtonsLoseTheirListenersAndRunPressBack) {
    engine::GameObject* bo = e.CreateObject("Back", canvas);
    auto* button = bo->AddComponent<engine::Button>();
    int old = 0;
    // A listener that was there before the panel. Its count must stay 0, as the panel clears the
    // button's listeners before adding its own.
    button->onClick.Add(engine::Delegate<>::Lambda(nullptr, [&old] { ++old; }));
    LoggingPanel* p = MakePanel("P", canvas, [button](LoggingPanel& panel) { panel.BackButtons = {button}; });
    button->onClick.Invoke();
    EXPECT_EQ(old, 0);
    EXPECT_EQ(p->backs, 1);
}

TEST_F(UIPanelTest, TheCacheHoldsPanelDescendantsInOrderOnlyThroughPanelsAndOnlyOnce) {
    LoggingPanel* root = MakePanel("Root", canvas, [](LoggingPanel& panel) { panel.isActiveOnStart = false; });
    // Built before the children exist: made again here by hand.
    root->isDirty = true;
    LoggingPanel* a = MakePanel("A", root->gameObject());
    LoggingPanel* a1 = MakePanel("A1", a->gameObject());
    engine::GameObject* plain = e.CreateObject("Plain", root->gameObject());
    // Plain carries no UIPanel, so the walk stops there and this panel stays out of the cache
    // although it is a descendant of Root.
    MakePanel("UnderPlain", plain);
    LoggingPanel* b = MakePanel("B", root->gameObject());
    // Activating a dirty panel rebuilds the cache and clears the flag. The walk is depth first,
    // with each panel ahead of its own children: A, A1, then B.
    root->ActivatePanel();
    std::vector<UIPanel*> cached;
    for (auto& r : root->ChildUIPanelCache) cached.push_back(r.Get());
    EXPECT_EQ(cached, (std::vector<UIPanel*>{a, a1, b}));
    EXPECT_FALSE(root->isDirty);
    // The flag is clear by now, so the second activation reuses the old list. Code that adds a
    // child panel later has to set isDirty for it to be picked up.
    MakePanel("Late", root->gameObject());
    root->ActivatePanel();
    EXPECT_EQ(root->ChildUIPanelCache.size(), 3u) << "panels added later are not in the cache";
}

TEST_F(UIPanelTest, LeavingTheCanvasReportsInvisibleOnceChildrenFirstAndComingBackVisibleOnce) {
    LoggingPanel* p = MakePanel("P", canvas, [](LoggingPanel& panel) { panel.CheckForVisiblity = true; });
    // C keeps the default and does not check for itself. Its notices come from P, which passes its
    // result on to the panels in its cache.
    LoggingPanel* c = MakePanel("C", p->gameObject());
    // C was created after P, so the cache has to be marked for rebuilding or P would not know
    // about it.
    p->isDirty = true;
    Run(0.3f);
    ASSERT_TRUE(p->IsVisible);
    log.clear();
    // At x 2000 the left edge is at 1900, far beyond the canvas edge at 640.
    p->gameObject()->rect()->anchoredPosition = {2000, 0};
    // About twelve frames pass, yet each panel logs one line: a notice is sent on a change of
    // state, not on every check.
    Run(0.2f);
    EXPECT_EQ(log, (std::vector<std::string>{"C invisible", "P invisible"}));
    EXPECT_FALSE(p->IsVisible);
    EXPECT_FALSE(c->IsVisible);
    log.clear();
    p->gameObject()->rect()->anchoredPosition = {0, 0};
    Run(0.2f);
    EXPECT_EQ(log, (std::vector<std::string>{"C visible", "P visible"}));
    EXPECT_TRUE(c->IsVisible);
}

TEST_F(UIPanelTest, TouchingTheCanvasEdgeCountsAsInside) {
    // The canvas is 1280 wide: a 200 wide panel centred 740 right of the middle touches its right edge.
    struct Case {
        float x;
        bool visible;
    };
    // At x 740 the left edge is 740 - 100 = 640, exactly the canvas edge, and still counts as
    // inside. At 741 it is 641 and the panel is out. The negative values mirror this on the left.
    for (const Case& k : {Case{740, true}, Case{739, true}, Case{741, false}, Case{-740, true}, Case{-741, false}}) {
        LoggingPanel* p = MakePanel("P", canvas, [](LoggingPanel& panel) { panel.CheckForVisiblity = true; },
                                    {k.x, 0});
        Run(0.3f);
        EXPECT_EQ(p->IsVisible, k.visible) << "x " << k.x;
        e.DestroyImmediate(p->gameObject());
    }
}

TEST_F(UIPanelTest, APanelAtOpacityZeroIsInvisibleInsideTheCanvas) {
    LoggingPanel* p = MakePanel("P", canvas, [](LoggingPanel& panel) { panel.CheckForVisiblity = true; });
    Run(0.3f);
    log.clear();
    // Alpha is set directly while the panel stays in the middle, so opacity alone causes the
    // notice.
    p->GetCanvasGroup()->alpha = 0;
    Run(0.1f);
    EXPECT_EQ(log, std::vector<std::string>{"P invisible"});
    EXPECT_FALSE(p->IsVisible);
}

TEST_F(UIPanelTest, WithoutTheCheckNothingIsReported) {
    LoggingPanel* p = MakePanel("P", canvas);
    Run(0.3f);
    // Far outside the canvas, but with the check off nobody looks: IsVisible keeps the value from
    // the end of the fade.
    p->gameObject()->rect()->anchoredPosition = {5000, 0};
    Run(0.2f);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(p->IsVisible) << "the last result stays";
}

TEST_F(UIPanelTest, AccessorsFindOrAddOnlyWhenAskedAndSettersReplace) {
    LoggingPanel* p = MakePanel("P", canvas);
    // Asked before the flags are set, the accessors return null and add nothing. Once isToggle and
    // isButton are true, the same calls add the component.
    EXPECT_EQ(p->GetToggle(), nullptr);
    EXPECT_EQ(p->GetButton(), nullptr);
    p->isToggle = true;
    p->isButton = true;
    engine::Toggle* toggle = p->GetToggle();
    engine::Button* button = p->GetButton();
    ASSERT_NE(toggle, nullptr);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(p->gameObject()->GetComponent<engine::Toggle>(), toggle);
    EXPECT_EQ(p->GetToggle(), toggle) << "cached, not added twice";
    EXPECT_EQ(p->gameObject()->GetComponents<engine::Button>().size(), 1u);
    EXPECT_EQ(p->GetCanvas(), canvas->GetComponent<engine::Canvas>());
    EXPECT_EQ(p->GetParentRect(), canvas->rect());
    EXPECT_EQ(p->GetRect(), p->gameObject()->rect());
    engine::GameObject* other = e.CreateObject("Other", canvas);
    auto* otherButton = other->AddComponent<engine::Button>();
    p->SetButton(otherButton);
    EXPECT_EQ(p->GetButton(), otherButton);
    // The setter replaces the cached rectangle only. The panel's own object keeps the one it was
    // created with.
    p->SetRect(&other->AddRect());
    EXPECT_EQ(p->GetRect(), other->rect());
}

TEST_F(UIPanelTest, TheCanvasIsFoundAmongTheRootsDescendantsWhenTheRootHasNone) {
    engine::GameObject* holder = e.CreateObject("Holder");
    // The canvas sits in a sibling branch, so a search upwards from the panel would miss it. It is
    // found by going to the root and searching down.
    engine::GameObject* inner = e.CreateObject("InnerCanvas", holder);
    auto* innerCanvas = inner->AddComponent<engine::Canvas>();
    inner->AddRect();
    engine::GameObject* branch = e.CreateObject("Branch", holder);
    LoggingPanel* p = MakePanel("P", branch);
    EXPECT_EQ(p->GetCanvas(), innerCanvas);
    // The parent rectangle is that of the canvas found, not that of Branch, the panel's direct
    // parent.
    EXPECT_EQ(p->GetParentRect(), inner->rect());
}

}  // namespace
