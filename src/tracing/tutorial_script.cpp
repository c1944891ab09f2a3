/*
 * Slides a strip of screens and an indicator ring together. A click only sets the two targets and
 * raises move; OnFrame then eases both towards them and clears move on arrival. The widths
 * measured in OnStart feed every target, so it has to run before the first click.
 */
#include "tracing/tutorial_script.h"

#include <algorithm>

#include "shell/app_constants.h"

namespace ABC::Tracing {
namespace {

constexpr float ARRIVED = 0.1f;

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

void SetAnchored(const engine::Ref<engine::GameObject>& object, engine::Vector2 at) {
    if (engine::GameObject* o = object.Get(); o && o->rect()) o->rect()->anchoredPosition = at;
}

}  // namespace

void TutorialScript::OnStart() {
    if (parentPanel && parentPanel->rect() && tutorialPanel && tutorialPanel->rect()) {
        engine::UiRect& strip = *parentPanel->rect();
        // Three screens over an 800-wide panel make a 2400-wide strip.
        strip.SetSize({tutorialPanel->rect()->Size().x * static_cast<float>(totalScreens), strip.Size().y});
        width = strip.Size().x;
    }
    if (circlesPanel && circlesPanel->rect()) circlesPanelWidth = circlesPanel->rect()->Size().x;
    if (firstAfterStartup && AppConstants::IS_FIRST_TIME)
        ShowTutorial();
    else
        HideTutorial();
}

void TutorialScript::ShowTutorial() {
    SetActive(promo, false);
    currentScreen = 1;
    move = false;
    SetAnchored(ring, {0, 0});
    SetAnchored(parentPanel, {0, 0});
    SetActive(tutorialPanel, true);
    SetActive(previousButton, false);
    // The flag is static, so OnStart in a later scene of the same process does not open the
    // tutorial again.
    firstAfterStartup = false;
}

// Also the path of an ordinary start, where it brings up the promo and the ads without a tutorial
// before them.
void TutorialScript::HideTutorial() {
    SetActive(promo, true);
    SetActive(tutorialPanel, false);
    SetActive(ads, true);
}

void TutorialScript::SetRingTarget() {
    // With a single screen there is nowhere for the ring to go.
    const float steps = static_cast<float>(std::max(totalScreens - 1, 1));
    // With three screens and a 100-wide indicator the ring stops at 0, 50 and 100.
    ringTarget = {circlesPanelWidth * static_cast<float>(currentScreen - 1) / steps, 0};
}

void TutorialScript::ClickNext() {
    // A click during a slide is dropped, so currentScreen and the targets keep describing the same
    // move.
    if (move) return;
    if (currentScreen >= totalScreens) {
        HideTutorial();
        return;
    }
    const int c = currentScreen;
    // The screen after c starts c panel widths along: from screen 1 of 3 on a 2400-wide strip the
    // target is -800.
    target = {-width * static_cast<float>(c) / static_cast<float>(totalScreens), 0};
    currentScreen = c + 1;
    SetRingTarget();
    move = true;
    if (currentScreen == 2) SetActive(previousButton, true);
}

void TutorialScript::ClickPrevious() {
    if (move || currentScreen <= 1) return;
    const int c = currentScreen;
    // The screen before c starts c - 2 panel widths along: back from screen 3 gives -800, from
    // screen 2 gives 0.
    target = {-width * static_cast<float>(c - 2) / static_cast<float>(totalScreens), 0};
    currentScreen = c - 1;
    SetRingTarget();
    move = true;
    if (currentScreen == 1) SetActive(previousButton, false);
}

void TutorialScript::OnFrame(float dt) {
    if (!move) return;
    engine::UiRect* strip = parentPanel ? parentPanel->rect() : nullptr;
    if (!strip) {
        // Without a strip the slide could not finish, and both buttons would stay blocked.
        move = false;
        return;
    }
    // Each frame covers a share of what is left, 2% at speed 1 and 0.02 s, so the slide slows as
    // it nears. The clamp keeps a long frame from overshooting.
    const float t = std::clamp(speed * dt, 0.0f, 1.0f);
    strip->anchoredPosition = engine::Vector2::Lerp(strip->anchoredPosition, target, t);
    engine::UiRect* marker = ring ? ring->rect() : nullptr;
    if (marker) marker->anchoredPosition = engine::Vector2::Lerp(marker->anchoredPosition, ringTarget, t);
    // A share of the rest may never quite arrive, so the last bit is a jump.
    if (engine::Vector2::Distance(strip->anchoredPosition, target) < ARRIVED) {
        strip->anchoredPosition = target;
        // The ring travels the same share of its way; set it down with the strip.
        if (marker) marker->anchoredPosition = ringTarget;
        move = false;
    }
}

}  // namespace ABC::Tracing
