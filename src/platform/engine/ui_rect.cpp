/*
 * Lays out a UI rectangle from its anchors, pivot, anchored position and size delta. GetRect needs
 * the parent's size, which comes from the parent's own GetRect, so sizes resolve up the chain
 * until an object has no parent rectangle. The offset methods read and write the same layout as
 * corner distances, and the world methods add the transform.
 */
#include "platform/engine/ui_rect.h"

#include "platform/engine/game_object.h"

namespace engine {

bool UiRect::HasParentRect() const {
    GameObject* parent = owner_.Parent();
    return parent && parent->rect();
}

Rect UiRect::ParentRect() const {
    GameObject* parent = owner_.Parent();
    if (parent && parent->rect()) return parent->rect()->GetRect();
    return {};
}

Rect UiRect::GetRect() const {
    Vector2 size = sizeDelta;
    // Anchors from 0 to 1 in a parent 400 wide with a sizeDelta of -20 give 380; equal anchors add
    // nothing, leaving sizeDelta as the size.
    if (HasParentRect()) size += Vector2::Scale(anchorMax - anchorMin, ParentRect().Size());
    Vector2 min = -Vector2::Scale(size, pivot);
    return {min.x, min.y, size.x, size.y};
}

void UiRect::SetSize(Vector2 size) {
    Vector2 anchorBox = HasParentRect() ? Vector2::Scale(anchorMax - anchorMin, ParentRect().Size()) : Vector2{};
    sizeDelta = size - anchorBox;
}

Vector2 UiRect::AnchorReference() const {
    if (!HasParentRect()) return {};
    Rect pr = ParentRect();
    Vector2 aMin = pr.Min() + Vector2::Scale(pr.Size(), anchorMin);
    Vector2 aMax = pr.Min() + Vector2::Scale(pr.Size(), anchorMax);
    return aMin + Vector2::Scale(aMax - aMin, pivot);
}

Vector2 UiRect::OffsetMin() const { return anchoredPosition - Vector2::Scale(sizeDelta, pivot); }
Vector2 UiRect::OffsetMax() const { return anchoredPosition + Vector2::Scale(sizeDelta, Vector2{1, 1} - pivot); }

// The upper-right corner stays put. With size 100, pivot 0.5 and position 0, moving the offset
// from -50 to -40 gives size 90 and position 5, so OffsetMax is still 5 + 45 = 50.
void UiRect::SetOffsetMin(Vector2 v) {
    Vector2 offset = v - OffsetMin();
    sizeDelta -= offset;
    anchoredPosition += Vector2::Scale(offset, Vector2{1, 1} - pivot);
}

void UiRect::SetOffsetMax(Vector2 v) {
    Vector2 offset = v - OffsetMax();
    sizeDelta += offset;
    anchoredPosition += Vector2::Scale(offset, pivot);
}

void UiRect::Stretch(float left, float bottom, float right, float top) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {0, 0};
    anchoredPosition = {0, 0};
    SetOffsetMin({left, bottom});
    // Offsets point right and up, so insets from the right and top edges are negated.
    SetOffsetMax({-right, -top});
}

void UiRect::GetWorldCorners(Vector3 out[4]) const {
    Rect r = GetRect();
    const WorldFrame t = owner_.transform().LocalToWorld();
    out[0] = t.Apply({r.x, r.y, 0});
    out[1] = t.Apply({r.x, r.y + r.height, 0});
    out[2] = t.Apply({r.x + r.width, r.y + r.height, 0});
    out[3] = t.Apply({r.x + r.width, r.y, 0});
}

bool UiRect::ContainsWorldPoint(Vector2 world) const {
    // Testing in the object's own space lets a plain rectangle check serve turned and scaled
    // objects too.
    Vector3 local = owner_.transform().InverseTransformPoint({world.x, world.y, 0});
    return GetRect().Contains(local.xy());
}

}  // namespace engine
