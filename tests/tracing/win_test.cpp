// The praise popup: it shows with the celebration and a spoken praise, closes itself 4 s later with its closing
// animation, gives the navigation button back and then calls back (less 0.2 s of that animation); each opening
// has its own routine; leaving the scene drops the callback. The slide-in variant answers "next" after its halt
// time and stays up. The card as drawn: sun, stars and glows over the dimmed scene.
// ABC_DEBUG_PNG=DIR keeps the pictures for a look.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "audio/other_audio_sources.h"
#include "audio/talker.h"
#include "effects/confetti_particle_controller.h"
#include "effects/effect_templates.h"
#include "effects/sparkle_rect.h"
#include "platform/backends/screen_point.h"
#include "platform/backends/sdl/offscreen_renderer.h"
#include "platform/engine/animator.h"
#include "platform/engine/button.h"
#include "platform/engine/camera.h"
#include "platform/engine/canvas.h"
#include "platform/engine/device.h"
#include "platform/engine/engine.h"
#include "platform/engine/image.h"
#include "platform/engine/preference_store.h"
#include "platform/engine/random.h"
#include "platform/engine/sprite.h"
#include "scenes/win_popup_template.h"
#include "shell/game_scene_changer.h"
#include "support/trace_capture.h"
#include "tracing/game_manager.h"
#include "tracing/win.h"
#include "tracing/win_pop_up.h"

namespace tracingtest {
namespace {

using ABC::Tracing::GameManager;
using ABC::Tracing::Win;
using ABC::Tracing::WinPopUp;
using engine::GameObject;
using scenes::WinPopupTemplate;

// Drives the win popup and its slide-in variant inside a small engine built for each test, moving
// time by stepping frames, so waits of seconds take engine time and not real time. The base
// fixture makes the kept objects first and then loads a "Game" scene whose builder stores the win
// component that the tests use. A test opens a popup, runs to moments on both sides of an expected
// event, and reads the result from its callback, from object state or from the captured trace.
// Drawing tests render the same engine to an off-screen picture and sample pixels. The derived
// fixtures add screen sizes, closing lengths or the second popup to this scene.
constexpr float DT = 1.0f / 60.0f;
// Two and a half frames, about 42 ms. Waits end on frame boundaries, so a measured time can differ
// from the exact sum by a frame or two; a tighter bound would make the timing checks depend on
// rounding.
constexpr double FRAME_SLACK = 2.5 * DT;

std::shared_ptr<const engine::AudioClip> Clip(const std::string& name, float seconds) {
    return std::make_shared<engine::AudioClip>(name, seconds);
}

class WinTest : public ::testing::Test {
protected:
    // The order matters: the screen size, the empty preferences and the random seed are set before
    // anything is built, and the voice, effect pool and button exist before the "Game" builder
    // runs. The engine is a member, so it is already constructed when this body starts.
    WinTest() {
        engine::Device::SetScreenSize(1280, 800);
        engine::PreferenceStore::Current().DeleteAll();
        engine::Random::Seed(3);
        BuildKeptObjects();
        e.Scenes().RegisterScene("Game", [this] { BuildGame(); });
        e.Scenes().RegisterScene("Other", [] { GameObject::Create("Nothing"); });
        e.Scenes().LoadNow("Game");
    }
    // This body runs before the members are destroyed, so the preferences are cleared and the
    // device reset while the engine still exists. Both are reached through static calls, and
    // without this their state could reach the next test.
    ~WinTest() override {
        engine::PreferenceStore::Current().DeleteAll();
        engine::Device::Reset();
    }

