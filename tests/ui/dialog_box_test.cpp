// Dialog and info boxes raised through the creator on the box templates the scenes use: which buttons each
// overload sets up, what a press plays and reports, the open and close timing, and the template picked.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/button.h"
#include "platform/engine/image.h"
#include "platform/engine/text.h"
#include "popup_fixture.h"
#include "scenes/ui_templates.h"
#include "ui/dialog_box_creator.h"

namespace uitest {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vector2;
using scenes::UiTemplates;

// Raises dialog and info boxes through a creator built on three known templates, then checks them
// on the scene's clock. Recorder hands a box a callback that notes the answer along with the state
// at that moment, and the tests compare those notes with the trace lines and the sounds gathered
// by the base scene. The usual order is raise, run half a second so the box is up, tap, look while
// it is closing, then run past the close and check that the handle has gone empty. The overload
// table drives one long test; the others take a single rule apiece.
class DialogBoxTest : public PopupScene {
protected:
    // The templates go in at build time, so a test that needs others replaces
    // creator->dialogBoxTemplates before it raises a box.
    DialogBoxTest() { creator = scenes::BuildDialogBoxCreator(canvas, Templates()); }

    // Info has to stay first: the fallback test expects its headline for types that have no entry
    // here. Its null picture also makes it the row where the image object must be hidden.
    std::vector<DialogBoxTemplate> Templates() const {
        return {{DialogBoxType::Info, "Info headline", nullptr},
                {DialogBoxType::Feedback, "Feedback headline", Picture("wide", 200, 100)},
                {DialogBoxType::Thanks, "Thanks headline", Picture("tall", 100, 300)}};
    }

    // The callback captures the fixture itself, so it may only be called while the test is alive.
    // It adds one entry to all three vectors per report, which keeps them in step. The empty check
    // comes before back(), so an answer arriving with no popup line traced is recorded as false.
    ButtonClickCallback Recorder() {
        return [this](ButtonClickType t) {
            reports.push_back(t);
            // What was true when the answer came: the close sequence started, the box still there.
            closeTracedBeforeReport.push_back(!trace.Of("popup").empty() && trace.Of("popup").back()["action"] ==
                                                                                  "close");
            boxAliveAtReport.push_back(e.Find("DialogBox") != nullptr);
        };
    }

    // A name that is not found counts as not shown, so a missing button and a hidden one look the
    // same here.
    static bool Shown(GameObject* box, const char* name) {
        GameObject* o = box->FindDeep(name);
        return o && o->ActiveSelf();
    }
    // The placeholder keeps a missing text component apart from a label that is really empty.
    static std::string LabelOf(GameObject* box, const char* name) {
        GameObject* o = box->FindDeep(name);
        auto* t = o ? o->GetComponentInChildren<engine::Text>(true) : nullptr;
        return t ? t->text : "<none>";
    }
    // The result follows the order of this list, not the order in the box, so expected lists must
    // be written as yes, no, OK, close.
    std::vector<std::string> ShownButtons(GameObject* box) const {
        std::vector<std::string> out;
        for (const char* n : {UiTemplates::YES_BUTTON, UiTemplates::NO_BUTTON, UiTemplates::OK_BUTTON,
                              UiTemplates::CLOSE_BUTTON})
            if (Shown(box, n)) out.push_back(n);
        return out;
    }

