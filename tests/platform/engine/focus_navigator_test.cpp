/*
 * Plays keys and taps into a small scene and checks where the keyboard focus goes, what enter does
 * there, and when the focus is lost. A test places controls by their centres, sends a key that is
 * reported to the input and handled in one engine step, then reads the focused name, the click
 * counts or the ring. Positions count from the bottom-left corner, so a larger y is higher on the
 * screen. Changes made straight to an object are followed by a run of the engine before the result
 * is read. The table-driven tests build a new scene for each case, because focus and clicks live
 * in the scene.
 */
#include "platform/engine/focus_navigator.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "focus_fixture.h"
#include "platform/engine/canvas_group.h"
#include "platform/engine/input_field.h"
#include "platform/engine/rect_mask.h"
#include "platform/engine/slider.h"
#include "platform/engine/toggle.h"
#include "platform/engine/toggle_group.h"

using namespace engine;
using focustest::FocusScene;
using Names = std::vector<std::string>;

namespace {

// Six buttons made out of reading order: a top row of three of different heights (their centres not level),
// a middle row of two, one at the bottom.
void MakeRows(FocusScene& s) {
    // The top row's centres lie at 690, 710 and 700, so sorting by height alone would give
    // TopMiddle, TopRight, TopLeft. The three boxes overlap in height (620 to 760, 680 to 740 and
    // 650 to 750), which is what makes them one row.
    s.Clickable("Bottom", {640, 100});
    s.Clickable("TopRight", {1100, 700});
    s.Clickable("MidRight", {1000, 400});
    s.Clickable("TopMiddle", {600, 710}, {100, 60});
    s.Clickable("MidLeft", {200, 420});
    s.Clickable("TopLeft", {100, 690}, {100, 140});
}

const Names READING_ORDER = {"TopLeft", "TopMiddle", "TopRight", "MidLeft", "MidRight", "Bottom"};

// Records the pointer handlers a tap reaches on its object, in order.
class HandlerLog : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
public:
    // Not owned, and it must be set before the first pointer event, since the handlers use it
    // unchecked. A test can point it at another list halfway to keep two runs apart.
    std::vector<std::string>* log = nullptr;
    void OnPointerDown(PointerEventData&) override { log->push_back("down"); }
    void OnPointerUp(PointerEventData&) override { log->push_back("up"); }
    void OnPointerClick(PointerEventData&) override { log->push_back("click"); }
};

// Whether this frame's enter was left for the rest of the frame.
class EnterReader : public Component {
public:
    // Counts frames in which the enter could still be read. It looks with GetKeyDown and does not
    // consume, so the reader itself never takes the key from others.
    int seen = 0;

protected:
    void OnFrame(float) override {
        if (Engine::Current().input().GetKeyDown(Key::Enter)) ++seen;
    }
};

}  // namespace

TEST(FocusNavigatorOrder, TabStartsOnNothingThenGoesInReadingOrderAndWrapsRound) {
    FocusScene s;
    MakeRows(s);
    s.Run(0.1f);
    EXPECT_EQ(s.Focused(), "") << "nothing has the focus before the first Tab";
    EXPECT_EQ(s.ReachableNames(), READING_ORDER);

    Names expected = READING_ORDER;
    expected.push_back("TopLeft");  // past the last comes the first again
    // Seven presses over six controls: the seventh shows the wrap.
    EXPECT_EQ(s.Walk(7), expected);
}

TEST(FocusNavigatorOrder, ShiftTabGoesBackAndWrapsFromTheFirstToTheLast) {
    FocusScene s;
    MakeRows(s);
    s.Run(0.1f);
    EXPECT_EQ(s.Walk(2, true), (Names{"Bottom", "MidRight"})) << "the first Shift+Tab takes the last control";

    // A second scene, because the first one reached Bottom from no focus at all. Here the step
    // back starts on TopLeft, so it has to wrap.
    FocusScene t;
    MakeRows(t);
    t.Tab();
    ASSERT_EQ(t.Focused(), "TopLeft");
    t.ShiftTab();
    EXPECT_EQ(t.Focused(), "Bottom");
    t.Tab();
    EXPECT_EQ(t.Focused(), "TopLeft");
}