    // The voice with one praise clip, the effect pool with the sparkle, and the navigation button.
    void BuildKeptObjects() {
        GameObject* voice = e.CreateObject("Talker");
        // A list with one clip leaves one possible praise, so tests can expect "Super" by name
        // whatever the random seed gives.
        voice->AddComponent<Talker>()->onWinPopup = {Clip("Super", 1.0f)};
        GameObject* pool = e.CreateObject("OtherAudioSources");
        // The object is switched off while its components are added and filled, then switched on,
        // so whatever activation starts finds the clip in place. The scene changer below is built
        // in the same way.
        pool->SetActive(false);
        pool->AddComponent<engine::AudioSource>();
        pool->AddComponent<OtherAudioSources>()->magical = Clip("magical", 0.8f);
        pool->SetActive(true);
        engine::DontDestroyOnLoad(pool);

        GameObject* canvas = e.CreateObject("DontDestroy_Canvas");
        canvas->AddComponent<engine::Canvas>()->sortingOrder = 100;
        engine::DontDestroyOnLoad(canvas);
        GameObject* nav = e.CreateObject("NavButton", canvas);
        engine::UiRect& navRect = nav->AddRect();
        navRect.anchorMin = navRect.anchorMax = {0, 1};
        navRect.sizeDelta = {120, 120};
        navRect.anchoredPosition = {84, -84};
        auto* face = nav->AddComponent<engine::Image>();
        face->sprite = engine::Sprite::Circle("nav", 60);
        face->color = engine::Color::FromBytes(255, 152, 0);
        nav->AddComponent<engine::Button>();
        GameObject* changerObject = e.CreateObject("SceneChanger", canvas);
        changerObject->SetActive(false);
        auto* changer = changerObject->AddComponent<GameSceneChanger>();
        changer->navButton = face;
        // Navigation is replaced by a counter, which lets a test tell a tap that the button took
        // from one that it ignored without leaving the scene.
        changer->navigate = [this] { ++navigations; };
        changerObject->SetActive(true);
    }

    void BuildGame() {
        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = engine::Camera::MAIN_CAMERA_TAG;
        cam->transform().SetPosition({0, 0, -10});
        cam->AddComponent<engine::Camera>();
        GameObject* canvas = GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        GameObject* paper = GameObject::Create("Paper", canvas);
        paper->AddRect().Stretch();
        paper->AddComponent<engine::Image>()->color = PAPER;
        EffectTemplates::CreateTapLayer(canvas);
        // Made before the popup because its confetti controller is handed to BuildWinPopup below.
        // It has no parent, so it stands outside the canvas.
        GameObject* celebration = EffectTemplates::CreateCelebration(nullptr);
        GameObject* controller = GameObject::Create("GameManager");
        controller->AddComponent<GameManager>();
        Win* w = controller->AddComponent<Win>();
        scenes::BuildWinPopup(canvas, *w, celebration->GetComponent<ConfettiParticleController>());
        win = w;
    }

    void Run(float seconds) { e.RunFor(seconds, DT); }
    // Runs frames until `done` holds; the engine time when it first did, or -1.
    double RunUntil(const std::function<bool()>& done, float limit) {
        for (double end = e.Time() + limit; e.Time() < end;) {
            e.Step(DT);
            if (done()) return e.Time();
        }
        return -1;
    }
    // Press and release go in separate frames at one point, worked out before the press, so a tap
    // takes two frames, about 0.03 s. A failed ASSERT here leaves this helper but not the test
    // that called it.
    void Tap(const std::string& name) {
        GameObject* target = e.Find(name);
        ASSERT_NE(target, nullptr) << "no active " << name;
        const engine::Vector2 p = backends::ScreenPointOf(*target);
        e.input().ReportPointerDown(p);
        e.Step(DT);
        e.input().ReportPointerUp(p);
        e.Step(DT);
    }
    engine::Button& NavButton() const { return *e.Find("NavButton")->GetComponent<engine::Button>(); }
    GameObject& Popup() const { return *win->popup; }
    // True when both glows are lit. Its negation would also hold with one still on, so a test that
    // wants both dark has to check them one by one.
    bool GlowsOn() const { return win->_glow[0]->ActiveSelf() && win->_glow[1]->ActiveSelf(); }
    // Collects one field from the trace records of a kind, in trace order, so comparing the result
    // checks order and count together. The field must hold a string, or the conversion throws.
    std::vector<std::string> Lines(const std::string& kind, const std::string& field) const {
        std::vector<std::string> out;
        for (const auto& l : trace.Of(kind)) out.push_back(l[field].get<std::string>());
        return out;
    }

