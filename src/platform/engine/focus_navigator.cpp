/*
 * Turns Tab, Shift+Tab and Enter into moves of one remembered focus or a tap on it. Process drives
 * this, while the list of candidates is rebuilt from the live scene at each step, so controls that
 * come and go need no bookkeeping. IsReachable is the common gate: listing, focusing, pressing and
 * drawing the ring each ask it again rather than rely on an earlier answer.
 */
#include "platform/engine/focus_navigator.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/canvas.h"
#include "platform/engine/canvas_group.h"
#include "platform/engine/device.h"
#include "platform/engine/engine.h"
#include "platform/engine/event_system.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input_field.h"

namespace engine {
namespace {

// Below this a control is faded out of sight.
constexpr float VISIBLE_ALPHA = 0.01f;

struct Placed {
    Selectable* control;
    Rect rect;
};

// Reading order (focus_navigator.h): rows from the top, each row from the left.
void SortReadingOrder(std::vector<Placed>& placed) {
    // Highest centre first. The row scan below depends on it: once one centre falls under the
    // lead's bottom edge, the later ones do too.
    std::stable_sort(placed.begin(), placed.end(),
                     [](const Placed& a, const Placed& b) { return a.rect.Center().y > b.rect.Center().y; });
    std::vector<Placed> ordered;
    ordered.reserve(placed.size());
    size_t rowStart = 0;
    while (rowStart < placed.size()) {
        // The lead alone sets the span, which does not widen as the row grows. A lead with y 100
        // and height 40 takes in a centre at 105; one at 95 starts the next row.
        const Rect& lead = placed[rowStart].rect;
        size_t rowEnd = rowStart + 1;
        while (rowEnd < placed.size() && placed[rowEnd].rect.Center().y >= lead.y) ++rowEnd;
        std::stable_sort(placed.begin() + static_cast<std::ptrdiff_t>(rowStart),
                         placed.begin() + static_cast<std::ptrdiff_t>(rowEnd),
                         [](const Placed& a, const Placed& b) { return a.rect.x < b.rect.x; });
        ordered.insert(ordered.end(), placed.begin() + static_cast<std::ptrdiff_t>(rowStart),
                       placed.begin() + static_cast<std::ptrdiff_t>(rowEnd));
        rowStart = rowEnd;
    }
    placed.swap(ordered);
}

// The walk goes on past the first canvas it meets, so the outermost one decides the scale; without
// a canvas it is 1.
float RootCanvasScale(const GameObject& object) {
    const Canvas* root = nullptr;
    for (const GameObject* o = &object; o; o = o->Parent())
        if (const Canvas* c = o->GetComponent<Canvas>()) root = c;
    return root ? root->ScaleFactor() : 1;
}

}  // namespace

std::optional<Rect> FocusNavigator::ScreenRect(const GameObject& object) {
    const UiRect* r = object.rect();
    if (!r) return std::nullopt;
    Vector3 corners[4];
    r->GetWorldCorners(corners);
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vector3& c : corners) {
        minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
    }
    if (!std::isfinite(minX) || !std::isfinite(maxX) || !std::isfinite(minY) || !std::isfinite(maxY))
        return std::nullopt;
    return Rect{minX, minY, maxX - minX, maxY - minY};
}

// True also promises that ScreenRect has a value, which Reachable, PressFocused and Ring
// dereference without a test.
bool FocusNavigator::IsReachable(const Selectable& control) const {
    GameObject* object = control.gameObject();
    if (!object || object->IsDestroying() || !control.IsActiveAndEnabled() || !control.IsInteractable()) return false;
    if (!dynamic_cast<const IPointerClickHandler*>(&control)) return false;
    if (CanvasGroup::EffectiveAlpha(*object) < VISIBLE_ALPHA) return false;
    const std::optional<Rect> rect = ScreenRect(*object);
    if (!rect || rect->width <= 0 || rect->height <= 0) return false;
    const Vector2 centre = rect->Center();
    const Rect screen{0, 0, static_cast<float>(Device::ScreenWidth()), static_cast<float>(Device::ScreenHeight())};
    if (!screen.Contains(centre)) return false;
    // The topmost hit may be a child, such as a label; it counts as long as its click resolves to
    // this object.
    return events_.ClickTarget(events_.RaycastTopmost(centre)) == object;
}

std::vector<Selectable*> FocusNavigator::Reachable() const {
    std::vector<Placed> placed;
    for (Selectable* s : engine_.FindObjectsOfType<Selectable>())
        if (IsReachable(*s)) placed.push_back({s, *ScreenRect(*s->gameObject())});
    SortReadingOrder(placed);
    std::vector<Selectable*> out;
    out.reserve(placed.size());
    for (const Placed& p : placed) out.push_back(p.control);
    return out;
}

bool FocusNavigator::Step(int direction) {
    const std::vector<Selectable*> order = Reachable();
    if (order.empty()) {
        focused_ = nullptr;
        return false;
    }
    // A focus that is not in the list enters at the end that fits the direction. Otherwise adding
    // n keeps a step back from index 0 out of the negatives: with 3 controls, (0 - 1 + 3) % 3 = 2.
    const auto n = static_cast<std::ptrdiff_t>(order.size());
    const auto at = std::find(order.begin(), order.end(), focused_.Get());
    std::ptrdiff_t next = 0;
    if (at == order.end())
        next = direction > 0 ? 0 : n - 1;
    else
        next = ((at - order.begin()) + direction + n) % n;
    focused_ = order[static_cast<size_t>(next)];
    return true;
}

bool FocusNavigator::FocusNext() { return Step(+1); }
bool FocusNavigator::FocusPrevious() { return Step(-1); }

bool FocusNavigator::SetFocus(Selectable* control) {
    if (!control || !IsReachable(*control)) return false;
    focused_ = control;
    return true;
}

bool FocusNavigator::PressFocused() {
    Selectable* control = focused_.Get();
    if (!control || !IsReachable(*control)) {
        focused_ = nullptr;
        return false;
    }
    GameObject* object = control->gameObject();
    events_.SendTap(object, ScreenRect(*object)->Center());
    return true;
}

std::optional<FocusRing> FocusNavigator::Ring() const {
    const Selectable* control = focused_.Get();
    // Being const, this only withholds the ring; Process and PressFocused are what drop an
    // unreachable focus.
    if (!control || !IsReachable(*control)) return std::nullopt;
    const GameObject& object = *control->gameObject();
    return FocusRing::ForControl(*ScreenRect(object), RootCanvasScale(object));
}

void FocusNavigator::Process() {
    Input& in = engine_.input();
    // Comes before the keys, so a Tab in the same frame as a pointer press starts again from the
    // first control.
    if (in.GetPointerDown()) focused_ = nullptr;
    if (Selectable* control = focused_.Get(); control && !IsReachable(*control)) focused_ = nullptr;

    const bool next = in.ConsumeKeyDown(Key::Tab);
    const bool previous = in.ConsumeKeyDown(Key::ShiftTab);
    if (next || previous) {
        // Moving on ends the typing in a field, as a press elsewhere does.
        for (InputField* field : engine_.FindObjectsOfType<InputField>())
            if (field->IsFocused()) field->DeactivateInputField();
        if (next) FocusNext();
        if (previous) FocusPrevious();
    }
    if (focused_ && in.GetKeyDown(Key::Enter)) {
        // Taken before the press, so a text field that the press focuses does not read the same
        // enter as its submit. With nothing focused the key is left for other listeners.
        in.ConsumeKeyDown(Key::Enter);
        PressFocused();
    }
}

}  // namespace engine
