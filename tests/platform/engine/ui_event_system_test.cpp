/*
 * Checks which object the pointer hits and which events then reach it. The first test asks the
 * event system directly for the topmost graphic, using small changes to one base scene. The others
 * drive the pointer a frame at a time and compare an ordered log or a click count. They cover
 * events passing up to a parent's handler, hover, touch input, and buttons switched off by
 * themselves or by a group.
 */
#include "platform/engine/event_system.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/button.h"
#include "platform/engine/canvas_group.h"
#include "platform/engine/rect_mask.h"
#include "ui_fixture.h"

using namespace engine;
using uitest::UiScene;

namespace {

// Logs every pointer event it gets as "name:event".
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerClickHandler {
public:
    // Several recorders can share one log, which lets a test check the order of events across
    // objects.
    explicit Recorder(std::vector<std::string>& log) : log_(log) {}
    void OnPointerDown(PointerEventData&) override { Log("down"); }
    void OnPointerUp(PointerEventData&) override { Log("up"); }
    void OnPointerEnter(PointerEventData&) override { Log("enter"); }
    void OnPointerExit(PointerEventData&) override { Log("exit"); }
    void OnPointerClick(PointerEventData&) override { Log("click"); }

private:
    void Log(const char* what) { log_.push_back(gameObject()->name + ":" + what); }
    std::vector<std::string>& log_;
};

constexpr Vector2 CENTRE{640, 400};

// Turns a null hit into a plain string, so that misses and hits are compared in the same way.
std::string NameAt(UiScene& s, Vector2 p) {
    GameObject* o = s.Events().RaycastTopmost(p);
    return o ? o->name : "";
}

}  // namespace