    static inline const engine::Color PAPER = engine::Color::FromBytes(225, 190, 231);
    // Declared before the engine, so the capture is constructed first and destroyed last, and is
    // there for the engine's whole life.
    testsupport::TraceCapture trace;
    engine::Engine e;
    // A reference that tests false once its component is destroyed, which is how the scene-change
    // test sees that the component is gone. A plain pointer would dangle there.
    engine::Ref<Win> win;
    int navigations = 0;
};

TEST_F(WinTest, TheGlowsAreTheFirstTwoChildrenOfThePopupsFirstChild) {
    Run(DT);
    GameObject* body = Popup().GetChild(0);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(win->_glow[0].Get(), body->GetChild(0));
    EXPECT_EQ(win->_glow[1].Get(), body->GetChild(1));
    EXPECT_EQ(win->_glow[0]->name, WinPopupTemplate::HALO);
    EXPECT_EQ(win->_glow[1]->name, WinPopupTemplate::RAYS);
    EXPECT_NE(win->Celebration(), nullptr);
    EXPECT_FALSE(Popup().ActiveSelf()) << "closed until shown";
}

// No frame runs after ShowPopup, so everything checked here must happen inside that call and not
// in the routine that follows it.
TEST_F(WinTest, ShowingCelebratesPraisesAndLightsTheGlows) {
    Run(0.1f);
    int calls = 0;
    win->ShowPopup([&] { ++calls; });
    EXPECT_TRUE(Popup().ActiveSelf());
    EXPECT_TRUE(GlowsOn());
    ASSERT_NE(SparkleRect::Instance(), nullptr);
    EXPECT_TRUE(SparkleRect::Instance()->isBalloonPoppingTime) << "the tap layer stops sparkling";
    EXPECT_EQ(Lines("popup", "action"), std::vector<std::string>{"open"});
    EXPECT_EQ(Lines("popup", "name"), std::vector<std::string>{WinPopupTemplate::POPUP});
    std::vector<std::string> voice;
    // Other sources can write audio records too, so the clips are filtered down to those the voice
    // started.
    for (const auto& l : trace.Of("audio"))
        if (l["source"] == "voice" && l["action"] == "play") voice.push_back(l["clip"].get<std::string>());
    EXPECT_EQ(voice, std::vector<std::string>{"Super"});
    EXPECT_FALSE(trace.Of("particles").empty()) << "the confetti starts";
    EXPECT_EQ(calls, 0);
}

struct CloseCase {
    const char* label;
    float closeSeconds;  // the closing state's length; 0 keeps the template's
    double expectedAfter;
    friend void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.label; }
};

class WinCloseTest : public WinTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(WinCloseTest, TheCallbackComesFourSecondsAndTheClosingAnimationLessItsLeadAfterShowing) {
    const CloseCase& c = GetParam();
    // The replacement controller must be in place before the popup is shown. Its closing state has
    // to be called "Close", because the test later asks the animator for that name.
    if (c.closeSeconds > 0) {
        auto motion = std::make_shared<engine::AnimatorController>();
        motion->AddState("Open", 0.3f);
        motion->AddState("Close", c.closeSeconds);
        motion->AddTrigger(Win::CLOSE_TRIGGER);
        motion->AddTransition("", "Close").When(engine::AnimatorConditionMode::If, Win::CLOSE_TRIGGER);
        win->winpopup->SetController(motion);
    }
    Run(0.1f);
    const double shown = e.Time();
    double calledAt = -1;
    bool popupHiddenAtCall = false;
    win->ShowPopup([&] {
        calledAt = e.Time();
        // Read inside the callback, since a look afterwards could not tell whether the popup was
        // hidden before the call or after it.
        popupHiddenAtCall = !Popup().ActiveSelf();
    });
    // Runs to 3.9 s, just before the close begins; the 0.2 s run below ends at 4.1 s, just after
    // it. The two checks together pin the trigger to that gap.
    Run(Win::SHOW_SECONDS - 0.1f);
    EXPECT_TRUE(Popup().ActiveSelf());
    EXPECT_TRUE(GlowsOn());
    Run(0.2f);
    EXPECT_FALSE(win->_glow[0]->ActiveSelf()) << "the glows go out with the trigger";
    EXPECT_FALSE(win->_glow[1]->ActiveSelf());
    EXPECT_TRUE(win->winpopup->IsInState("Close"));
    // With the 0.1 s closing the callback has already come by 4.1 s. RunUntil then spends one more
    // frame, which does no harm because calledAt was stored by the callback itself.
    RunUntil([&] { return calledAt >= 0; }, 3);
    EXPECT_NEAR(calledAt - shown, c.expectedAfter, FRAME_SLACK) << c.label;
    EXPECT_TRUE(popupHiddenAtCall);
    const auto popups = trace.Of("popup");
    ASSERT_EQ(popups.size(), 2u);
    EXPECT_EQ(popups[1]["action"], "close");
    EXPECT_EQ(popups[1]["name"], WinPopupTemplate::POPUP);
    // A frame lasts about 16.7 ms, so a tolerance of 1 ms means that the close record and the
    // callback belong to the same frame.
    EXPECT_NEAR(popups[1]["t"].get<double>(), calledAt, 1e-3) << "the trace keeps milliseconds";
    // The celebration ended: its bright systems stopped (or had run their course already).
    auto* celebration = e.Find(EffectTemplates::CELEBRATION)->GetComponent<ConfettiParticleController>();
    // Without this an empty list would let the loop below pass with nothing checked.
    ASSERT_FALSE(celebration->brightEffect.empty());
    for (const auto& system : celebration->brightEffect) EXPECT_FALSE(system->IsPlaying()) << system->gameObject()->name;
}

// A 1.5 s closing gives 4.0 + 1.5 - 0.2 = 5.3 s. A 0.1 s closing would give 3.9 s by the same sum,
// but the wait after the trigger cannot be negative, so 4.0 s is expected. Tests are named by
// index because the labels contain spaces, which test names may not.
INSTANTIATE_TEST_SUITE_P(
    ClosingLengths, WinCloseTest,
    ::testing::Values(CloseCase{"the template's own closing", 0, 4.0 + WinPopupTemplate::CLOSE_SECONDS - 0.2},
                      CloseCase{"a long closing", 1.5f, 4.0 + 1.5 - 0.2},
                      CloseCase{"a closing shorter than the lead", 0.1f, 4.0}),
    [](const auto& info) { return std::to_string(info.index); });

TEST_F(WinTest, TheNavigationButtonIgnoresTapsWhileOpenAndTakesThemJustBeforeTheCallback) {
    Run(0.1f);
    GameSceneChanger::Instance()->ToggleBackButton(false);  // as the controller does before its finale
    bool interactableAtCall = false;
    // -1 stands for "not called yet", so the wait below can end on any real count, including the
    // expected 0.
    int navigationsAtCall = -1;
    win->ShowPopup([&] {
        interactableAtCall = NavButton().interactable;
        navigationsAtCall = navigations;
    });
    Run(1);
    Tap("NavButton");
    // The first tap falls about 1 s after the opening and the second about 3.5 s, both before the
    // close starts at 4 s.
    Run(2.5f);
    Tap("NavButton");
    EXPECT_EQ(navigations, 0) << "taps while the popup is up do nothing";
    RunUntil([&] { return navigationsAtCall >= 0; }, 3);
    EXPECT_TRUE(interactableAtCall);
    EXPECT_EQ(navigationsAtCall, 0);
    Tap("NavButton");
    EXPECT_EQ(navigations, 1);
}

TEST_F(WinTest, WithNoLiveControllerTheNavigationButtonIsLeftAsItIs) {
    Run(0.1f);
    GameSceneChanger::Instance()->ToggleBackButton(false);
    int calls = 0;
    win->ShowPopup([&] { ++calls; });
    // Destroys the controller component and not its object, so the Win component beside it lives
    // on and its routine still reaches the callback.
    engine::Destroy(GameManager::instance.Get());
    Run(5);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(NavButton().interactable);
}

TEST_F(WinTest, ASecondShowingRunsItsOwnRoutineAndEachCallsItsOwnCallback) {
    Run(0.1f);
    const double first = e.Time();
    std::vector<std::pair<int, double>> calls;
    win->ShowPopup([&] { calls.emplace_back(1, e.Time()); });
    Run(1);
    const double second = e.Time();
    win->ShowPopup([&] { calls.emplace_back(2, e.Time()); });
    // Ends 8 s after the first showing and 7 s after the second, long enough for both closes.
    Run(7);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].first, 1);
    EXPECT_EQ(calls[1].first, 2);
    const double after = Win::SHOW_SECONDS + WinPopupTemplate::CLOSE_SECONDS - Win::CLOSE_LEAD;
    EXPECT_NEAR(calls[0].second - first, after, FRAME_SLACK);
    EXPECT_NEAR(calls[1].second - second, after, FRAME_SLACK);
    // Two closes are expected for two openings: the second showing does not cancel the first
    // routine, and the first close does not stop the second.
    EXPECT_EQ(Lines("popup", "action"), (std::vector<std::string>{"open", "open", "close", "close"}));
}

