// The back-key handlers on their own, on the virtual clock: the newest handler serves the quit button,
// MainAppInput.TryQuitting (tray tucked away, exit during a rating, a second call exits, a completed hold
// runs the quit gate once the gate has closed), ExitApplication going to the background, a scene without a
// gate, and the tracing handler's banner switch.
#include <gtest/gtest.h>

#include "services/ads/banner_service.h"

#include <string>
#include <vector>

#include "platform/engine/scene_manager.h"
#include "scenes/hold_gate_template.h"
#include "scenes/options_templates.h"
#include "shell/input_seams.h"
#include "shell/main_app_input.h"
#include "shell/scene_delegates.h"
#include "shell/tracing_game_input.h"
#include "ui/menu_seams.h"
#include "ui/popup_fixture.h"

namespace {

using uitest::DT;

// Adds back-key helpers to the popup scene. The background hook only counts calls here, and the
// destructor resets the input seams because a test may have replaced one of them.
class BackKeyHandlers : public uitest::PopupScene {
protected:
    BackKeyHandlers() { engine::Device::SetBackgroundHook([this] { ++backgrounds; }); }
    ~BackKeyHandlers() override { InputSeams::Reset(); }

    // The component is returned without running a step, so tests can call it directly after it is
    // added. The engine's object owns it.
    template <class H>
    H* Handler(const std::string& name = "Input") {
        return e.CreateObject(name)->AddComponent<H>();
    }
    void WithGate() {
        gate = scenes::BuildHoldGate(canvas);
        // A short run lets the new gate settle before a handler asks for it.
        Run(0.1f);
    }
    // Holds the gate's button through its fill.
    void HoldThrough() {
        engine::GameObject* hold = e.Find(scenes::HoldGateTemplate::HOLD_BUTTON);
        // A fatal check in a helper leaves the helper only; the calling test goes on and fails at
        // its own later checks.
        ASSERT_NE(hold, nullptr);
        const engine::Vector2 p = backends::ScreenPointOf(*hold);
        e.input().ReportPointerDown(p);
        // Holds 0.2 s longer than required, so that the fill completes despite the clock moving in
        // whole steps.
        Run(ButtonAnimatorHandler::HOLD_SECONDS + 0.2f);
        e.input().ReportPointerUp(p);
        // The release is only reported above; this step lets the engine act on it.
        e.Step(DT);
    }
    size_t Count(const std::string& kind) const { return trace.Of(kind).size(); }

