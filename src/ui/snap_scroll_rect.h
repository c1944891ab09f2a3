#pragma once
// SnapScrollRect: pages a scroll view of equal pages. Sits on the object of an engine::ScrollRect whose content
// is `screens` pages long on the scrolling axis; page i rests at normalised position points[i] (0 … 1).
//
// Letting go picks a page, then the view glides there, one step a frame:
//   slow swipe (held more than SLOW_SWIPE_SECONDS)  the nearest page
//   fast swipe                                      the first page, walking from the current one in the
//                                                   flick's direction, that lies ahead of the position or is
//                                                   a neighbour within a fifth of a page step of it
// Past either end the pick stays on the end page. The glide moves the position a fraction
// elasticity × speed × dt of the way each frame and stops once within engine::Approximately of the target;
// a drag stops it. The view's inertia is off until the first drag and on from then, so a fling carries on
// under the glide.
//
// Every page change (also a clamped one) updates the indicators (only the current page's is active) and
// notifies onPageChanged. NextPage/PreviousPage also play the button click.
//
// Set the fields before the object is first active: creation reads `screens` and goes to page 0.
#include <cstdint>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/event.h"
#include "platform/engine/pointer_event.h"
#include "platform/engine/ref.h"
#include "platform/engine/scroll_rect.h"
#include "platform/tween/tween.h"
#include "ui/scale_item.h"

class SnapScrollRect final : public engine::Component,
                             public engine::IBeginDragHandler,
                             public engine::IDragHandler,
                             public engine::IEndDragHandler {
public:
    static constexpr float SLOW_SWIPE_SECONDS = 0.15f;
    static constexpr float FAST_SWIPE_FRACTION = 0.2f;  // of a page step: how close counts as on a page

    int32_t screens = 0;
    std::vector<float> points;
    float stepSize = 0;
    int32_t speed = 10;
    engine::Ref<engine::ScrollRect> scroll;
    bool lerp = false;
    float target = 0;
    int32_t index = 0;
    std::vector<engine::Ref<engine::GameObject>> indicators;
    ScaleItem scaleItem;
    engine::Event<int> onPageChanged;
    float beginDragTimer = 0;
    int32_t direction = 0;

    // Rebuilds the points for `screens` and glides to page currentCat.
    void SetScreens(int currentCat);
    void InitPoints(int count);
    void MoveToPage(int pageIndex);
    // Jumps to the page at once.
    void SetPage(int pageIndex);
    void NextPage();
    void PreviousPage();

    // The page a release at normalised position `position` picks.
    int FindNearest(float position) const;
    int FindFastSwipe(float position) const;

    void OnBeginDrag(engine::PointerEventData& data) override;
    void OnDrag(engine::PointerEventData& data) override;
    void OnEndDrag(engine::PointerEventData& data) override;

protected:
    void OnCreate() override;
    void OnFrame(float dt) override;

private:
    int ClampPage(int pageIndex) const;
    void ShowPage(int pageIndex);
    void UpdateIndicators();
    void ScaleEffect(int page, bool immediate);
    // The normalised position on the paging axis; false for a view that scrolls neither way.
    bool AxisPosition(float& position) const;

    std::vector<tween::Tween> scaleTweens_;
};
