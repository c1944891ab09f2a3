/*
 * Scrolls by changing the content's anchoredPosition. Drags, wheel steps and the per-frame glide
 * each work out a wanted position, ask CalculateOffset how far it leaves the bounds, and write the
 * result through SetContentPosition. Bounds are measured afresh for each query, so changes in size
 * or layout need no notification. OnFrame compares the position with the one it last saw and
 * reports the change, whichever path caused it.
 */
#include "platform/engine/scroll_rect.h"

#include <cmath>
#include <limits>
#include <string>

#include "platform/engine/trace.h"

namespace engine {
namespace {

constexpr float BOUND_EPSILON = 1e-3f;  // pixels: closer than this to a bound is on it
constexpr float STOP_SPEED = 1;         // pixels per second

float& Axis(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float Axis(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

// How far a drag of `overStretch` past a bound shows: less and less the further it goes, never a whole view.
float RubberDelta(float overStretch, float viewSize) {
    if (viewSize <= 0) return 0;
    // The sign follows overStretch and the size approaches viewSize. For a view of 100, a stretch
    // of 100 shows 1 - 1 / 1.55 of the view, about 35.5 pixels.
    return (1 - 1 / (std::fabs(overStretch) * 0.55f / viewSize + 1)) * viewSize * (overStretch < 0 ? -1.0f : 1.0f);
}

// Critically damped spring towards target, reaching it in about smoothTime; updates velocity.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // Keeps omega finite when the smoothing time is zero or negative.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * dt;
    // Approximates exp(-x) closely for small steps: smoothTime 0.1 and dt 0.02 give x = 0.4 and
    // decay 0.670.
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // True when the result lies on the other side of the target from the start; it then lands on
    // the target and the speed is dropped, so the spring does not swing back.
    if ((target - current > 0) == (result > target)) {  // no overshoot
        result = target;
        velocity = 0;
    }
    return result;
}

// Axis-aligned box around four world corners, in the space of `into`. All four are needed because
// a rotated rectangle can have its extremes at any corner. The inverted starting limits make the
// first corner set both ends.
Rect BoxOf(const Vector3 corners[4], const Transform& into) {
    Vector2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vector2 hi{-lo.x, -lo.y};
    for (int i = 0; i < 4; ++i) {
        Vector2 p = into.InverseTransformPoint(corners[i]).xy();
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace

// Null when there is no content object or it has no UI rectangle; callers treat both as nothing to
// scroll.
UiRect* ScrollRect::ContentRect() const {
    GameObject* c = content.Get();
    return c ? c->rect() : nullptr;
}

GameObject* ScrollRect::View() const {
    GameObject* v = viewport.Get();
    return v ? v : gameObject();
}

// Measures view and content in the view's space. On false, `out` must not be used.
bool ScrollRect::GetBounds(Bounds& out) const {
    UiRect* cr = ContentRect();
    GameObject* view = View();
    if (!cr || !view->rect()) return false;
    out.view = view->rect()->GetRect();
    Vector3 corners[4];
    cr->GetWorldCorners(corners);
    out.content = BoxOf(corners, view->transform());
    // Content smaller than the view is treated as view-sized, growing away from its pivot.
    Vector2 pivot = cr->pivot;
    if (out.content.width < out.view.width) {
        // Content 40 wide at x = 30 with pivot 0.5, in a view from 0 to 100: grow is 60, so it
        // counts as 0 to 100 and needs no correction. With pivot 0 the left edge would stay at 30
        // and the right one move to 130.
        float grow = out.view.width - out.content.width;
        out.content.x -= grow * pivot.x;
        out.content.width = out.view.width;
    }
    if (out.content.height < out.view.height) {
        float grow = out.view.height - out.content.height;
        out.content.y -= grow * pivot.y;
        out.content.height = out.view.height;
    }
    return true;
}

Vector2 ScrollRect::ContentPosition() const {
    UiRect* cr = ContentRect();
    return cr ? cr->anchoredPosition : Vector2{};
}

// An axis that is switched off keeps its current value, so callers may pass a full vector.
void ScrollRect::SetContentPosition(Vector2 position) {
    UiRect* cr = ContentRect();
    if (!cr) return;
    if (!horizontal) position.x = cr->anchoredPosition.x;
    if (!vertical) position.y = cr->anchoredPosition.y;
    cr->anchoredPosition = position;
}

// `delta` is a change of anchoredPosition added straight to bounds in the view's space, which
// relies on the content being a direct child of the viewport. The result is zero when
// unrestricted, without bounds, or on a disabled axis.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    Bounds b;
    if (movementType == MovementType::Unrestricted || !GetBounds(b)) return offset;
    Vector2 lo = b.content.Min() + delta, hi = b.content.Max() + delta;
    Vector2 viewLo = b.view.Min(), viewHi = b.view.Max();
    for (int axis = 0; axis < 2; ++axis) {
        if (!(axis == 0 ? horizontal : vertical)) continue;
        float o = 0;
        // View 0 to 100, content 0 to 300: a delta of 20 puts the low edge at 20 and gives -20; a
        // delta of -220 puts the high edge at 80 and gives 20. The content is at least view-sized,
        // so both edges cannot be inside the view at once.
        if (Axis(lo, axis) > Axis(viewLo, axis))
            o = Axis(viewLo, axis) - Axis(lo, axis);
        else if (Axis(hi, axis) < Axis(viewHi, axis))
            o = Axis(viewHi, axis) - Axis(hi, axis);
        // Rounding leftovers become exactly zero, because OnDrag and OnFrame compare the offset
        // with zero to decide whether to pull back.
        Axis(offset, axis) = std::fabs(o) < BOUND_EPSILON ? 0 : o;
    }
    return offset;
}

float ScrollRect::NormalizedAxis(int axis) const {
    Bounds b;
    if (!GetBounds(b)) return 0;
    float hidden = Axis(b.content.Size(), axis) - Axis(b.view.Size(), axis);
    float past = Axis(b.view.Min(), axis) - Axis(b.content.Min(), axis);
    // Nothing is hidden, so dividing is not possible; the answer is one end or the other,
    // depending on whether the content sits below the view's low edge.
    if (hidden < BOUND_EPSILON) return past > BOUND_EPSILON ? 1.0f : 0.0f;
    // View 0 to 100 and content -50 to 250: 200 is hidden, 50 lies before the view, so the value
    // is 0.25.
    return past / hidden;
}

Vector2 ScrollRect::NormalizedPosition() const { return {NormalizedAxis(0), NormalizedAxis(1)}; }

void ScrollRect::SetNormalizedAxis(float value, int axis) {
    // NaN or infinity would be stored in the content's position and spoil each later calculation
    // based on it.
    if (!std::isfinite(value)) {
        Trace::Error("scroll view \"" + gameObject()->name + "\": normalized position is not a number");
        return;
    }
    Bounds b;
    UiRect* cr = ContentRect();
    if (!cr || !GetBounds(b)) return;
    float hidden = Axis(b.content.Size(), axis) - Axis(b.view.Size(), axis);
    // The inverse of NormalizedAxis: value 0.25 with 200 hidden puts the low edge 50 before the
    // view's. The position is then shifted by the difference, without bounds correction and even
    // on a disabled axis.
    float wantedMin = Axis(b.view.Min(), axis) - value * hidden;
    Axis(cr->anchoredPosition, axis) += wantedMin - Axis(b.content.Min(), axis);
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    SetNormalizedAxis(position.x, 0);
    SetNormalizedAxis(position.y, 1);
}
void ScrollRect::SetHorizontalNormalizedPosition(float value) { SetNormalizedAxis(value, 0); }
void ScrollRect::SetVerticalNormalizedPosition(float value) { SetNormalizedAxis(value, 1); }

void ScrollRect::Scroll(Vector2 wheel) {
    if (!IsActiveAndEnabled() || !ContentRect()) return;
    Vector2 delta{wheel.x, -wheel.y};
    // A vertical-only view scrolls with either wheel axis, and likewise a horizontal-only one.
    if (vertical && !horizontal) delta = {0, std::fabs(wheel.x) > std::fabs(wheel.y) ? -wheel.x : -wheel.y};
    // The larger wheel axis wins: (1, 3) gives (3, 0) here.
    if (horizontal && !vertical) delta = {std::fabs(wheel.y) > std::fabs(wheel.x) ? wheel.y : wheel.x, 0};
    Vector2 position = ContentPosition() + delta * scrollSensitivity;
    // Elastic content may pass the bound here; OnFrame springs it back.
    if (movementType == MovementType::Clamped) position += CalculateOffset(position - ContentPosition());
    SetContentPosition(position);
}

// Drags are measured in the content parent's space, where a pointer distance equals a change of
// anchoredPosition even if the parent is scaled. Without a parent, screen coordinates are used as
// they are.
bool ScrollRect::ToContentParent(Vector2 screen, Vector2& local) const {
    GameObject* c = content.Get();
    if (!c) return false;
    GameObject* parent = c->Parent();
    local = parent ? parent->transform().InverseTransformPoint({screen.x, screen.y, 0}).xy() : screen;
    return true;
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity = {}; }

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    if (!IsActiveAndEnabled() || !ContentRect()) return;
    if (!ToContentParent(data.position, pointerStartLocal_)) return;
    // Both starting points are kept so that OnDrag can work from the total distance; adding up
    // single moves would build up error once a bound has held the content back.
    contentStartPosition_ = ContentPosition();
    dragging_ = true;
    onBeginDrag.Invoke(data);
}

void ScrollRect::OnDrag(PointerEventData& data) {
    if (!dragging_ || !IsActiveAndEnabled()) return;
    Vector2 local;
    Bounds b;
    if (!ToContentParent(data.position, local) || !GetBounds(b)) return;
    Vector2 position = contentStartPosition_ + (local - pointerStartLocal_);
    // CalculateOffset expects a move from where the content is now, not from where the drag began.
    Vector2 offset = CalculateOffset(position - ContentPosition());
    position += offset;
    if (movementType == MovementType::Elastic) {
        // `position` is on the bound by now, and the offset points back inside, so subtracting
        // puts a reduced stretch on the far side. Pulled 100 past a 100-wide view, the content
        // shows about 35.5 past it.
        if (offset.x != 0) position.x -= RubberDelta(offset.x, b.view.width);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, b.view.height);
    }
    SetContentPosition(position);
    onDrag.Invoke(data);
}

void ScrollRect::OnEndDrag(PointerEventData& data) {
    if (!dragging_) return;
    dragging_ = false;
    onEndDrag.Invoke(data);
}

void ScrollRect::OnStart() {
    if (!ContentRect())
        Trace::Error("scroll view \"" + gameObject()->name +
                     "\" has no content with a UI rectangle; it will not scroll");
    // Without this, the first frame would report the starting position as a change.
    previousPosition_ = ContentPosition();
}

// A drag cut off here does not resume on enabling; OnDrag ignores events until the next
// OnBeginDrag.
void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity = {};
}

void ScrollRect::OnFrame(float dt) {
    // The drag speed below divides by dt, so a frame without elapsed time is skipped.
    if (!ContentRect() || dt <= 0) return;
    Vector2 offset = CalculateOffset({});
    if (!dragging_ && (!(offset == Vector2{}) || !(velocity == Vector2{}))) {
        Vector2 position = ContentPosition();
        for (int axis = 0; axis < 2; ++axis) {
            float& speed = Axis(velocity, axis);
            // Past a bound the spring takes over from inertia, starting with the glide's speed, so
            // the motion carries on smoothly.
            if (movementType == MovementType::Elastic && Axis(offset, axis) != 0) {
                float& p = Axis(position, axis);
                p = SmoothDamp(p, p + Axis(offset, axis), speed, elasticity, dt);
                if (std::fabs(speed) < STOP_SPEED) speed = 0;
            } else if (inertia) {
                // The power makes the decay independent of frame length: at rate 0.135, 1000 px/s
                // falls to 135 after one step of 1 s or two of 0.5 s.
                speed *= std::pow(decelerationRate, dt);
                if (std::fabs(speed) < STOP_SPEED) speed = 0;
                Axis(position, axis) += speed * dt;
            } else {
                speed = 0;
            }
        }
        if (movementType == MovementType::Clamped) position += CalculateOffset(position - ContentPosition());
        SetContentPosition(position);
    }
    Vector2 now = ContentPosition();
    // Blends towards the measured speed so that one uneven frame does not set the release speed:
    // dt 0.02 takes 20 percent of the new value, and dt of 0.1 or more takes it whole.
    if (dragging_ && inertia)
        velocity = Vector2::Lerp(velocity, (now - previousPosition_) / dt, std::min(1.0f, dt * 10));
    if (!(now == previousPosition_)) {
        // Stored before notifying, so if a listener moves the content, that shows up as a new
        // change next frame.
        previousPosition_ = now;
        onValueChanged.Invoke(NormalizedPosition());
    }
}

}  // namespace engine
