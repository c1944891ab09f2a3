// The registry of open popups and the generic panel.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/button.h"
#include "platform/engine/image.h"
#include "platform/engine/resources.h"
#include "platform/engine/text.h"
#include "popup_fixture.h"
#include "scenes/ui_templates.h"
#include "ui/panel.h"
#include "ui/panel_counter.h"

namespace uitest {
namespace {

using engine::GameObject;
using engine::Ref;

// Checks a registry that closes the popups listed in it, and a panel that makes its buttons from
// templates and shows or hides a masked part. The first fixture creates three popups but lists
// none, so a test decides what the counter knows and in which order. The second assembles a panel
// by hand and activates it last. Opening and closing are read from the trace's popup lines, which
// add up over a test.
class PanelCounterTest : public PopupScene {
protected:
    PanelCounterTest() {
        counter = e.CreateObject("PanelCounter")->AddComponent<PanelCounter>();
        for (const char* n : {"First", "Second", "Third"}) popups.push_back(scenes::BuildSlidePopup(canvas, n, n, n));
    }
    // Gives the names in the order of closing since the test began, so an unchanged size after a
    // further call means that nothing more was closed.
    std::vector<std::string> Closed() const {
        std::vector<std::string> out;
        for (const auto& l : trace.Of("popup"))
            if (l["action"] == "close") out.push_back(l["name"]);
        return out;
    }

    PanelCounter* counter = nullptr;
    std::vector<SlidePopup*> popups;
};

TEST_F(PanelCounterTest, ClosesEveryListedPopupInListOrderThenStartsEmpty) {
    counter->AddPanel(popups[2]);
    counter->AddPanel(popups[0]);
    counter->AddPanel(popups[2]);  // once only
    EXPECT_EQ(counter->allPopUps.size(), 2u);
    // All three are opened though only two are listed, so Second must stay out of the closed
    // names.
    for (SlidePopup* p : popups) p->Open(nullptr);
    Run(1);
    counter->CloseAllPanels();
    EXPECT_EQ(Closed(), (std::vector<std::string>{"Third", "First"}));
    EXPECT_TRUE(counter->allPopUps.empty());
    // The first call emptied the list, so this one has nothing to close and the count stays at 2.
    counter->CloseAllPanels();
    EXPECT_EQ(Closed().size(), 2u);
}

TEST_F(PanelCounterTest, RemovedAndVanishedPopupsAreNotClosed) {
    for (SlidePopup* p : popups) counter->AddPanel(p);
    counter->RemovePanel(popups[1]);
    counter->RemovePanel(popups[1]);  // harmless
    // First is destroyed while still listed. CloseAllPanels has to pass over the dead entry, and
    // with Second removed only Third is left to close.
    e.DestroyImmediate(popups[0]->gameObject());
    counter->CloseAllPanels();
    EXPECT_EQ(Closed(), std::vector<std::string>{"Third"});
}

TEST_F(PanelCounterTest, ASecondCounterRemovesItself) {
    EXPECT_EQ(PanelCounter::Instance(), counter);
    // Held in a Ref because the component is expected to vanish: the Ref then tests false, where a
    // raw pointer would dangle.
    Ref<PanelCounter> second = e.CreateObject("Another")->AddComponent<PanelCounter>();
    Run(DT);
    EXPECT_FALSE(second);
    EXPECT_EQ(PanelCounter::Instance(), counter);
    ASSERT_NE(e.Find("Another"), nullptr) << "only the counter goes, not its object";
    e.DestroyImmediate(counter->gameObject());
    EXPECT_EQ(PanelCounter::Instance(), nullptr);
}

class GenericPanelTest : public PopupScene {
protected:
    GenericPanelTest() {
        // AddButton builds from registered templates. Registering them for each test also replaces
        // the broken template that one of the tests below installs.
        scenes::RegisterUiTemplates();
        root = e.CreateObject("Panel", canvas);
        // The root stays inactive until all the panel's references are filled in; activating it is
        // the last step of the setup.
        root->SetActive(false);
        root->AddRect().Stretch();
        panel = root->AddComponent<UI::Panel>();
        GameObject* mask = e.CreateObject("Mask", root);
        mask->AddRect().Stretch();
        panel->uiMask = mask->AddComponent<engine::Image>();
        panel->uiMask->SetEnabled(false);
        shown = e.CreateObject("Shown", root);
        shown->AddRect().Stretch();
        // The visible part starts inactive and the mask disabled, matching a panel that has not
        // been shown.
        shown->SetActive(false);
        panel->panel = shown;
        GameObject* row = e.CreateObject("Buttons", shown);
        row->AddRect().Stretch();
        panel->buttonContainer = row;
        GameObject* close = e.CreateObject("CloseButton", shown);
        close->AddRect().sizeDelta = {92, 92};
        close->AddComponent<engine::Image>();
        close->AddComponent<engine::Button>();
        panel->closeButton = close;
        root->SetActive(true);
    }
    std::vector<std::string> Actions() const {
        std::vector<std::string> out;
        for (const auto& l : trace.Of("popup")) out.push_back(l["action"]);
        return out;
    }

