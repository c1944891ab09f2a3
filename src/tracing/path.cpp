/*
 * Shows the state of one stroke: its fill amount, its number badges and its start collider. Child
 * objects are found by tag or name when needed, and missing ones are skipped. AutoFill and Reset
 * both go through RunFillRoutine, which stops the running routine before starting the other. Both
 * routines work on the image's fill amount; AutoFill does not set `completed`, while Reset clears
 * it at once, before the fill has drained.
 */
#include "tracing/path.h"

#include "platform/engine/animator.h"
#include "platform/engine/game_object.h"
#include "tracing/common_util.h"
#include "tracing/tracing_names.h"

namespace ABC::Tracing::Quillmere {
namespace {

constexpr const char* FILL_TAG = Names::FILL;
constexpr const char* START_NAME = Names::START;
constexpr const char* NUMBERS_NAME = Names::NUMBERS;
constexpr const char* NUMBER_TAG = Names::NUMBER;
constexpr const char* SELECT_PARAMETER = Names::SELECT;

}  // namespace

void Path::OnStart() {
    fillImage = nullptr;
    if (engine::GameObject* fill = CommonUtil::FindChildByTag(gameObject(), FILL_TAG))
        fillImage = fill->GetComponent<engine::Image>();
    FixStretching();
}

// Looks the image up again when the reference is empty, so a fill can run before OnStart has found
// it. Null when there is no tagged child or it has no image.
engine::Image* Path::FillImage() {
    if (!fillImage)
        if (engine::GameObject* fill = CommonUtil::FindChildByTag(gameObject(), FILL_TAG))
            fillImage = fill->GetComponent<engine::Image>();
    return fillImage.Get();
}

void Path::FixStretching() {
    engine::Image* image = fillImage.Get();
    if (!image || !image->material) return;
    // Cloned before scaling, because the scale would otherwise change for everything that shares
    // the material.
    image->material = image->material->Clone();
    image->material->SetTextureScale(TEXTURE_PROPERTY, {tiling, tiling});
}

engine::Collider2D* Path::StartCollider() const {
    engine::GameObject* start = gameObject()->FindChild(START_NAME);
    return start ? start->GetComponent<engine::Collider2D>() : nullptr;
}

void Path::EnableStartCollider() {
    if (engine::Collider2D* c = StartCollider()) c->SetEnabled(true);
}

void Path::DisableStartCollider() {
    if (engine::Collider2D* c = StartCollider()) c->SetEnabled(false);
}

void Path::SetNumbersStatus(bool status) {
    const engine::GameObject* numbers = gameObject()->FindChild(NUMBERS_NAME);
    // The collider is switched inside the loop, so a stroke without badges keeps its start
    // collider as it was.
    for (engine::GameObject* marker : CommonUtil::FindChildrenByTag(numbers, NUMBER_TAG)) {
        if (status)
            EnableStartCollider();
        else
            DisableStartCollider();
        if (auto* animator = marker->GetComponent<engine::Animator>()) animator->SetBool(SELECT_PARAMETER, status);
        if (auto* image = marker->GetComponent<engine::Image>())
            image->color = engine::Color::White().WithAlpha(status ? 1.0f : DIMMED_ALPHA);
    }
}

void Path::SetNumbersVisibility(bool visible) {
    const engine::GameObject* numbers = gameObject()->FindChild(NUMBERS_NAME);
    for (engine::GameObject* marker : CommonUtil::FindChildrenByTag(numbers, NUMBER_TAG)) marker->SetActive(visible);
}

void Path::AutoFill() { RunFillRoutine(AutoFillRoutine()); }

void Path::Reset() {
    SetNumbersVisibility(true);
    completed = false;
    RunFillRoutine(ReleaseRoutine());
}

void Path::RunFillRoutine(engine::Routine routine) {
    // Without this stop, a fill and a release would run together, one adding 0.02 while the other
    // takes 0.02 away.
    StopAllRoutines();
    StartRoutine(std::move(routine));
}

// From empty it takes about 50 steps of 0.02 to reach 1; from 0.5, about 25. The image is fetched
// anew after each wait, since it may have gone in the meantime, and that ends the routine.
engine::Routine Path::AutoFillRoutine() {
    for (;;) {
        engine::Image* image = FillImage();
        if (!image || image->FillAmount() >= 1) co_return;
        image->SetFillAmount(image->FillAmount() + AUTO_FILL_STEP);
        co_await engine::Seconds(AUTO_FILL_INTERVAL);
    }
}

// The mirror of AutoFillRoutine with a longer wait: a full stroke drains in about 50 steps, with
// 0.005 seconds asked for between them. An empty one ends at once without waiting.
engine::Routine Path::ReleaseRoutine() {
    for (;;) {
        engine::Image* image = FillImage();
        if (!image || image->FillAmount() <= 0) co_return;
        image->SetFillAmount(image->FillAmount() - RELEASE_STEP);
        co_await engine::Seconds(RELEASE_INTERVAL);
    }
}

}  // namespace ABC::Tracing::Quillmere