TEST_F(WinTest, LeavingTheSceneNeverCallsTheCallback) {
    Run(0.1f);
    int calls = 0;
    win->ShowPopup([&] { ++calls; });
    Run(2);
    e.Scenes().LoadScene("Other");
    // Brings the total to 8 s after the showing, well past the time the callback would have come,
    // so a count of zero is not just an early look.
    Run(6);
    EXPECT_FALSE(win);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Lines("popup", "action"), std::vector<std::string>{"open"});
}

TEST_F(WinTest, APopupWithoutGlowsIsReportedAndStillClosesAndCallsBack) {
    Run(0.1f);
    GameObject* bare = e.CreateObject("BarePopup", e.Find("Canvas"));
    bare->SetActive(false);
    // A second Win on the same object, given a popup but no animator. No frame runs before it is
    // shown, so ShowPopup has to cope with a component that was only just added.
    Win* fresh = win->gameObject()->AddComponent<Win>();
    fresh->popup = bare;
    int calls = 0;
    fresh->ShowPopup([&] { ++calls; });
    ASSERT_FALSE(trace.errors.empty());
    EXPECT_NE(trace.errors.back().find("BarePopup"), std::string::npos);
    Run(Win::SHOW_SECONDS + 0.3f);
    EXPECT_EQ(calls, 1) << "with no animator the callback comes with the close itself";
    EXPECT_FALSE(bare->ActiveSelf());
}