    GameObject* root = nullptr;
    GameObject* shown = nullptr;
    UI::Panel* panel = nullptr;
};

TEST_F(GenericPanelTest, AddedButtonsComeFromTheirTemplateNamedAndCaptionedAndRunTheirAction) {
    std::vector<std::string> ran;
    struct Case {
        const char* name;
        bool primary;
    };
    for (const Case& c : {Case{"Continue", true}, Case{"Not now", false}}) {
        // `c` is captured by value because the list of cases is gone when the buttons are tapped
        // after the loop; `ran` outlives them, so a reference will do.
        engine::Button* b = panel->AddButton(c.name, [&ran, c] { ran.push_back(c.name); }, c.primary);
        ASSERT_NE(b, nullptr) << c.name;
        EXPECT_EQ(b->gameObject()->name, c.name);
        EXPECT_EQ(b->gameObject()->Parent(), panel->buttonContainer.Get());
        EXPECT_EQ(b->gameObject()->GetComponentInChildren<engine::Text>(true)->text, c.name);
    }
    auto colourOf = [&](const char* n) { return root->FindDeep(n)->GetComponent<engine::Image>()->color; };
    EXPECT_NE(colourOf("Continue"), colourOf("Not now")) << "primary and secondary look different";
    // Needed before the taps, since Tap finds only active objects and the buttons sit in the
    // hidden part.
    panel->Show();
    // Nothing lays out the row here, so the buttons are moved to 200 below and 200 above their
    // anchors, far enough apart for a tap to reach just one.
    root->FindDeep("Not now")->rect()->anchoredPosition = {0, -200};
    root->FindDeep("Continue")->rect()->anchoredPosition = {0, 200};
    // Tapped in the reverse of the order they were added, so `ran` shows that each button runs its
    // own action.
    Tap("Not now");
    Tap("Continue");
    EXPECT_EQ(ran, (std::vector<std::string>{"Not now", "Continue"}));
}

TEST_F(GenericPanelTest, AButtonTemplateWithoutAButtonIsReportedAndAddsNothing) {
    // Replaces the template with one that yields a bare object without a Button component.
    engine::Resources::RegisterTemplate(UI::Panel::BUTTON_SECONDARY,
                                        [](GameObject* p) { return GameObject::Create("Plain", p); });
    EXPECT_EQ(panel->AddButton("Continue", [] {}, false), nullptr);
    EXPECT_EQ(trace.errors.size(), 1u);
    // The object made from the bad template must not be left behind in the container.
    EXPECT_EQ(panel->buttonContainer->ChildCount(), 0);
    // With the proper template back, the same call succeeds, so the earlier failure left the panel
    // usable.
    scenes::RegisterUiTemplates();
    EXPECT_NE(panel->AddButton("Continue", [] {}, false), nullptr);
}

TEST_F(GenericPanelTest, ShowAndHideSwitchTheMaskAndTheVisiblePartOnce) {
    EXPECT_FALSE(panel->enabled);
    panel->Show();
    // Repeating Show must not write a second "open" line; the actions compared below hold just
    // one.
    panel->Show();
    EXPECT_TRUE(panel->enabled);
    EXPECT_TRUE(panel->uiMask->enabled());
    EXPECT_TRUE(shown->ActiveSelf());
    Tap("CloseButton");
    EXPECT_FALSE(panel->enabled);
    EXPECT_FALSE(panel->uiMask->enabled());
    EXPECT_FALSE(shown->ActiveSelf());
    EXPECT_EQ(Actions(), (std::vector<std::string>{"open", "close"}));
    // Gives a pending destruction a frame to take effect, so finding the panel afterwards means
    // that it was really kept.
    Run(DT);
    EXPECT_NE(e.Find("Panel"), nullptr) << "kept for the next Show";
}

TEST_F(GenericPanelTest, APanelSetToDestroyOnCloseGoesWhenHidden) {
    panel->SetDestroyOnClose(true);
    panel->Show();
    panel->Hide();
    Run(DT);
    EXPECT_EQ(e.Find("Panel"), nullptr);
}

}  // namespace
}  // namespace uitest