    // A plain pointer that is not cleared when the creator's object is destroyed, so it must not
    // be followed after that.
    DialogBoxCreator* creator = nullptr;
    std::vector<ButtonClickType> reports;
    std::vector<bool> closeTracedBeforeReport;
    std::vector<bool> boxAliveAtReport;
};

struct OverloadCase {
    const char* name;
    // Wrapping the call lets overloads with different parameters share one test body. A row is
    // free to ignore the callback it is given, as the last one does.
    std::function<DialogBox*(DialogBoxCreator&, ButtonClickCallback)> raise;
    std::vector<std::string> shown;            // answer and close buttons shown, in template order
    std::vector<std::string> labels;           // the "dialog" trace line's buttons
    const char* tapped;                        // the button pressed
    std::optional<ButtonClickType> reported;   // what the callback gets (nothing for the "OK"-only box)
    std::vector<std::string> sounds;           // from opening to the end of the box
};

// The table is built on the first call and shared from then on, so rows are handed out as const.
const std::vector<OverloadCase>& OverloadCases() {
    using T = ButtonClickType;
    static const std::vector<OverloadCase> cases = {
        {"two answers and close, first",
         [](DialogBoxCreator& c, ButtonClickCallback cb) {
             return c.CreateNewDialogBox("Do you like our app?", "Yes", "No", true, cb, DialogBoxType::Feedback);
         },
         {"YesButton", "NoButton", "CloseButton"}, {"Yes", "No"}, "YesButton", T::OPTION1,
         {"plopIn", "buttonClick", "closeButtonClick"}},
        {"two answers and close, second",
         [](DialogBoxCreator& c, ButtonClickCallback cb) {
             // Labels other than Yes and No show that the text comes from the arguments, while the
             // report stays tied to the button's position: the second one gives OPTION2.
             return c.CreateNewDialogBox("Please help us improve?", "Sure", "Later", true, cb,
                                         DialogBoxType::Feedback);
         },
         {"YesButton", "NoButton", "CloseButton"}, {"Sure", "Later"}, "NoButton", T::OPTION2,
         {"plopIn", "buttonClick", "closeButtonClick"}},
        {"two answers and close, close",
         [](DialogBoxCreator& c, ButtonClickCallback cb) {
             // Pressing close gives closeButtonClick twice, once in the place where an answer
             // button gives buttonClick and once more as the box closes.
             return c.CreateNewDialogBox("Do you like our app?", "Yes", "No", true, cb, DialogBoxType::Feedback);
         },
         {"YesButton", "NoButton", "CloseButton"}, {"Yes", "No"}, "CloseButton", T::CLOSE,
         {"plopIn", "closeButtonClick", "closeButtonClick"}},
        {"two answers, close not asked",
         [](DialogBoxCreator& c, ButtonClickCallback cb) {
             return c.CreateNewDialogBox("Erase all videos?", "Yes", "No", false, cb, DialogBoxType::Info);
         },
         {"YesButton", "NoButton"}, {"Yes", "No"}, "NoButton", T::OPTION2,
         {"plopIn", "buttonClick", "closeButtonClick"}},
        {"two answers",
         [](DialogBoxCreator& c, ButtonClickCallback cb) {
             // With no close flag at all the expected buttons are the same as when false is
             // passed.
             return c.CreateNewDialogBox("New Update is available.\n Update Now?.", "Yes", "No", cb,
                                         DialogBoxType::Info);
         },
         {"YesButton", "NoButton"}, {"Yes", "No"}, "YesButton", T::OPTION1,
         {"plopIn", "buttonClick", "closeButtonClick"}},
        {"one answer",
         [](DialogBoxCreator& c, ButtonClickCallback cb) {
             return c.CreateNewDialogBox("Ready?", "Go", cb, DialogBoxType::Info);
         },
         {"OkButton"}, {"Go"}, "OkButton", T::OPTION1, {"plopIn", "buttonClick", "closeButtonClick"}},
        {"one answer and close, close",
         [](DialogBoxCreator& c, ButtonClickCallback cb) {
             return c.CreateNewDialogBox("Ready?", "Go", true, cb, DialogBoxType::Info);
         },
         {"OkButton", "CloseButton"}, {"Go"}, "CloseButton", T::CLOSE,
         {"plopIn", "closeButtonClick", "closeButtonClick"}},
        {"one answer, close not asked",
         [](DialogBoxCreator& c, ButtonClickCallback cb) {
             return c.CreateNewDialogBox("Ready?", "Go", false, cb, DialogBoxType::Info);
         },
         {"OkButton"}, {"Go"}, "OkButton", T::OPTION1, {"plopIn", "buttonClick", "closeButtonClick"}},
        {"OK with callback",
         [](DialogBoxCreator& c, ButtonClickCallback cb) {
             // No label is passed, yet "OK" is expected both on the trace line and as a button
             // that reports OPTION1.
             return c.CreateNewDialogBox("Saved.", cb, DialogBoxType::Info);
         },
         {"OkButton"}, {"OK"}, "OkButton", T::OPTION1, {"plopIn", "buttonClick", "closeButtonClick"}},
        {"OK only",
         [](DialogBoxCreator& c, ButtonClickCallback) { return c.CreateNewDialogBox("Saved.", DialogBoxType::Info); },
         {"OkButton"}, {"OK"}, "OkButton", std::nullopt, {"plopIn", "closeButtonClick"}},
    };
    return cases;
}

TEST_F(DialogBoxTest, EachOverloadShowsItsButtonsAndReportsThePressedOneAfterClosingStarted) {
    for (const OverloadCase& c : OverloadCases()) {
        SCOPED_TRACE(c.name);
        // The rows share one fixture, so everything recorded must be emptied first; otherwise the
        // single dialog line and the exact sound list would include the previous row's.
        reports.clear();
        closeTracedBeforeReport.clear();
        boxAliveAtReport.clear();
        sounds.clear();
        trace.lines.clear();

        // The Ref turns false once the box is destroyed, which is how the end of the box is
        // observed below. A plain pointer could not show it.
        Ref<DialogBox> box = c.raise(*creator, Recorder());
        ASSERT_TRUE(box);
        GameObject* root = box->gameObject();
        EXPECT_EQ(root->Parent(), creator->panel.Get());
        EXPECT_EQ(ShownButtons(root), c.shown);
        const auto dialogs = trace.Of("dialog");
        // Asserted rather than expected because the next line indexes the first entry. A failure
        // here ends the test, so the remaining rows are not run.
        ASSERT_EQ(dialogs.size(), 1u);
        EXPECT_EQ(dialogs[0]["buttons"], c.labels);
        // Half a second takes the box past its opening delay, so the tap lands on a box at full
        // size.
        Run(0.5f);
        Tap(c.tapped);
        EXPECT_TRUE(box) << "still on screen for its close sequence";
        if (c.reported) {
            EXPECT_EQ(reports, std::vector<ButtonClickType>{*c.reported});
            EXPECT_EQ(closeTracedBeforeReport, std::vector<bool>{true});
            EXPECT_EQ(boxAliveAtReport, std::vector<bool>{true});
        } else {
            EXPECT_TRUE(reports.empty());
        }
        // Slightly more than the 0.2 s close, leaving 0.05 s for frame rounding.
        Run(0.25f);
        EXPECT_FALSE(box) << "destroyed 0.2 s after closing";
        EXPECT_EQ(SoundNames(), c.sounds);
        std::vector<std::string> actions;
        for (const auto& l : trace.Of("popup")) {
            EXPECT_EQ(l["name"], "DialogBox");
            actions.push_back(l["action"]);
        }
        // The whole list is compared, so a second open or close line would fail as well as a
        // missing one.
        EXPECT_EQ(actions, (std::vector<std::string>{"open", "close"}));
    }
}

TEST_F(DialogBoxTest, TheDialogLineCarriesTheMessageAndTheTemplateHeadline) {
    creator->CreateNewDialogBox("New Update is available.\n Update Now?.", "Yes", "No", Recorder(),
                                DialogBoxType::Info);
    const auto dialogs = trace.Of("dialog");
    ASSERT_EQ(dialogs.size(), 1u);
    // The line break inside the message must reach both the trace and the text component
    // unchanged.
    EXPECT_EQ(dialogs[0]["body"], "New Update is available.\n Update Now?.");
    EXPECT_EQ(dialogs[0]["headline"], "Info headline");
    EXPECT_EQ(dialogs[0]["close"], false);
    GameObject* root = e.Find("DialogBox");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->FindDeep("Message")->GetComponent<engine::Text>()->text, "New Update is available.\n Update Now?.");
}