TEST(FocusNavigatorOrder, TheOrderFollowsControlsThatMove) {
    FocusScene s;
    Button* a = s.Clickable("A", {200, 600});
    s.Clickable("B", {600, 600});
    s.Tab();
    ASSERT_EQ(s.Focused(), "A");
    a->gameObject()->rect()->anchoredPosition = {900, 600};  // A is now right of B
    s.Tab();
    EXPECT_EQ(s.Focused(), "B") << "A is last now: the next one is the first, B";
    s.Tab();
    EXPECT_EQ(s.Focused(), "A");
}

TEST(FocusNavigatorPress, EnterPressesTheFocusedButtonOnceAndOnlyIt) {
    FocusScene s;
    MakeRows(s);
    s.Enter();
    // A name enters the map when its button is clicked, so an empty map means that no button was
    // pressed. Comparing the whole map further down rules out the other five in the same way.
    EXPECT_TRUE(s.clicks.empty()) << "enter with nothing focused presses nothing";
    s.Tab();
    s.Tab();
    s.Enter();
    EXPECT_EQ(s.clicks, (std::map<std::string, int>{{"TopMiddle", 1}}));
    // Frames without a key: a press left hanging or repeated would raise the count here.
    s.Run(0.5f);
    EXPECT_EQ(s.clicks["TopMiddle"], 1) << "one enter, one click";
    s.Enter();
    EXPECT_EQ(s.clicks["TopMiddle"], 2);
    EXPECT_EQ(s.Focused(), "TopMiddle") << "pressing keeps the focus";
}

TEST(FocusNavigatorPress, EnterReachesTheSameHandlersInTheSameOrderAsATap) {
    FocusScene s;
    Button* b = s.Clickable("Play", {640, 400});
    std::vector<std::string> byPointer, byKey;
    auto* log = b->gameObject()->AddComponent<HandlerLog>();
    log->log = &byPointer;
    s.Tap({640, 400});
    // From here on the same component writes to the other list, so the tap and the enter can be
    // compared step by step.
    log->log = &byKey;
    s.Tab();
    s.Enter();
    EXPECT_EQ(byPointer, (std::vector<std::string>{"down", "up", "click"}));
    EXPECT_EQ(byKey, byPointer);
    // One click from the tap and one from the enter.
    EXPECT_EQ(s.clicks["Play"], 2);
    EXPECT_NE(b->CurrentState(), Selectable::State::Pressed) << "the key's press ends with it";
}

TEST(FocusNavigatorPress, EnterFlipsAFocusedToggle) {
    FocusScene s;
    GameObject* o = s.Box("Sound", {640, 400}, {100, 100});
    auto* toggle = o->AddComponent<Toggle>();
    s.Tab();
    s.Enter();
    EXPECT_TRUE(toggle->IsOn());
    s.Enter();
    EXPECT_FALSE(toggle->IsOn());
}

TEST(FocusNavigatorPress, AnEnterThatPressesIsTakenAndOneThatDoesNotIsLeft) {
    FocusScene s;
    s.Clickable("Play", {640, 400});
    // An object of its own that is not a control, so Tab cannot land on it and it sees what the
    // focus leaves over.
    auto* reader = s.e.CreateObject("Reader")->AddComponent<EnterReader>();
    s.Enter();
    EXPECT_EQ(reader->seen, 1) << "with no focus the enter is for whoever listens";
    s.Tab();
    s.Enter();
    // Still 1: the button was clicked in that step, and the reader found no enter in it.
    EXPECT_EQ(reader->seen, 1) << "the focus took it";
    EXPECT_EQ(s.clicks["Play"], 1);
}

TEST(FocusNavigatorPress, ATextFieldReachedByTabOpensForTypingAndKeepsItsEnter) {
    FocusScene s;
    GameObject* o = s.Box("Field", {640, 600}, {600, 100});
    auto* field = o->AddComponent<InputField>();
    std::vector<std::string> submits, ends;
    field->onSubmit.Add(Delegate<const std::string&>::Lambda(&submits, [&](const std::string& v) { submits.push_back(v); }));
    field->onEndEdit.Add(Delegate<const std::string&>::Lambda(&ends, [&](const std::string& v) { ends.push_back(v); }));
    // Lower on the screen than the field, so it is the next stop after it.
    s.Clickable("Send", {640, 300});

    s.Tab();
    ASSERT_EQ(s.Focused(), "Field");
    s.Enter();
    EXPECT_TRUE(field->IsFocused()) << "enter on the field opens it, as a tap does";
    EXPECT_TRUE(submits.empty()) << "the enter that opened it is not also its submit";

    // Text and enter go in separate steps, so the field holds "hi" before the enter submits it.
    s.e.input().ReportText("hi");
    s.e.Step(uitest::DT);
    s.Enter();
    EXPECT_EQ(submits, (std::vector<std::string>{"hi"})) << "while typing, enter is the field's";
    EXPECT_FALSE(field->IsFocused());
    EXPECT_TRUE(s.clicks.empty());

    s.Enter();  // open again, then move on with Tab
    ASSERT_TRUE(field->IsFocused());
    s.Tab();
    EXPECT_FALSE(field->IsFocused()) << "Tab ends the typing";
    // One end came with the enter that submitted, the other with the Tab. The submits stay at one
    // to the end of the test, so leaving by Tab ends the edit without submitting it.
    EXPECT_EQ(ends.size(), 2u);
    EXPECT_EQ(s.Focused(), "Send");
    s.Enter();
    EXPECT_EQ(s.clicks["Send"], 1);
    EXPECT_EQ(submits.size(), 1u);
}