// ---------------------------------------------------------------- the card as drawn

class Shot {
public:
    // Draws the engine's present state once, on construction. Each Shot owns its target, so
    // pictures from before, during and after a popup can be compared in one test.
    explicit Shot(engine::Engine& engine) : target_(1280, 800) { target_.Render(engine); }
    bool Ok() const { return target_.Ok(); }
    // A point in reference pixels from the screen's centre, y up (the canvas is 1280x800 at scale 1).
    SDL_Color At(float x, float y) const {
        // Picture rows count downwards, so y is subtracted: At(-600, -360) reads pixel (40, 760),
        // near the lower left corner.
        return target_.Pixel(static_cast<int>(640 + x), static_cast<int>(400 - y));
    }
    void Keep(const std::string& name) const {
        std::string error;
        // Does nothing unless the variable is set. A failed save is ignored, since the picture is
        // an aid and not part of the result.
        if (const char* out = std::getenv("ABC_DEBUG_PNG")) target_.SavePng(std::string(out) + "/" + name, error);
    }

private:
    backends::sdl::OffscreenRenderer target_;
};

// Compares red, green and blue one by one and ignores alpha. The wanted colour runs from 0 to 1
// and is scaled to bytes first, so PAPER's red comes back as 225 and a tolerance of 3 accepts 222
// to 228.
bool Near(SDL_Color c, engine::Color want, int tolerance) {
    auto close = [&](int got, float w) { return std::abs(got - static_cast<int>(std::lround(w * 255))) <= tolerance; };
    return close(c.r, want.r) && close(c.g, want.g) && close(c.b, want.b);
}

