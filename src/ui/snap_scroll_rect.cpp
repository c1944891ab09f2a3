/*
 * Turns drags, page buttons and direct calls into a page index and moves a scroll view to that
 * page's resting position. InitPoints lays out the positions, ShowPage sets index and target from
 * them, and then MoveToPage starts a glide or SetPage jumps. OnFrame carries the glide for as long
 * as lerp is set; a drag clears the flag, and the release picks a page and hands it to MoveToPage.
 * The points have to be laid out before a page is chosen.
 */
#include "ui/snap_scroll_rect.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "audio/other_audio_sources.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/engine/trace.h"
#include "platform/tween/tweens.h"

using engine::GameObject;

void SnapScrollRect::OnCreate() {
    scroll = gameObject()->GetComponent<engine::ScrollRect>();
    // The other methods test the reference too: without a view, page changes still update the
    // index, the indicators and the listeners, but nothing scrolls.
    if (!scroll) {
        engine::Trace::Error("snapping scroll view \"" + gameObject()->name +
                             "\" has no scroll view on its object; it will not page");
    } else {
        // Off until the first drag, so the view rests where it was put.
        scroll->inertia = false;
    }
    InitPoints(screens);
    MoveToPage(0);
}

// Spreads the pages evenly over 0 to 1: 5 pages give a step of 1 / 4 = 0.25 and points at 0, 0.25,
// 0.5, 0.75 and 1.
void SnapScrollRect::InitPoints(int count) {
    if (count < 0) {
        engine::Trace::Error("snapping scroll view \"" + gameObject()->name + "\": " + std::to_string(count) +
                             " pages; it has none");
        count = 0;
    }
    screens = count;
    points.assign(static_cast<size_t>(count), 0.0f);
    // A single page stays at 0, as count - 1 would make the division one by zero.
    if (count > 1) {
        stepSize = 1.0f / static_cast<float>(count - 1);
        for (int i = 0; i < count; ++i) points[static_cast<size_t>(i)] = stepSize * static_cast<float>(i);
    }
}

void SnapScrollRect::SetScreens(int currentCat) {
    InitPoints(screens);
    MoveToPage(currentCat);
}

// With 5 pages, -1 becomes 0 and 7 becomes 4. The empty case is taken out first because std::clamp
// needs a lower bound no greater than the upper one, which would be -1.
int SnapScrollRect::ClampPage(int pageIndex) const {
    if (points.empty()) return 0;
    return std::clamp(pageIndex, 0, static_cast<int>(points.size()) - 1);
}

// Sets index and target as a pair and does nothing else; moving the view and telling listeners is
// left to the callers.
void SnapScrollRect::ShowPage(int pageIndex) {
    index = ClampPage(pageIndex);
    target = points.empty() ? 0.0f : points[static_cast<size_t>(index)];
}

void SnapScrollRect::MoveToPage(int pageIndex) {
    ShowPage(pageIndex);
    lerp = !points.empty();  // with no pages there is nowhere to glide
    UpdateIndicators();
    if (scaleItem.enabled) ScaleEffect(index, false);
    onPageChanged.Invoke(index);
}

void SnapScrollRect::SetPage(int pageIndex) {
    ShowPage(pageIndex);
    lerp = false;
    if (engine::ScrollRect* view = scroll.Get()) {
        // A jump: left-over fling speed would carry the view off the page again.
        view->StopMovement();
        if (view->horizontal)
            view->SetHorizontalNormalizedPosition(target);
        else
            view->SetVerticalNormalizedPosition(target);
    }
    UpdateIndicators();
    onPageChanged.Invoke(index);
    if (scaleItem.enabled) ScaleEffect(index, true);
}

void SnapScrollRect::NextPage() {
    MoveToPage(index + 1);
    if (OtherAudioSources* effects = OtherAudioSources::Instance()) effects->PlayButtonClick();
}

void SnapScrollRect::PreviousPage() {
    MoveToPage(index - 1);
    if (OtherAudioSources* effects = OtherAudioSources::Instance()) effects->PlayButtonClick();
}

void SnapScrollRect::OnFrame(float dt) {
    engine::ScrollRect* view = scroll.Get();
    if (!lerp || !view) return;
    // With elasticity 0.1, speed 10 and a frame of 0.02 s, t is 0.02: each frame covers 2 % of the
    // distance left, so the glide slows as it nears the target. The clamp keeps a long frame from
    // overshooting.
    float t = engine::Clamp01(view->elasticity * static_cast<float>(speed) * dt);
    if (view->horizontal) {
        float position = engine::Lerp(view->HorizontalNormalizedPosition(), target, t);
        view->SetHorizontalNormalizedPosition(position);
        if (engine::Approximately(position, target)) lerp = false;
    } else {
        float position = engine::Lerp(view->VerticalNormalizedPosition(), target, t);
        view->SetVerticalNormalizedPosition(position);
        if (engine::Approximately(position, target)) lerp = false;
    }
}