struct ReachCase {
    const char* name;
    // Runs once on the finished scene, before its first frame.
    std::function<void(FocusScene&, GameObject& candidate)> change;
    // The expected names in reading order, as they are compared with both the reachable list and
    // the walk.
    Names reachable;
};

const Names BOTH = {"First", "Candidate"};
const Names FIRST = {"First"};

// "First" is always reachable; "Candidate", a button at the screen's centre, is changed as each case says.
TEST(FocusNavigatorReach, OnlyActiveInteractableVisibleControlsOnTopAreReached) {
    // A change to the candidate's parent acts on the whole view, which does not hold "First". The
    // last cases turn on what lies over the candidate's centre: a plain child such as the label
    // leaves it reachable, while a button inside it is reached in its place.
    const std::vector<ReachCase> cases = {
        {"a plain button", [](FocusScene&, GameObject&) {}, BOTH},
        {"not interactable", [](FocusScene&, GameObject& c) { c.GetComponent<Button>()->interactable = false; }, FIRST},
        {"object inactive", [](FocusScene&, GameObject& c) { c.SetActive(false); }, FIRST},
        {"button disabled", [](FocusScene&, GameObject& c) { c.GetComponent<Button>()->SetEnabled(false); }, FIRST},
        {"group not interactable",
         [](FocusScene&, GameObject& c) { c.Parent()->AddComponent<CanvasGroup>()->interactable = false; }, FIRST},
        {"faded out", [](FocusScene&, GameObject& c) { c.Parent()->AddComponent<CanvasGroup>()->alpha = 0; }, FIRST},
        {"half faded", [](FocusScene&, GameObject& c) { c.Parent()->AddComponent<CanvasGroup>()->alpha = 0.5f; }, BOTH},
        {"pointer passes through it",
         [](FocusScene&, GameObject& c) { c.AddComponent<CanvasGroup>()->blocksRaycasts = false; }, FIRST},
        {"centre off the screen", [](FocusScene&, GameObject& c) { c.rect()->anchoredPosition = {1400, 400}; }, FIRST},
        {"covered by a panel drawn later", [](FocusScene& s, GameObject&) { s.Box("Panel", {640, 400}, {500, 500}); },
         FIRST},
        {"under a picture that lets the pointer through",
         [](FocusScene& s, GameObject&) { s.Box("Glow", {640, 400}, {500, 500})->GetComponent<Image>()->raycastTarget = false; },
         BOTH},
        {"its own label on top", [](FocusScene& s, GameObject& c) { s.Box("Label", {50, 50}, {80, 40}, &c); }, BOTH},
        {"another button inside it on top",
         [](FocusScene& s, GameObject& c) { s.Clickable("Inner", {50, 50}, {80, 80}, &c); },
         Names{"First", "Inner"}},
        {"clipped out of its scroll view",
         [](FocusScene&, GameObject& c) {
             GameObject* view = c.Parent();
             // The view's bottom edge is at screen height 150, so y = -60 puts the centre at 90
             // and the 100 high button spans 40 to 140. That is wholly outside the view yet on the
             // screen, so it takes the mask to rule it out.
             view->AddComponent<RectMask>();
             c.rect()->anchoredPosition = {640, -60};  // below the view's bottom edge, still on the screen
         },
         FIRST},
    };
    for (const ReachCase& k : cases) {
        FocusScene s;
        // Spans 720 to 780 in height, above the view's top edge at 650 and clear of the 500 by 500
        // boxes some cases add, so no case touches it.
        s.Clickable("First", {100, 750}, {60, 60});
        GameObject* view = s.Box("View", {640, 400}, {1280, 500});
        // The view's own picture must not catch the pointer, so that what a case changes is what
        // decides.
        view->GetComponent<Image>()->raycastTarget = false;
        // With both anchors in the parent's bottom-left corner, anchoredPosition is a plain offset
        // from that corner.
        view->rect()->anchorMin = view->rect()->anchorMax = {0, 0};
        view->rect()->anchoredPosition = {640, 400};
        // The candidate is placed in the view's own space, whose bottom-left is the screen point (0, 150).
        GameObject* candidate = s.Clickable("Candidate", {640, 250}, {100, 100}, view)->gameObject();
        k.change(s, *candidate);
        s.Run(uitest::DT);
        EXPECT_EQ(s.ReachableNames(), k.reachable) << k.name;
        // As many Tabs as there are expected names, so the walk visits each of them once and stops
        // before wrapping. It checks that the keys follow the same list that was just read.
        EXPECT_EQ(s.Walk(static_cast<int>(k.reachable.size())), k.reachable) << k.name;
    }
}

