// The panel manager, the options tray and the help button: which panel kind reports which event, what the
// tray's positions become under each call, the tray's buttons out of reach while it is tucked away, and the
// help text in an info box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "options_fixture.h"
#include "scenes/ui_templates.h"
#include "ui/help_button.h"
#include "ui/menu_seams.h"

namespace uitest {
namespace {

using scenes::OptionsTemplates;

// Drives the panel manager, the options tray and the help button in a scene that the constructor
// builds, so a test finds `corner` complete when its body starts. Tests act through direct calls
// or taps, then compare the trace (events, popup and dialog lines) and the objects' own state. The
// trace accumulates, so lines left by setup are cleared before the step under test. IsLovePanel is
// static and would outlive the scene, so the destructor resets it and no test's lambda leaks into
// the next.
class OptionsPanelTest : public OptionsScene {
protected:
    OptionsPanelTest() { Build(); }
    ~OptionsPanelTest() override { PanelManager::IsLovePanel = nullptr; }
};

TEST_F(OptionsPanelTest, ShowPanelReportsTheKindOfPanelOpened) {
    SlidePopup* plain = scenes::BuildSlidePopup(canvas, "PlainPopup", "Hello", "A plain popup");
    SlidePopup* love = scenes::BuildSlidePopup(canvas, "LovePanel", "Love", "A love panel");
    // The hook knows the love panel by its object's name. The cast crosses from the panel
    // interface to Component and gives null for a panel that is no component, which then counts as
    // not being a love panel.
    PanelManager::IsLovePanel = [](const IPanel& p) {
        auto* c = dynamic_cast<const engine::Component*>(&p);
        return c && c->gameObject()->name == "LovePanel";
    };
    // An empty `events` list means that the panel opens and becomes active like the others but
    // reports nothing.
    struct Case {
        engine::GameObject* panel;
        std::vector<std::string> events;
    };
    const std::vector<Case> cases = {
        {corner.settings->gameObject(), {"settings_clicked/1/"}},
        {corner.faq->gameObject(), {"faq/1/"}},
        {love->gameObject(), {"lovepanel_clicked/1/"}},
        {plain->gameObject(), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel->name);
        trace.lines.clear();
        corner.manager->ShowPanel(c.panel);
        EXPECT_EQ(Events(), c.events);
        // The manager hands the panel out through its interface, so the cast to Component is what
        // makes the pointer comparable with the SlidePopup found on the object.
        EXPECT_EQ(dynamic_cast<engine::Component*>(corner.manager->activePanel()),
                  c.panel->GetComponent<SlidePopup>());
        EXPECT_EQ(Popups(), std::vector<std::string>{c.panel->name + " open"});
        // Leaves no active panel for the next case; the close line this writes is wiped by the
        // clear at the top of the loop.
        corner.manager->HideActivePanel();
    }
}

TEST_F(OptionsPanelTest, KindsAreTestedInOrderSoASettingsPopupTakenForALovePanelStaysSettings) {
    // The hook claims every panel, so the settings popup matches two kinds at once. One settings
    // event and no love panel event shows that the settings check wins.
    PanelManager::IsLovePanel = [](const IPanel&) { return true; };
    corner.manager->ShowPanel(corner.settings->gameObject());
    EXPECT_EQ(Events(), std::vector<std::string>{"settings_clicked/1/"});
}

TEST_F(OptionsPanelTest, AnObjectWithoutAPanelClearsTheActivePanelAndSendsNothing) {
    corner.manager->ShowPanel(corner.faq->gameObject());
    ASSERT_NE(corner.manager->activePanel(), nullptr);
    trace.lines.clear();
    // The canvas is an object without a panel, the null pointer no object at all. Only the canvas
    // round finds a panel to forget; the null round checks that null is accepted with nothing
    // active.
    for (engine::GameObject* none : {canvas, static_cast<engine::GameObject*>(nullptr)}) {
        corner.manager->ShowPanel(none);
        EXPECT_EQ(corner.manager->activePanel(), nullptr);
    }
    EXPECT_TRUE(Events().empty());
    EXPECT_TRUE(Popups().empty()) << "the panel that was open is forgotten, not closed";
}

TEST_F(OptionsPanelTest, HideActivePanelClosesForgetsAndRunsTheHideListOnce) {
    int hidden = 0;
    corner.manager->AddHide(engine::Delegate<>::Lambda(&hidden, [&hidden] { ++hidden; }));
    corner.manager->ShowPanel(corner.settings->gameObject());
    Run(1);
    trace.lines.clear();
    corner.manager->HideActivePanel();
    // The second call has no panel left, so no second close line appears, yet the hide list still
    // runs: one run per call makes `hidden` 2.
    corner.manager->HideActivePanel();
    EXPECT_EQ(Popups(), std::vector<std::string>{"SettingsPopup close"});
    EXPECT_EQ(corner.manager->activePanel(), nullptr);
    EXPECT_EQ(hidden, 2);
    // This lambda's body differs from the one added. The shared owner `&hidden` is what identifies
    // the entry, as the count staying at 2 shows.
    corner.manager->RemoveHide(engine::Delegate<>::Lambda(&hidden, [] {}));
    corner.manager->HideActivePanel();
    EXPECT_EQ(hidden, 2);
}

TEST_F(OptionsPanelTest, TheTrayPositionsUnderEachCall) {
    OptionPanel* tray = corner.tray;
    ASSERT_EQ(OptionPanel::Instance(), tray);
    EXPECT_EQ(tray->PanelPos(), OptionPanel::CLOSED) << "a new tray is tucked away";
    struct Case {
        int from;
        void (OptionPanel::*call)();
        int to;
    };
    // Position 0 is the only one that counts as open. TogglePanel leads from 0 to 1 and from both
    // 1 and 3 to 0; HidePanel moves 0 to 1 but leaves 3 alone; ShowPanel ends at 3, which is not
    // open.
    const std::vector<Case> cases = {
        {0, &OptionPanel::TogglePanel, 1}, {1, &OptionPanel::TogglePanel, 0}, {3, &OptionPanel::TogglePanel, 0},
        {0, &OptionPanel::HidePanel, 1},   {1, &OptionPanel::HidePanel, 1},   {3, &OptionPanel::HidePanel, 3},
        {0, &OptionPanel::ShowPanel, 3},   {1, &OptionPanel::ShowPanel, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "from " << c.from << " to " << c.to);
        // Writes the animator's integer directly, so a case starts from its own position whatever
        // the one before it left behind.
        tray->anim->SetInteger(OptionPanel::PANEL_POS, c.from);
        (tray->*c.call)();
        EXPECT_EQ(tray->PanelPos(), c.to);
        EXPECT_EQ(tray->IsTrayOpen(), c.to == 0);
        EXPECT_EQ(MenuSeams::IsTrayOpen(), c.to == 0);
    }
}

TEST_F(OptionsPanelTest, TheGearOpensTheTrayOnlyThroughTheGateAndClosesItFreely) {
    Tap(OptionsTemplates::OPTIONS_BUTTON);
    Run(1);
    EXPECT_TRUE(gate->IsGateOpen());
    EXPECT_FALSE(corner.tray->IsTrayOpen()) << "not before the hold";
    // Closing the gate before the hold is complete must leave the tray shut; the tap on the gear
    // opened only the gate.
    gate->Close();
    Run(0.5f);
    EXPECT_FALSE(corner.tray->IsTrayOpen());

    OpenTrayThroughGate();
    EXPECT_TRUE(corner.tray->IsTrayOpen());
    trace.lines.clear();
    Tap(OptionsTemplates::OPTIONS_BUTTON);
    EXPECT_FALSE(corner.tray->IsTrayOpen());
    // No gate line at all: closing an open tray skips the hold.
    EXPECT_TRUE(trace.Of("gate").empty());
    EXPECT_EQ(Popups(), std::vector<std::string>{"OptionsTray close"});
}

TEST_F(OptionsPanelTest, TheTraysButtonsAreOutOfReachWhileItIsTuckedAway) {
    // Tap looks the button up among active objects and presses its centre, so the button is there
    // while the tray is tucked away; it is the press that must have no effect.
    Tap(OptionsTemplates::SETTINGS_BUTTON);
    Run(1);
    EXPECT_TRUE(Popups().empty());
    EXPECT_EQ(corner.manager->activePanel(), nullptr);
}

TEST_F(OptionsPanelTest, ATrayButtonHidesTheTrayAndOpensItsPopupAndTheGearThenNeedsTheGateAgain) {
    OpenTrayThroughGate();
    trace.lines.clear();
    Tap(OptionsTemplates::FAQ_BUTTON);
    EXPECT_EQ(corner.tray->PanelPos(), OptionPanel::HIDDEN);
    // The order matters: the tray closes before the popup opens.
    EXPECT_EQ(Popups(), (std::vector<std::string>{"OptionsTray close", "FAQPanel open"}));
    EXPECT_EQ(Events(), std::vector<std::string>{"faq/1/"});
    Run(1);
    Tap(OptionsTemplates::CLOSE_BUTTON);
    Run(0.5f);
    EXPECT_EQ(corner.manager->activePanel(), nullptr) << "its close button goes through the manager";
    Tap(OptionsTemplates::OPTIONS_BUTTON);
    Run(1);
    EXPECT_TRUE(gate->IsGateOpen()) << "a hidden tray is not open: opening it needs the gate";
}

TEST_F(OptionsPanelTest, TheHelpButtonShowsItsMessageInAnInfoBox) {
    OpenTrayThroughGate();
    trace.lines.clear();
    Tap(OptionsTemplates::HELP_BUTTON);
    const auto dialogs = trace.Of("dialog");
    // Fatal on purpose, since the lines below index the first dialog.
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0]["body"], OptionsTemplates::HELP_MESSAGE);
    EXPECT_EQ(dialogs[0]["headline"], "Info");
    EXPECT_TRUE(dialogs[0]["buttons"].empty());
    EXPECT_TRUE(trace.errors.empty());
}