TEST_F(DialogBoxTest, IsUnseenAtScaleZeroForAFifthOfASecondThenFillsItsParentOverAFadingBackdrop) {
    // Moves the clock on first, so the sound's time is compared with a moment later than the start
    // of the test.
    Run(0.1f);
    const double raised = e.Time();
    Ref<DialogBox> box = creator->CreateNewDialogBox("Ready?", "Go", Recorder(), DialogBoxType::Info);
    GameObject* root = box->gameObject();
    EXPECT_EQ(root->transform().LocalScale().x, 0);
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0].name, "plopIn");
    EXPECT_NEAR(sounds[0].t, raised, 1e-9) << "the plop comes first, before the box is seen";
    // Steps until the scale is exactly 1, so a box that grew gradually would be timed at the end
    // of its growth. The allowance is one frame, since the change can only be seen on a frame.
    const double shown = RunUntil([&] { return root->transform().LocalScale().x == 1; });
    EXPECT_NEAR(shown - raised, SlidePopup::BOX_DELAY, DT);
    // Zero offsets on both corners mean no inset from the anchors.
    EXPECT_EQ(root->rect()->OffsetMin(), Vector2{});
    EXPECT_EQ(root->rect()->OffsetMax(), Vector2{});
    // The backdrop is still nearly clear when the box appears, and 0.45 s later it must have
    // reached the box's own background alpha.
    EXPECT_LT(box->m_background->color.a, 0.1f);
    Run(0.45f);
    EXPECT_FLOAT_EQ(box->m_background->color.a, box->backgroundColor.a);
    EXPECT_FLOAT_EQ(box->m_background->color.r, 10.0f / 255);
}