TEST(FocusNavigatorReach, TogglesAndTextFieldsAreReachedAndSlidersAreNot) {
    FocusScene s;
    // Placed highest, so it would come first in the list if sliders were reached.
    s.Box("Volume", {640, 700}, {400, 40})->AddComponent<Slider>();
    s.Box("Sound", {300, 400}, {100, 100})->AddComponent<Toggle>();
    s.Box("Name", {800, 400}, {300, 80})->AddComponent<InputField>();
    s.Run(uitest::DT);
    EXPECT_EQ(s.ReachableNames(), (Names{"Sound", "Name"}));
}

TEST(FocusNavigatorReach, APopupOverTheScreenKeepsTheFocusAmongItsOwnControls) {
    FocusScene s;
    s.Clickable("Home", {100, 700});
    s.Clickable("Play", {640, 400});
    s.Walk(2);
    ASSERT_EQ(s.Focused(), "Play");

    // As large as the screen and made last, so it lies over both buttons. Its bottom-left corner
    // is also the screen's, which lets its children use screen positions.
    GameObject* popup = s.Box("Popup", {640, 400}, {1280, 800});  // a dimmed backdrop that catches the pointer
    s.Clickable("Yes", {440, 300}, {100, 100}, popup);
    s.Clickable("No", {840, 300}, {100, 100}, popup);
    s.Run(uitest::DT);
    EXPECT_EQ(s.Focused(), "") << "the covered button lost the focus";
    s.Enter();
    EXPECT_TRUE(s.clicks.empty()) << "nothing under the popup is pressed";
    // The third Tab comes back to Yes and not to Home or Play, so the wrap stays inside the popup
    // too.
    EXPECT_EQ(s.Walk(3), (Names{"Yes", "No", "Yes"}));
    s.Enter();
    EXPECT_EQ(s.clicks, (std::map<std::string, int>{{"Yes", 1}}));

    popup->SetActive(false);
    s.Run(uitest::DT);
    // The focus was on Yes and goes with the popup. It does not return to Play, which had it
    // before, so the next walk begins at Home.
    EXPECT_EQ(s.Focused(), "");
    EXPECT_EQ(s.Walk(2), (Names{"Home", "Play"})) << "the screen is reachable again once the popup has gone";
}

struct GoneCase {
    const char* name;
    // May destroy the object at once, so the reference must not be used after the call.
    std::function<void(GameObject&)> go;
};

TEST(FocusNavigatorGone, AFocusedControlThatGoesAwayLosesTheFocusQuietly) {
    const std::vector<GoneCase> cases = {
        {"destroyed", [](GameObject& o) { Destroy(&o); }},
        {"destroyed at once", [](GameObject& o) { DestroyImmediate(&o); }},
        {"deactivated", [](GameObject& o) { o.SetActive(false); }},
        {"button disabled", [](GameObject& o) { o.GetComponent<Button>()->SetEnabled(false); }},
        {"made not interactable", [](GameObject& o) { o.GetComponent<Button>()->interactable = false; }},
    };
    for (const GoneCase& k : cases) {
        FocusScene s;
        s.Clickable("First", {200, 400});
        GameObject* second = s.Clickable("Second", {900, 400})->gameObject();
        s.Walk(2);
        ASSERT_EQ(s.Focused(), "Second") << k.name;
        k.go(*second);
        // One frame passes between the loss and the checks, as it would in play.
        s.Run(uitest::DT);
        EXPECT_EQ(s.Focused(), "") << k.name;
        EXPECT_FALSE(s.Focus().Ring()) << k.name;
        s.Enter();
        EXPECT_TRUE(s.clicks.empty()) << k.name;
        EXPECT_TRUE(s.errors.empty()) << k.name;
        s.Tab();
        EXPECT_EQ(s.Focused(), "First") << k.name << ": the next Tab starts from the first";
    }
}

