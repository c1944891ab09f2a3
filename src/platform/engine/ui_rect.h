#pragma once
// The UI rectangle of an object (anchors, pivot, anchored position, size delta), laid out in its parent's
// rectangle the usual way:
//   anchor box   = parent.min + parent.size * [anchorMin, anchorMax]
//   size         = anchor box size + sizeDelta
//   pivot point  = lerp(anchor box min, anchor box max, pivot) + anchoredPosition   (in the parent's space)
//   own rect     = (-size * pivot, size)                                             (in the object's space)
// With no parent rectangle the anchors are ignored and the anchored position is the local position.
#include "platform/engine/math.h"

namespace engine {

class GameObject;

class UiRect {
public:
    explicit UiRect(GameObject& owner) : owner_(owner) {}

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{};
    Vector2 sizeDelta{100, 100};

    // The rectangle in the object's own space (min corner relative to the pivot, and size).
    Rect GetRect() const;
    Vector2 Size() const { return GetRect().Size(); }
    void SetSize(Vector2 size);  // keeps anchors, adjusts sizeDelta

    Vector2 OffsetMin() const;  // lower-left corner relative to the lower-left anchor
    Vector2 OffsetMax() const;  // upper-right corner relative to the upper-right anchor
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    // Stretch to fill the parent with the given insets.
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

    // The point in the parent's space that anchoredPosition is measured from, or (0,0) without parent rect.
    Vector2 AnchorReference() const;
    bool HasParentRect() const;
    // World-space corners (bottom-left, top-left, top-right, bottom-right), through the transform chain.
    void GetWorldCorners(Vector3 out[4]) const;
    // Whether a world point (z ignored) lies inside the rectangle.
    bool ContainsWorldPoint(Vector2 world) const;

    GameObject& gameObject() const { return owner_; }

private:
    Rect ParentRect() const;
    GameObject& owner_;
};

}  // namespace engine