TEST_F(DialogBoxTest, ATypeWithoutATemplateGetsTheFirstTemplate) {
    struct Case {
        DialogBoxType type;
        const char* headline;
        bool picture;
    };
    // Settings and ParentalControls are absent from the fixture's templates, so they must give the
    // Info headline and no picture.
    const Case cases[] = {{DialogBoxType::Info, "Info headline", false},
                          {DialogBoxType::Feedback, "Feedback headline", true},
                          {DialogBoxType::Thanks, "Thanks headline", true},
                          {DialogBoxType::Settings, "Info headline", false},
                          {DialogBoxType::ParentalControls, "Info headline", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // The lookup is checked on its own as well as through the box, which tells a wrong choice
        // of template from a wrong display of it.
        EXPECT_EQ(creator->GetDialogBoxType(c.type).title, c.headline);
        DialogBox* box = creator->CreateNewDialogBox("Hi", Recorder(), c.type);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->headlineText->text, c.headline);
        EXPECT_EQ(box->imageObj->ActiveSelf(), c.picture);
        // Each box is closed and run out before the next is raised, so they do not pile up. The
        // pointer must not be used after the run.
        box->Close();
        Run(0.3f);
    }
}

TEST_F(DialogBoxTest, ThePictureIsFittedToTheBoxHeightKeepingItsShape) {
    struct Case {
        DialogBoxType type;
        Vector2 size;
    };
    // The height comes out as 450 and the width follows the picture's proportions: 200 x 100
    // becomes 450 * 200 / 100 = 900 wide, and 100 x 300 becomes 450 * 100 / 300 = 150 wide.
    for (const Case& c : {Case{DialogBoxType::Feedback, {900, 450}}, Case{DialogBoxType::Thanks, {150, 450}}}) {
        DialogBox* box = creator->CreateNewDialogBox("Hi", Recorder(), c.type);
        ASSERT_NE(box, nullptr);
        EXPECT_TRUE(box->imageObj->ActiveSelf());
        const Vector2 size = box->image->gameObject()->rect()->Size();
        EXPECT_FLOAT_EQ(size.x, c.size.x);
        EXPECT_FLOAT_EQ(size.y, c.size.y);
        ASSERT_NE(box->image->sprite, nullptr);
        box->Close();
        Run(0.3f);
    }
}

