// The first-run tutorial carousel on a small scene of its own, driven by taps on its buttons on the headless
// engine: where the strip and the ring stand after each tap, when it closes, and when it opens at all.
// ABC_DEBUG_PNG=DIR keeps the rendered first page for a look.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/backends/sdl/offscreen_renderer.h"
#include "platform/engine/canvas.h"
#include "platform/engine/image.h"
#include "scenes/tutorial_template.h"
#include "shell/app_constants.h"
#include "tracing/tutorial_script.h"
#include "tracing_fixture.h"

namespace tracingtest {
namespace {

using ABC::Tracing::TutorialScript;
using scenes::TutorialNames;

constexpr const char* SCENE = "TutorialTestScene";

class TutorialTest : public ::testing::Test {
protected:
    // Both flags are process-wide and decide whether the tutorial opens, so each test starts from
    // "first run, not yet shown". A test that wants another case changes them before Open. The
    // scene is only registered here, and its objects are built when it is loaded.
    TutorialTest() {
        TutorialScript::firstAfterStartup = true;
        AppConstants::IS_FIRST_TIME = true;
        scene.e.Scenes().RegisterScene(SCENE, [] {
            GameObject* canvas = GameObject::Create("Canvas");
            canvas->AddComponent<Canvas>();
            GameObject* backdrop = GameObject::Create("Backdrop", canvas);
            backdrop->AddRect().Stretch();
            backdrop->AddComponent<Image>()->color = Color::FromBytes(200, 230, 201);
            GameObject* promo = GameObject::Create("Promo", canvas);
            promo->AddRect();
            GameObject* ads = GameObject::Create("Ads", canvas);
            ads->AddRect();
            // The ads begin switched off, so finding them on later proves that the tutorial, or
            // its decision not to show, turned them on.
            ads->SetActive(false);
            scenes::BuildTutorial(canvas, ads, promo);
        });
    }
    ~TutorialTest() override {
        // Put back so that tests elsewhere in the same process do not inherit a used-up or
        // switched-off tutorial.
        TutorialScript::firstAfterStartup = true;
        AppConstants::IS_FIRST_TIME = true;
    }