TEST(FocusNavigatorGone, APointerPressDropsTheFocusAndStillActsAsItAlwaysDid) {
    FocusScene s;
    s.Clickable("A", {200, 400});
    s.Clickable("B", {900, 400});
    s.Tab();
    ASSERT_EQ(s.Focused(), "A");
    s.Tap({900, 400});
    // The tap clicks B but does not hand it the focus, so the enter that follows leaves B's count
    // at 1.
    EXPECT_EQ(s.Focused(), "");
    EXPECT_EQ(s.clicks, (std::map<std::string, int>{{"B", 1}}));
    s.Enter();
    EXPECT_EQ(s.clicks, (std::map<std::string, int>{{"B", 1}}));
}

TEST(FocusNavigatorGone, ANewSceneStartsWithNoFocus) {
    FocusScene s;
    // The builder replaces s.canvas before it adds the button, so that B belongs to the new
    // scene's canvas. It holds s by reference and runs when the scene is loaded.
    s.e.Scenes().RegisterScene("Next", [&s] {
        s.canvas = s.e.CreateObject("Canvas");
        s.canvas->AddComponent<Canvas>();
        s.Clickable("B", {200, 400});  // where A was
    });
    s.Clickable("A", {200, 400});
    s.Tab();
    ASSERT_EQ(s.Focused(), "A");
    s.e.Scenes().LoadScene("Next");
    // The checks wait for a frame after LoadScene. B sits exactly where A was, so a focus
    // remembered by its place on the screen would show up here.
    s.Run(uitest::DT);
    EXPECT_EQ(s.Focused(), "");
    EXPECT_FALSE(s.Focus().Ring());
    s.Enter();
    EXPECT_TRUE(s.clicks.empty());
    s.Tab();
    EXPECT_EQ(s.Focused(), "B");
}

TEST(FocusNavigatorRing, TheRingSurroundsTheFocusedControlAndGrowsWithTheCanvas) {
    struct ScaleCase {
        Vector2 screen;
        float scale;
    };
    // The control has the same canvas position and size in both cases, while the second screen is
    // twice as large each way, so whatever is measured in screen pixels must double.
    for (const ScaleCase& k : {ScaleCase{{1280, 800}, 1}, ScaleCase{{2560, 1600}, 2}}) {
        FocusScene s(k.screen);
        s.Clickable("Play", {640, 400}, {200, 100});
        s.Run(uitest::DT);
        EXPECT_FALSE(s.Focus().Ring()) << "no focus, no ring";
        s.Tab();
        const std::optional<FocusRing> ring = s.Focus().Ring();
        // Stops here when there is no ring, since the lines below read through the optional.
        ASSERT_TRUE(ring);
        // The corner is the centre less half the size. At scale 2 that is x = (640 - 100) * 2 =
        // 1080 and y = (400 - 50) * 2 = 700, with a size of 400 by 200.
        const Rect control{(640 - 100) * k.scale, (400 - 50) * k.scale, 200 * k.scale, 100 * k.scale};
        EXPECT_NEAR(ring->control.x, control.x, 1e-3f);
        EXPECT_NEAR(ring->control.y, control.y, 1e-3f);
        EXPECT_NEAR(ring->control.width, control.width, 1e-3f);
        EXPECT_NEAR(ring->control.height, control.height, 1e-3f);
        EXPECT_NEAR(ring->width, FocusRing::WIDTH * k.scale, 1e-3f);
        EXPECT_NEAR(ring->padding, FocusRing::PADDING * k.scale, 1e-3f);
        // The inner edge must begin left of the control and end right of it, so that the ring
        // leaves a gap and does not cover the control's sides.
        const Rect inner = ring->Inner();
        EXPECT_LT(inner.x, control.x);
        EXPECT_GT(inner.x + inner.width, control.x + control.width);
    }
}