TEST_F(DialogBoxTest, APictureWithNoAreaIsReportedAndHidden) {
    // A height of 0 leaves no proportion to scale by, so the box must come up without the picture
    // instead of failing.
    creator->dialogBoxTemplates = {{DialogBoxType::Info, "Flat", Picture("flat", 100, 0)}};
    DialogBox* box = creator->CreateNewDialogBox("Hi", Recorder(), DialogBoxType::Info);
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->imageObj->ActiveSelf());
    ASSERT_EQ(trace.errors.size(), 1u);
    // The error has to name the picture, so that the faulty template can be found from the trace.
    EXPECT_NE(trace.errors[0].find("flat"), std::string::npos);
}

TEST_F(DialogBoxTest, AnEmptyLabelLeavesTheTemplateLabel) {
    DialogBox* box = creator->CreateNewDialogBox("Erase all videos?", "", "", false, Recorder(), DialogBoxType::Info);
    ASSERT_NE(box, nullptr);
    GameObject* root = box->gameObject();
    EXPECT_EQ(LabelOf(root, UiTemplates::YES_BUTTON), "Yes");
    EXPECT_EQ(LabelOf(root, UiTemplates::NO_BUTTON), "No");
    // The trace gives the labels as they stand on the buttons, not the empty strings passed in.
    EXPECT_EQ(trace.Of("dialog")[0]["buttons"], (std::vector<std::string>{"Yes", "No"}));
    // The first box is still up, but the label is looked up under this box's own root, so the two
    // cannot be confused.
    DialogBox* solo = creator->CreateNewDialogBox("Ready?", "", Recorder(), DialogBoxType::Info);
    EXPECT_EQ(LabelOf(solo->gameObject(), UiTemplates::OK_BUTTON), "OK");
}

TEST_F(DialogBoxTest, WithoutCloseTheCloseButtonStaysAsTheTemplateHasItAndDoesNothing) {
    DialogBox* box = creator->CreateNewDialogBox("Erase all videos?", "Yes", "No", false, Recorder(),
                                                 DialogBoxType::Info);
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(box->CloseBtn->gameObject()->ActiveSelf());
    // Hidden is not enough: no handler may be attached either, so the button would do nothing even
    // if something showed it.
    EXPECT_TRUE(box->CloseBtn->onClick.Empty());
}

TEST_F(DialogBoxTest, ABoxAnswersOnceHoweverOftenItIsPressedOrClosed) {
    Ref<DialogBox> box = creator->CreateNewDialogBox("Do you like our app?", "Yes", "No", true, Recorder(),
                                                     DialogBoxType::Feedback);
    Run(0.5f);
    Tap(UiTemplates::YES_BUTTON);
    // Guards the direct Close call below, which needs the box to be still there.
    ASSERT_TRUE(box);
    Tap(UiTemplates::NO_BUTTON);
    box->Close();
    EXPECT_EQ(reports, std::vector<ButtonClickType>{ButtonClickType::OPTION1});
    Run(0.25f);
    EXPECT_FALSE(box) << "a second Close does not put off the end";
    // One open and one close: the second tap and the extra Close must add no line.
    EXPECT_EQ(trace.Of("popup").size(), 2u);
}