TEST_F(OptionsPanelTest, WithoutABoxCreatorTheHelpButtonSaysSo) {
    engine::GameObject* o = e.CreateObject("LoneHelp", canvas);
    o->AddRect();
    o->SetActive(false);
    auto* help = o->AddComponent<HelpButton>();
    o->SetActive(true);
    e.Destroy(creator->gameObject());
    Run(0.1f);
    // Called directly, so the test needs neither a pointer nor a clickable graphic on this bare
    // object.
    help->OnClickHandle();
    EXPECT_TRUE(trace.Of("dialog").empty());
    ASSERT_EQ(trace.errors.size(), 1u);
    EXPECT_NE(trace.errors[0].find("no dialog box creator"), std::string::npos);
}

TEST_F(OptionsPanelTest, AGoneTrayNoLongerServesTheSeams) {
    // Checked first, because the seams being empty at the end proves something only if the living
    // tray had filled them.
    ASSERT_TRUE(MenuSeams::TogglePanel);
    e.Destroy(corner.tray->gameObject());
    Run(0.1f);
    EXPECT_EQ(OptionPanel::Instance(), nullptr);
    EXPECT_FALSE(MenuSeams::TogglePanel);
    EXPECT_FALSE(MenuSeams::IsTrayOpen);
}

}  // namespace
}  // namespace uitest