    // May be called more than once in a test. Each call loads the scene afresh and looks the
    // script up again, as the pointer from an earlier load is no longer valid. An ASSERT that
    // fails in here leaves only this function, not the test that called it.
    void Open() {
        ASSERT_TRUE(scene.e.Scenes().LoadScene(SCENE));
        scene.Frames(2);
        script = scene.e.FindObjectOfType<TutorialScript>(true);
        ASSERT_NE(script, nullptr);
    }
    // The search walks down from the roots and has to find hidden objects too, because Shown
    // dereferences the result even for a panel that is closed. A misspelt name gives nullptr and
    // would crash the callers.
    GameObject* Named(const char* name) const {
        for (GameObject* root : scene.e.Roots())
            if (GameObject* o = root->name == name ? root : root->FindDeep(name)) return o;
        return nullptr;
    }
    bool Shown(const char* name) const { return Named(name)->ActiveInHierarchy(); }
    Vector2 Anchored(const char* name) const { return Named(name)->rect()->anchoredPosition; }
    float Width(const char* name) const { return Named(name)->rect()->Size().x; }
    // Corners 0 and 2 are diagonally opposite, so their mean is the centre of the button. The
    // corners are used directly as screen positions. Press and release get a frame each, so the
    // button sees both.
    void Tap(const char* name) {
        Vector3 corners[4];
        Named(name)->rect()->GetWorldCorners(corners);
        const Vector2 centre{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
        scene.e.input().ReportPointerDown(centre);
        scene.Frames(1);
        scene.e.input().ReportPointerUp(centre);
        scene.Frames(1);
    }
    // Three seconds are ample for one glide of the strip, which tests then expect at its exact
    // resting place.
    void Settle() { scene.e.RunFor(3); }

    TracingScene scene;
    TutorialScript* script = nullptr;
};

TEST_F(TutorialTest, OnTheFirstRunItOpensOnTheFirstScreenOverThePromotion) {
    Open();
    EXPECT_TRUE(Shown(TutorialNames::PANEL));
    EXPECT_FALSE(Shown("Promo"));
    EXPECT_FALSE(Shown("Ads"));
    EXPECT_FALSE(Shown(TutorialNames::PREVIOUS));
    EXPECT_TRUE(Shown(TutorialNames::NEXT));
    EXPECT_EQ(script->currentScreen, 1);
    // The strip is three panels wide, one per screen. With a panel 1000 wide, width would be 3000
    // and the strip would rest at 0, -1000 and -2000.
    EXPECT_FLOAT_EQ(script->width, 3 * Width(TutorialNames::PANEL));
    EXPECT_FLOAT_EQ(Width(TutorialNames::SCREENS), script->width);
    EXPECT_FLOAT_EQ(script->circlesPanelWidth, Width(TutorialNames::CIRCLES));
    EXPECT_EQ(Anchored(TutorialNames::SCREENS).x, 0);
    EXPECT_EQ(Anchored(TutorialNames::RING).x, 0);
    EXPECT_FALSE(TutorialScript::firstAfterStartup);
}

TEST_F(TutorialTest, TwoNextsBringTheStripToTwoThirdsAndTheRingToTheEndAndAThirdCloses) {
    Open();
    Tap(TutorialNames::NEXT);
    EXPECT_TRUE(script->move);
    EXPECT_TRUE(Shown(TutorialNames::PREVIOUS));
    Settle();
    EXPECT_FALSE(script->move);
    // One step moves the strip by a third of its width but the ring by half of its panel, since
    // three dots have only two gaps between them.
    EXPECT_FLOAT_EQ(Anchored(TutorialNames::SCREENS).x, -script->width / 3);
    EXPECT_NEAR(Anchored(TutorialNames::RING).x, script->circlesPanelWidth / 2, 1e-3);
    Tap(TutorialNames::NEXT);
    Settle();
    EXPECT_EQ(script->currentScreen, 3);
    EXPECT_FLOAT_EQ(Anchored(TutorialNames::SCREENS).x, -script->width * 2 / 3);
    EXPECT_NEAR(Anchored(TutorialNames::RING).x, Width(TutorialNames::CIRCLES), 1e-3);
    EXPECT_TRUE(Shown(TutorialNames::PANEL));
    // There is no fourth screen, so "next" on the last one closes the tutorial at once, with no
    // glide to wait for. The promotion comes back and the ads are switched on.
    Tap(TutorialNames::NEXT);
    EXPECT_FALSE(Shown(TutorialNames::PANEL));
    EXPECT_TRUE(Shown("Promo"));
    EXPECT_TRUE(Shown("Ads"));
}

TEST_F(TutorialTest, TheStripGlidesAndTapsWhileItMovesAreIgnored) {
    Open();
    Tap(TutorialNames::NEXT);
    // Read after the two frames of the tap, when the strip must have left 0 but not yet reached
    // the second screen.
    const float partWay = Anchored(TutorialNames::SCREENS).x;
    EXPECT_LT(partWay, 0);
    EXPECT_GT(partWay, -script->width / 3) << "no jump";
    Tap(TutorialNames::NEXT);
    Tap(TutorialNames::PREVIOUS);
    EXPECT_EQ(script->currentScreen, 2);
    Settle();
    EXPECT_FLOAT_EQ(Anchored(TutorialNames::SCREENS).x, -script->width / 3);
}

TEST_F(TutorialTest, PreviousGoesBackAndIsGoneOnTheFirstScreen) {
    Open();
    // Called directly because the button is hidden on the first screen and could not be tapped.
    script->ClickPrevious();
    EXPECT_FALSE(script->move) << "nothing before the first screen";
    Tap(TutorialNames::NEXT);
    Settle();
    Tap(TutorialNames::NEXT);
    Settle();
    Tap(TutorialNames::PREVIOUS);
    Settle();
    EXPECT_EQ(script->currentScreen, 2);
    EXPECT_FLOAT_EQ(Anchored(TutorialNames::SCREENS).x, -script->width / 3);
    EXPECT_TRUE(Shown(TutorialNames::PREVIOUS));
    Tap(TutorialNames::PREVIOUS);
    Settle();
    EXPECT_EQ(script->currentScreen, 1);
    EXPECT_FLOAT_EQ(Anchored(TutorialNames::SCREENS).x, 0);
    EXPECT_NEAR(Anchored(TutorialNames::RING).x, 0, 1e-3);
    EXPECT_FALSE(Shown(TutorialNames::PREVIOUS));
}

TEST_F(TutorialTest, TheCloseButtonClosesOnAnyScreen) {
    Open();
    Tap(TutorialNames::NEXT);
    Settle();
    Tap(TutorialNames::CLOSE);
    EXPECT_FALSE(Shown(TutorialNames::PANEL));
    EXPECT_TRUE(Shown("Promo"));
    EXPECT_TRUE(Shown("Ads"));
}

TEST_F(TutorialTest, ASecondVisitInTheSameProcessShowsNoTutorial) {
    Open();
    ASSERT_TRUE(Shown(TutorialNames::PANEL));
    // The first opening cleared firstAfterStartup while IS_FIRST_TIME is still true, so this load
    // shows that the per-process flag alone keeps the tutorial shut.
    Open();
    EXPECT_FALSE(Shown(TutorialNames::PANEL));
    EXPECT_TRUE(Shown("Promo"));
    EXPECT_TRUE(Shown("Ads"));
}

TEST_F(TutorialTest, AfterTheFirstRunItNeverShows) {
    // Has to be set before Open, because the choice is made while the scene starts.
    AppConstants::IS_FIRST_TIME = false;
    Open();
    EXPECT_FALSE(Shown(TutorialNames::PANEL));
    EXPECT_TRUE(Shown("Promo"));
    EXPECT_TRUE(Shown("Ads"));
    EXPECT_TRUE(TutorialScript::firstAfterStartup) << "nothing was shown, so nothing is used up";
}

// The bounds leave room for smoothed edges. High red, middling green and almost no blue rule out
// both the pale backdrop and white.
bool IsRingOrange(SDL_Color c) { return c.r > 220 && c.g > 90 && c.g < 160 && c.b < 60; }

TEST_F(TutorialTest, TheFirstScreenShowsItsPictureTheRingOnTheFirstDotAndTheButtons) {
    Open();
    // Same size as the device screen set by the fixture, so the pixel positions below match the
    // layout one to one.
    backends::sdl::OffscreenRenderer renderer(1280, 800);
    ASSERT_TRUE(renderer.Ok()) << renderer.Error();
    renderer.Render(scene.e);
    if (const char* out = std::getenv("ABC_DEBUG_PNG")) {
        std::string why;
        EXPECT_TRUE(renderer.SavePng((std::filesystem::path(out) / "tutorial-1.png").string(), why)) << why;
    }
    // Screen pixels from the top-left. The ring sits on the first of the dots centred 56 px up from the bottom.
    const int dotsY = 800 - 56;
    // The three dots stand at x = 580, 640 and 700. Sampling 20 pixels to the left of a centre
    // hits the ring's band and not the dot inside it, which is how the two are told apart.
    const int firstDotX = 640 - 60, lastDotX = 640 + 60;
    EXPECT_TRUE(IsRingOrange(renderer.Pixel(firstDotX - 20, dotsY))) << "the ring's left side";
    EXPECT_FALSE(IsRingOrange(renderer.Pixel(lastDotX - 20, dotsY)));
    // The page's picture: the red "A" cell of the letter table, under the tapping finger, in the middle.
    const SDL_Color cell = renderer.Pixel(640 - 60, 400 - 30 + 30);
    EXPECT_GT(cell.r, 200);
    EXPECT_LT(cell.g, 120);
    // The next button is green at the bottom right; there is no previous button on the first page.
    const SDL_Color next = renderer.Pixel(1280 - 40 - 65, 800 - 40 - 65 + 40);
    // The backdrop is slightly green itself, with green 30 above red, so a margin of 40 is needed
    // to tell the button from bare background.
    EXPECT_GT(next.g, next.r + 40);
    const SDL_Color previousSpot = renderer.Pixel(40 + 65, 800 - 40 - 65 + 40);
    // The backdrop's difference of 30 stays well below 60, so the check passes on bare background
    // and fails on a strongly green button.
    EXPECT_LT(std::abs(previousSpot.g - previousSpot.r), 60) << "the pale backdrop, no green button";

    // On the second page the ring has moved to the middle dot, the previous button is there, and the page
    // shows the letter's track (white) where the first page had its red cell.
    Tap(TutorialNames::NEXT);
    // The picture must be taken after the glide, or both pages would be partly in view and the
    // ring between two dots.
    Settle();
    renderer.Render(scene.e);
    if (const char* out = std::getenv("ABC_DEBUG_PNG")) {
        std::string why;
        EXPECT_TRUE(renderer.SavePng((std::filesystem::path(out) / "tutorial-2.png").string(), why)) << why;
    }
    EXPECT_FALSE(IsRingOrange(renderer.Pixel(firstDotX - 20, dotsY)));
    EXPECT_TRUE(IsRingOrange(renderer.Pixel(640 - 20, dotsY)));
    const SDL_Color previous = renderer.Pixel(40 + 65, 800 - 40 - 65 + 40);
    EXPECT_GT(previous.g, previous.r + 40);
    // The same spot as the red cell on the first page, so the check fails if the strip did not
    // move.
    const SDL_Color secondPage = renderer.Pixel(640 - 60, 400);
    EXPECT_FALSE(secondPage.r > 200 && secondPage.g < 120) << "the first page has slid away";
}

}  // namespace
}  // namespace tracingtest