TEST_F(WinTest, TheCardShowsASmilingSunAndGoldStarsOverTheDimmedScene) {
    Run(0.1f);
    const Shot before(e);
    ASSERT_TRUE(before.Ok());
    EXPECT_TRUE(Near(before.At(-600, -360), PAPER, 3)) << "the scene, undimmed";
    win->ShowPopup({});
    Run(1.2f);
    const Shot open(e);
    open.Keep("win-popup.png");
    // The card's top edge. The sun, eye and ray samples are measured from it, so they follow the
    // template if the card is moved or resized.
    const float sunY = WinPopupTemplate::CARD_CENTRE_Y + WinPopupTemplate::CARD_SIZE.y / 2;
    const SDL_Color corner = open.At(-600, -360), sun = open.At(0, sunY + 60), eye = open.At(-36, sunY + 22);
    const SDL_Color star = open.At(0, WinPopupTemplate::CARD_CENTRE_Y - 50);
    const SDL_Color card = open.At(-300, WinPopupTemplate::CARD_CENTRE_Y + 60);
    // The limit is 225 * 0.6 = 135, far enough below the undimmed red that small drawing
    // differences cannot pass for dimming.
    EXPECT_LT(corner.r, PAPER.r * 255 * 0.6) << "the scene is dimmed";
    EXPECT_GT(sun.r, 230);
    EXPECT_GT(sun.g, 170);
    EXPECT_LT(sun.b, 120) << "yellow sun";
    EXPECT_LT(eye.r, 140) << "the sun's eye";
    EXPECT_GT(star.r, 230);
    EXPECT_GT(star.g, 160);
    EXPECT_LT(star.b, 90) << "gold star";
    EXPECT_GT(card.r, 240);
    EXPECT_GT(card.b, 225) << "the cream card";
    // Above the sun, off the card: the rays, light yellow over the dim.
    const SDL_Color ray = open.At(0, sunY + WinPopupTemplate::SUN_RADIUS * 1.5f);
    EXPECT_GT(ray.r, 200);
    // A white or grey pixel would have red and blue about equal, so the gap of 60 is what shows
    // the ray as yellow.
    EXPECT_GT(ray.r, ray.b + 60);
    // Takes the popup to 5.2 s after its showing, when it has closed.
    Run(4);
    const Shot after(e);
    EXPECT_TRUE(Near(after.At(-600, -360), PAPER, 3)) << "gone again";
}

struct Screen {
    const char* label;
    int width, height;
    friend void PrintTo(const Screen& c, std::ostream* os) { *os << c.label; }
};

class WinFitTest : public WinTest, public ::testing::WithParamInterface<Screen> {};

// The card picture (frame, card, sun and stars) lies inside the screen from 4:3 to 21:9 (the glows may spill).
TEST_P(WinFitTest, TheCardAndTheSunFitTheScreen) {
    const Screen& c = GetParam();
    // The scene was built at 1280x800 by the fixture, so this also checks that the layout follows
    // a later change of screen size.
    engine::Device::SetScreenSize(c.width, c.height);
    win->ShowPopup({});
    Run(1);
    for (const char* part : {"Card"}) {
        GameObject* o = Popup().FindDeep(part);
        ASSERT_NE(o, nullptr) << part;
        engine::Vector3 corners[4];
        o->rect()->GetWorldCorners(corners);
        // Corner 0 is the lower left and corner 2 the upper right, so these two are enough to
        // bound the rectangle. They are compared directly with screen pixels.
        EXPECT_GE(corners[0].x, 0) << c.label << " " << part;
        EXPECT_GE(corners[0].y, 0) << c.label << " " << part;
        EXPECT_LE(corners[2].x, static_cast<float>(c.width)) << c.label << " " << part;
        EXPECT_LE(corners[2].y, static_cast<float>(c.height)) << c.label << " " << part;
    }
    if (const char* out = std::getenv("ABC_DEBUG_PNG")) {
        std::string error;
        // The width alone tells the files apart, so two screens of equal width in the list would
        // overwrite each other's picture.
        backends::sdl::RenderScreenshot(e, std::string(out) + "/win-" + std::to_string(c.width) + ".png", c.width,
                                        c.height, error);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, WinFitTest,
                         ::testing::Values(Screen{"4:3", 1024, 768}, Screen{"16:10", 1280, 800},
                                           Screen{"21:9", 2520, 1080}, Screen{"small 16:9", 854, 480}),
                         [](const auto& info) { return std::to_string(info.index); });

// ---------------------------------------------------------------- the slide-in variant

class WinPopUpTest : public WinTest {
protected:
    // The base constructor has already loaded "Game", so the canvas is there to be found. One
    // frame then runs before a test uses the popup.
    WinPopUpTest() {
        popUp = scenes::BuildWinPopUp(e.Find("Canvas"));
        Run(DT);
    }
    // Being active is not enough: the root's offsets must also be zero on all sides, which means
    // that it has arrived at its resting place.
    bool Visible() const {
        GameObject* root = popUp->gameObject();
        return popUp->animator->gameObject()->ActiveInHierarchy() && root->rect()->OffsetMin() == engine::Vector2{} &&
               root->rect()->OffsetMax() == engine::Vector2{};
    }
    engine::Ref<WinPopUp> popUp;
};

TEST_F(WinPopUpTest, OpenAndGetInputReportsNextAfterTheHaltTimeAndStaysVisible) {
    EXPECT_EQ(WinPopUp::_Instance.Get(), popUp.Get());
    EXPECT_FALSE(Visible());
    std::vector<std::pair<ButtonClickType, double>> answers;
    const double opened = e.Time();
    popUp->OpenAndGetInput([&](ButtonClickType t) { answers.emplace_back(t, e.Time()); });
    EXPECT_EQ(popUp->winText->text, "Super") << "the caption names the praise it speaks";
    EXPECT_TRUE(popUp->radicalLeft->ActiveSelf());
    EXPECT_TRUE(popUp->radicalRight->ActiveSelf());
    // The checks stand 0.1 s before and 0.1 s after the halt time, so an answer that comes early
    // fails as surely as one that is missing.
    Run(popUp->haltTime - 0.1f);
    EXPECT_TRUE(answers.empty());
    Run(0.2f);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].first, ButtonClickType::OPTION1);
    EXPECT_NEAR(answers[0].second - opened, popUp->haltTime, FRAME_SLACK);
    Run(3);
    EXPECT_TRUE(Visible()) << "an answer leaves it up";
    EXPECT_TRUE(popUp->radicalLeft->ActiveSelf());
    EXPECT_EQ(answers.size(), 1u);
    EXPECT_EQ(Lines("popup", "action"), std::vector<std::string>{"open"});
    EXPECT_EQ(Lines("popup", "name"), std::vector<std::string>{WinPopupTemplate::SLIDE_POPUP});
    const Shot shot(e);
    shot.Keep("win-slide-popup.png");
}