TEST_F(DialogBoxTest, SeveralBoxesStandTogetherTheNewestOnTop) {
    Ref<DialogBox> first = creator->CreateNewDialogBox("One", Recorder(), DialogBoxType::Info);
    Ref<DialogBox> second = creator->CreateNewDialogBox("Two", Recorder(), DialogBoxType::Info);
    Run(0.5f);
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->gameObject()->Parent(), second->gameObject()->Parent());
    // A higher sibling index places the box later among the panel's children, and so in front.
    EXPECT_GT(second->gameObject()->GetSiblingIndex(), first->gameObject()->GetSiblingIndex());
    // Both boxes have a button of this name and both report to the same recorder, so which box
    // vanishes is what shows where the tap went.
    Tap(UiTemplates::OK_BUTTON);  // the top one is hit
    Run(0.25f);
    EXPECT_TRUE(first);
    EXPECT_FALSE(second);
    EXPECT_EQ(reports, std::vector<ButtonClickType>{ButtonClickType::OPTION1});
}

TEST_F(DialogBoxTest, TheInfoBoxShowsItsTextsAndClosesOnItsOwnControlReportingNothing) {
    Ref<InfoBox> box = creator->CreateNewInfoBox("Trace each letter.", "Info");
    ASSERT_TRUE(box);
    EXPECT_EQ(box->messageBody->text, "Trace each letter.");
    EXPECT_EQ(box->headlineText->text, "Info");
    EXPECT_FALSE(box->imageObj->ActiveSelf());
    const auto dialogs = trace.Of("dialog");
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0]["body"], "Trace each letter.");
    // The box's own close control is not listed as an answer, so the list is empty although there
    // is something to press.
    EXPECT_EQ(dialogs[0]["buttons"], std::vector<std::string>{});
    EXPECT_EQ(box->gameObject()->transform().LocalScale().x, 0);
    Run(0.5f);
    EXPECT_EQ(box->gameObject()->transform().LocalScale().x, 1);
    Tap(UiTemplates::CLOSE_BUTTON);
    EXPECT_TRUE(box);
    Run(0.25f);
    EXPECT_FALSE(box);
    // Closing an info box gives one closeButtonClick, where the close button of a dialog box gives
    // two.
    EXPECT_EQ(SoundNames(), (std::vector<std::string>{"plopIn", "closeButtonClick"}));
    ASSERT_EQ(trace.Of("popup").size(), 2u);
    EXPECT_EQ(trace.Of("popup")[0]["name"], "InfoBox");
}

TEST_F(DialogBoxTest, TheCreatorOfTheSceneIsTheInstanceUntilItGoes) {
    EXPECT_EQ(DialogBoxCreator::Instance(), creator);
    // Destroys the creator at once, so the instance must be cleared without a frame being run.
    e.DestroyImmediate(creator->gameObject());
    EXPECT_EQ(DialogBoxCreator::Instance(), nullptr);
}

TEST_F(DialogBoxTest, BadSetUpIsReportedAndTheBoxStillWorks) {
    creator->dialogBoxTemplates.clear();
    // An empty callback is reported when the box is raised, and the later tap must still close the
    // box without trying to call it.
    Ref<DialogBox> box = creator->CreateNewDialogBox("No kinds", ButtonClickCallback{}, DialogBoxType::Info);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->headlineText->text, "");
    EXPECT_EQ(trace.errors.size(), 2u) << "no templates, no callback";
    Run(0.5f);
    Tap(UiTemplates::OK_BUTTON);
    Run(0.25f);
    EXPECT_FALSE(box);

    // The two failed calls return null and add one error apiece: 2 from the first box, then 1 for
    // the unknown blueprint and 1 for the missing panel, which makes 4.
    creator->dialogBoxBlueprint = "ui/NoSuchBox";
    EXPECT_EQ(creator->CreateNewDialogBox("Lost", DialogBoxType::Info), nullptr);
    creator->panel.Reset();
    EXPECT_EQ(creator->CreateNewInfoBox("Lost", "Info"), nullptr);
    EXPECT_EQ(trace.errors.size(), 4u);
    // The one line belongs to the first box.
    EXPECT_TRUE(trace.Of("dialog").size() == 1u) << "nothing shown is traced as shown";
}

}  // namespace
}  // namespace uitest