    ButtonAnimatorHandler* gate = nullptr;
    int backgrounds = 0;
};

TEST_F(BackKeyHandlers, TheNewestHandlerServesTheQuitButtonUntilItGoes) {
    WithGate();
    auto* first = Handler<UserInput>("First");
    auto* second = Handler<MainAppInput>("Second");
    EXPECT_EQ(UserInput::Instance(), second);
    // Fatal, because calling an empty function object on the next line would throw.
    ASSERT_TRUE(MenuSeams::OnEscapePress);
    MenuSeams::OnEscapePress();
    // MainAppInput has an isQuitting of its own that hides the one in UserInput. The qualified
    // name reads the base flag, set by the back key, while the plain name reads the flag of
    // TryQuitting.
    EXPECT_TRUE(second->UserInput::isQuitting);
    EXPECT_FALSE(first->isQuitting);
    EXPECT_FALSE(second->IsQuitting()) << "IsQuitting always answers false";
    e.Destroy(second->gameObject());
    Run(0.1f);
    // Removing the newest handler does not hand the role back to First, which still exists: the
    // instance is null and the quit button's hook is empty.
    EXPECT_EQ(UserInput::Instance(), nullptr);
    EXPECT_FALSE(MenuSeams::OnEscapePress);
}

TEST_F(BackKeyHandlers, WithoutAGateTheBackKeyIsReportedAndTheNextPressQuits) {
    Handler<MainAppInput>();
    e.input().ReportBackKey();
    e.Step(DT);
    ASSERT_EQ(trace.errors.size(), 1u);
    EXPECT_NE(trace.errors[0].find("no hold-to-confirm gate"), std::string::npos);
    EXPECT_EQ(Count("quit"), 0u);
    // The first press reported the missing gate without quitting. The second press quits outright,
    // so a scene without a gate can still be left.
    e.input().ReportBackKey();
    e.Step(DT);
    EXPECT_EQ(Count("quit"), 1u);
}

TEST_F(BackKeyHandlers, TryQuittingTucksTheTrayAwayAndASecondCallGoesToTheBackground) {
    WithGate();
    scenes::OptionsCorner corner = scenes::BuildOptionsCorner(canvas);
    Run(0.1f);
    // Opened beforehand so that the check after TryQuitting shows a real change.
    corner.tray->TogglePanel();
    ASSERT_TRUE(corner.tray->IsTrayOpen());
    auto* input = Handler<MainAppInput>();
    input->TryQuitting();
    EXPECT_FALSE(corner.tray->IsTrayOpen());
    EXPECT_TRUE(input->isQuitting);
    EXPECT_TRUE(gate->IsGateOpen());
    // The first request is still waiting at the open gate. This call takes the other path: it
    // clears the flag and sends the app to the background without a hold.
    input->TryQuitting();
    EXPECT_FALSE(input->isQuitting);
    EXPECT_EQ(Count("background"), 1u);
    EXPECT_EQ(backgrounds, 1);
    EXPECT_EQ(Count("quit"), 0u) << "going to the background is not quitting";
}

TEST_F(BackKeyHandlers, TryQuittingDuringARatingExitsAtOnce) {
    WithGate();
    // Stands in for a rating under way. With it TryQuitting skips the gate altogether and sets no
    // flag.
    InputSeams::IsRatingInProgress = [] { return true; };
    auto* input = Handler<MainAppInput>();
    input->TryQuitting();
    EXPECT_EQ(Count("background"), 1u);
    EXPECT_FALSE(gate->IsGateOpen());
    EXPECT_FALSE(input->isQuitting);
}

TEST_F(BackKeyHandlers, ACancelledTryQuittingClearsItsFlag) {
    WithGate();
    auto* input = Handler<MainAppInput>();
    input->TryQuitting();
    Run(1);
    // Closing without a completed hold counts as a cancel.
    gate->Close();
    EXPECT_FALSE(input->isQuitting);
    EXPECT_FALSE(input->UserInput::isQuitting);
    // Were the flag still set, this would count as a second call and send the app to the
    // background, as in the test above.
    input->TryQuitting();
    EXPECT_TRUE(gate->IsGateOpen()) << "with the flag cleared the gate asks again";
    EXPECT_EQ(Count("background"), 0u);
}

TEST_F(BackKeyHandlers, ACompletedTryQuittingRunsTheQuitGateWhichOpensAfreshAndQuitsOnASecondHold) {
    WithGate();
    auto* input = Handler<MainAppInput>();
    input->TryQuitting();
    Run(1);
    // The completed hold closes the gate first and only then runs the follow-up, which opens the
    // same gate again for the quit question. In the other order, the closing would take down the
    // newly opened gate.
    HoldThrough();
    EXPECT_FALSE(input->isQuitting);
    EXPECT_TRUE(input->UserInput::isQuitting) << "the quit gate's first step ran";
    EXPECT_TRUE(gate->IsGateOpen());
    // Leaves a second for any closing still in progress to finish, so the next check sees the
    // lasting state and not the moment of reopening.
    Run(1);
    EXPECT_TRUE(gate->animator->gameObject()->ActiveSelf()) << "really up, not closed under an open flag";
    EXPECT_EQ(Count("quit"), 0u);
    HoldThrough();
    EXPECT_EQ(Count("quit"), 1u);
}

TEST_F(BackKeyHandlers, ExitApplicationGoesToTheBackgroundAndQuitsWhenThatFails) {
    auto* input = Handler<MainAppInput>();
    input->ExitApplication();
    EXPECT_EQ(backgrounds, 1);
    EXPECT_EQ(Count("quit"), 0u);
    // Makes going to the background fail. The exception must be caught inside ExitApplication,
    // which then quits instead.
    engine::Device::SetBackgroundHook([] { throw std::runtime_error("no activity"); });
    input->ExitApplication();
    EXPECT_EQ(Count("quit"), 1u);
}

TEST_F(BackKeyHandlers, TheTracingHandlerShowsTheBannerAndHidesItWhenTheMenusLoad) {
    using qmk::ads::BannerService;
    // The handler has to survive the scene loads it reacts to, so it sits on a kept object
    // together with SceneDelegates.
    engine::GameObject* keep = e.CreateObject("Kept");
    e.DontDestroyOnLoad(keep);
    keep->AddComponent<SceneDelegates>();
    keep->AddComponent<ABC::Tracing::GameInput>();
    for (const char* name : {"Game", "TracingMain", "Categories", "MainScene"}) e.Scenes().RegisterScene(name, [] {});
    e.Step(DT);
    EXPECT_TRUE(BannerService::IsBannerActive());
    // Banners wanted before each load: only the table and the categories take them down.
    const std::pair<const char*, bool> loads[] = {
        {"Game", true}, {"TracingMain", false}, {"MainScene", true}, {"Categories", false}};
    for (const auto& [name, wanted] : loads) {
        // Switched on before each load, so an inactive banner afterwards was taken down by that
        // load and not left over from an earlier row.
        BannerService::SetBannerActive(true);
        e.Scenes().LoadScene(name);
        // The requested load is carried out during the step, so the banner is looked at only
        // afterwards.
        e.Step(DT);
        EXPECT_EQ(BannerService::IsBannerActive(), wanted) << name;
    }
    // Only the handler is destroyed; the object and its SceneDelegates stay. TracingMain took the
    // banner down in the loop, so a banner that now stays up shows that the handler no longer
    // receives scene loads.
    e.Destroy(keep->GetComponent<ABC::Tracing::GameInput>());
    e.Step(DT);
    BannerService::SetBannerActive(true);
    e.Scenes().LoadScene("TracingMain");
    e.Step(DT);
    EXPECT_TRUE(BannerService::IsBannerActive()) << "a gone handler is off the scene list";
}

}  // namespace