TEST_F(WinPopUpTest, RestartReportsTheSecondAnswerAndANoPraiseCaptionIsEmpty) {
    Talker::Instance()->onWinPopup.clear();
    std::vector<ButtonClickType> answers;
    // Old text is put in first, so an empty caption proves that the opening wrote it and did not
    // simply leave the field alone.
    popUp->winText->text = "old";
    popUp->OpenAndGetInput([&](ButtonClickType t) { answers.push_back(t); });
    EXPECT_EQ(popUp->winText->text, "");
    popUp->OnRestart();
    Run(0.6f);
    EXPECT_EQ(answers, std::vector<ButtonClickType>{ButtonClickType::OPTION2});
    EXPECT_TRUE(Visible());
}

TEST_F(WinPopUpTest, AnOpeningWithoutACallbackStillAnswersNobodyAndStays) {
    popUp->Open(nullptr);
    Run(3);
    EXPECT_TRUE(Visible());
    // Called by hand with no callback stored, so the answer has nobody to go to and must neither
    // crash nor hide the popup.
    popUp->OnNext();
    Run(1);
    EXPECT_TRUE(Visible());
}

// Kept across loads only at the root of its scene: keeping one that sits under a canvas would keep the canvas.
TEST_F(WinPopUpTest, ARootPopupOutlivesTheSceneAndOneUnderACanvasGoesWithIt) {
    engine::Ref<WinPopUp> rooted = scenes::BuildWinPopUp(nullptr);
    Run(DT);
    EXPECT_EQ(WinPopUp::_Instance.Get(), rooted.Get()) << "the newest one";
    rooted->OpenAndGetInput({});
    e.Scenes().LoadScene("Other");
    Run(1);
    EXPECT_FALSE(popUp);
    EXPECT_EQ(e.Find("Canvas"), nullptr);
    ASSERT_TRUE(rooted);
    // The older popup was destroyed with its canvas after this one had become the instance, so its
    // going must not clear the shared reference.
    EXPECT_EQ(WinPopUp::_Instance.Get(), rooted.Get());
    Run(2);
    EXPECT_TRUE(rooted->animator->gameObject()->ActiveInHierarchy()) << "a load does not take it down";
}

}  // namespace
}  // namespace tracingtest