bool SnapScrollRect::AxisPosition(float& position) const {
    engine::ScrollRect* view = scroll.Get();
    if (!view) return false;
    // Tested first, so a view that scrolls both ways pages horizontally.
    if (view->horizontal) {
        position = view->HorizontalNormalizedPosition();
        return true;
    }
    if (view->vertical) {
        position = view->VerticalNormalizedPosition();
        return true;
    }
    return false;
}

void SnapScrollRect::OnBeginDrag(engine::PointerEventData&) {
    beginDragTimer = static_cast<float>(engine::Engine::Current().Time());
    if (engine::ScrollRect* view = scroll.Get()) view->inertia = true;
}

void SnapScrollRect::OnDrag(engine::PointerEventData&) { lerp = false; }

void SnapScrollRect::OnEndDrag(engine::PointerEventData&) {
    float position = 0;
    bool paging = AxisPosition(position);
    float held = static_cast<float>(engine::Engine::Current().Time()) - beginDragTimer;
    // Stays the current page when there is no axis to read, so the release returns to the page
    // already chosen.
    int pick = index;
    if (held > SLOW_SWIPE_SECONDS) {
        if (paging) pick = FindNearest(position);
    } else {
        engine::ScrollRect* view = scroll.Get();
        // Content moving right shows what lies before: the flick goes back.
        direction = view && view->velocity.x > 0 ? -1 : 1;
        if (paging) pick = FindFastSwipe(position);
    }
    index = pick;
    MoveToPage(index);
}

int SnapScrollRect::FindNearest(float position) const {
    int nearest = 0;
    float best = 0;
    for (size_t i = 0; i < points.size(); ++i) {
        float distance = std::fabs(points[i] - position);
        // The strict comparison leaves a tie with the lower page: with points 0, 0.5 and 1, a
        // release at 0.25 picks page 0.
        if (i == 0 || distance < best) {
            best = distance;
            nearest = static_cast<int>(i);
        }
    }
    return nearest;
}

int SnapScrollRect::FindFastSwipe(float position) const {
    int count = static_cast<int>(points.size());
    // One page (or none): nothing to page to.
    if (count < 2) return ClampPage(index);
    // With 5 pages this is 0.25 × 0.2 = 0.05. Flicking forward from page 1 (0.25), a release at
    // 0.28 is close enough to stay on page 1, while one at 0.32 goes on to page 2.
    float threshold = (points[1] - points[0]) * FAST_SWIPE_FRACTION;
    int step = direction < 0 ? -1 : 1;
    int current = ClampPage(index);
    for (int i = current; i >= 0 && i < count; i += step) {
        float point = points[static_cast<size_t>(i)];
        // Closeness counts only up to one page away. Going forward from page 0 of 5, a release at
        // 0.52 is near page 2 (0.5) but already past it, so page 3 is picked.
        if (std::abs(i - current) <= 1 && std::fabs(point - position) < threshold) return i;
        if (step > 0 ? point > position : point < position) return i;
    }
    return step > 0 ? count - 1 : 0;
}

void SnapScrollRect::UpdateIndicators() {
    // Indicators beyond the last page are switched off, and empty slots are skipped.
    for (size_t i = 0; i < indicators.size(); ++i)
        if (GameObject* indicator = indicators[i].Get()) indicator->SetActive(static_cast<int>(i) == index);
}

void SnapScrollRect::ScaleEffect(int page, bool immediate) {
    // Tweens left from the previous page change would go on writing the scale of the same
    // children.
    for (tween::Tween& running : scaleTweens_) running.Kill();
    scaleTweens_.clear();
    engine::ScrollRect* view = scroll.Get();
    GameObject* content = view ? view->content.Get() : nullptr;
    if (!content) return;
    std::vector<GameObject*> children = content->Children();
    for (size_t i = 0; i < children.size(); ++i) {
        // Child order is page order: child i of the content is taken as page i.
        float s = static_cast<int>(i) == page ? scaleItem.scaleTo : scaleItem.scaleNormal;
        engine::Vector3 scale{s, s, s};
        if (immediate)
            children[i]->transform().SetLocalScale(scale);
        else
            scaleTweens_.push_back(tween::Scale(children[i], scale, scaleItem.time));
    }
}