TEST(UiEventSystem, TopmostIsTheLastDrawnGraphicThatCatchesThePointer) {
    struct Case {
        const char* what;
        std::function<void(UiScene&)> setup;
        Vector2 point;
        const char* expected;
    };
    auto find = [](UiScene& s, const char* name) { return s.e.Find(name); };
    // Adds a second canvas with a 50x50 box over the tested point. It is created after the main
    // canvas, so it comes later in the hierarchy and wins when the sorting orders are equal.
    auto otherCanvas = [](UiScene& s, int order) {
        GameObject* c = s.e.CreateObject("Other");
        c->AddComponent<Canvas>()->sortingOrder = order;
        s.Box("other", CENTRE, {50, 50}, c);
    };
    // Each row alters the same base scene: back is 400 wide and front 200 wide, both centred on
    // CENTRE. A point 150 to the right is therefore past front's half width of 100 but within
    // back's 200.
    const std::vector<Case> cases = {
        {"later sibling on top", [](UiScene&) {}, CENTRE, "front"},
        {"sibling order moved", [&](UiScene& s) { find(s, "front")->SetAsFirstSibling(); }, CENTRE, "back"},
        {"child of the earlier sibling stays under",
         [](UiScene& s) { s.Box("backChild", {200, 200}, {50, 50}, s.e.Find("back")); }, CENTRE, "front"},
        {"outside the front box", [](UiScene&) {}, {640 + 150, 400}, "back"},
        {"outside everything", [](UiScene&) {}, {10, 10}, ""},
        {"higher canvas on top", [&](UiScene& s) { otherCanvas(s, 1); }, CENTRE, "other"},
        {"lower canvas under", [&](UiScene& s) { otherCanvas(s, -1); }, CENTRE, "front"},
        {"equal canvases by hierarchy", [&](UiScene& s) { otherCanvas(s, 0); }, CENTRE, "other"},
        {"group lets the point through",
         [&](UiScene& s) { find(s, "front")->AddComponent<CanvasGroup>()->blocksRaycasts = false; }, CENTRE, "back"},
        {"group on the canvas, ignored below",
         [&](UiScene& s) {
             // The canvas group lets the pointer through both boxes. Back's own group ignores that
             // setting, so back is hit although front is drawn over it.
             s.canvas->AddComponent<CanvasGroup>()->blocksRaycasts = false;
             find(s, "back")->AddComponent<CanvasGroup>()->ignoreParentGroups = true;
         },
         CENTRE, "back"},
        {"not a raycast target",
         [&](UiScene& s) { find(s, "front")->GetComponent<Image>()->raycastTarget = false; }, CENTRE, "back"},
        {"inactive", [&](UiScene& s) { find(s, "front")->SetActive(false); }, CENTRE, "back"},
        {"graphic disabled", [&](UiScene& s) { find(s, "front")->GetComponent<Image>()->SetEnabled(false); }, CENTRE,
         "back"},
        {"outside a mask above",
         [&](UiScene& s) {
             // The clip covers x from 540 to 640. The tested point at 660 is outside it, so front
             // cannot catch the pointer there even though its own box reaches that far.
             GameObject* clip = s.Box("clip", {640 - 50, 400}, {100, 100});
             clip->AddComponent<RectMask>();
             clip->GetComponent<Image>()->raycastTarget = false;
             find(s, "front")->SetParent(clip);
         },
         {640 + 20, 400}, "back"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UiScene s;
        s.Box("back", CENTRE, {400, 400});
        GameObject* front = s.Box("front", CENTRE, {200, 200});
        // Front is placed from its parent's middle instead of the corner. On the 1280x800 canvas a
        // zero offset is again (640, 400), the same point as CENTRE.
        front->rect()->anchorMin = front->rect()->anchorMax = {0.5f, 0.5f};
        front->rect()->anchoredPosition = {};
        // Runs after both boxes exist, because the setups look them up by name.
        c.setup(s);
        EXPECT_EQ(NameAt(s, c.point), c.expected);
    }
}

TEST(UiEventSystem, TapSendsEnterDownUpClickToTheNearestHandler) {
    UiScene s;
    std::vector<std::string> log;
    GameObject* panel = s.Box("panel", CENTRE, {300, 300});
    panel->AddComponent<Recorder>(log);
    s.Box("label", {150, 150}, {100, 40}, panel);  // no handler: events go up to the panel

    s.Down(CENTRE);
    // Hover is updated before the press within the same frame, so enter comes first.
    EXPECT_EQ(log, (std::vector<std::string>{"panel:enter", "panel:down"}));
    s.Up(CENTRE);
    // The label is what the pointer hits, but press and release both resolve to the panel, so the
    // panel gets the click.
    EXPECT_EQ(log, (std::vector<std::string>{"panel:enter", "panel:down", "panel:up", "panel:click"}));
}

TEST(UiEventSystem, ClickNeedsTheReleaseOverThePressedObject) {
    struct Case {
        Vector2 release;
        int clicks;
    };
    // The button spans x from 540 to 740. A release at 700 has moved 60 pixels but is still on it
    // and clicks; a release at 900 is off it and does not.
    for (const Case& c : {Case{CENTRE, 1}, Case{{640 + 60, 400}, 1}, Case{{900, 400}, 0}}) {
        UiScene s;
        int clicks = 0;
        auto* button = s.Box("ok", CENTRE, {200, 100})->AddComponent<Button>();
        button->onClick.Add(Delegate<>::Lambda(&clicks, [&clicks] { ++clicks; }));
        s.Down(CENTRE);
        s.Move(c.release);
        s.Up(c.release);
        EXPECT_EQ(clicks, c.clicks) << "released at " << c.release.x;
    }
}

TEST(UiEventSystem, HoverEntersAndExitsAsThePointerMoves) {
    UiScene s;
    std::vector<std::string> log;
    GameObject* a = s.Box("a", {200, 200}, {100, 100});
    a->AddComponent<Recorder>(log);
    // Box a spans 150 to 250 on both axes and a1 spans 190 to 210, so (180, 180) hits a alone and
    // (200, 200) hits a1.
    s.Box("a1", {50, 50}, {20, 20}, a)->AddComponent<Recorder>(log);
    s.Box("b", {600, 200}, {100, 100})->AddComponent<Recorder>(log);

    s.Move({180, 180});  // a
    s.Move({200, 200});  // a1, inside a: a is not left
    s.Move({600, 200});  // b
    s.Move({10, 10});    // nothing
    // Moving from a1 to b leaves the child first, then its parent, and only then enters b.
    EXPECT_EQ(log, (std::vector<std::string>{"a:enter", "a1:enter", "a1:exit", "a:exit", "b:enter", "b:exit"}));
    EXPECT_FALSE(s.Events().IsPointerOverGameObject());
}

TEST(UiEventSystem, TouchHoversOnlyWhileDown) {
    UiScene s;
    std::vector<std::string> log;
    s.Box("a", CENTRE, {100, 100})->AddComponent<Recorder>(log);
    s.e.input().SetTouchDevice(true);
    // Without a finger down, a reported move on a touch device starts no hover.
    s.Move(CENTRE);
    EXPECT_TRUE(log.empty());
    s.Tap(CENTRE);
    // The finger is gone after the release, so the hover ends in that same frame, after the click.
    EXPECT_EQ(log, (std::vector<std::string>{"a:enter", "a:down", "a:up", "a:click", "a:exit"}));
}

TEST(UiEventSystem, NonInteractableButtonOrGroupGetsNoClick) {
    struct Case {
        const char* what;
        bool buttonInteractable;
        bool groupInteractable;
        bool ignoreParentGroups;
        int clicks;
    };
    const Case cases[] = {
        {"interactable", true, true, false, 1},
        {"button off", false, true, false, 0},
        {"group off", true, false, false, 0},
        {"group off, ignored by the button's own group", true, false, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UiScene s;
        GameObject* popup = s.Box("popup", CENTRE, {600, 600});
        popup->AddComponent<CanvasGroup>()->interactable = c.groupInteractable;
        // The middle of the 600x600 popup, which puts the button on CENTRE.
        GameObject* go = s.Box("ok", {300, 300}, {200, 100}, popup);
        // The button's own group stays interactable. In the last case it also ignores its parents,
        // so the popup's flag no longer reaches the button and the click goes through.
        go->AddComponent<CanvasGroup>()->ignoreParentGroups = c.ignoreParentGroups;
        auto* button = go->AddComponent<Button>();
        button->interactable = c.buttonInteractable;
        int clicks = 0;
        button->onClick.Add(Delegate<>::Lambda(&clicks, [&clicks] { ++clicks; }));
        s.Tap(CENTRE);
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_EQ(NameAt(s, CENTRE), "ok");  // still catches the pointer either way
    }
}
