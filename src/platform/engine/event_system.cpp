/*
 * Turns the pointer state latched in Input into calls on handler components. Process picks the
 * topmost object under the pointer, then hands it to UpdateHover, Press and Release, while Move
 * works from the press already stored; data_ and pressed_ carry that press from frame to frame.
 * FindHandler climbs the parents to choose a receiver, and Execute then calls handlers on that one
 * object without climbing further. Handlers may destroy objects, so whatever must outlive a
 * handler call is held as a Ref and resolved again afterwards.
 */
#include "platform/engine/event_system.h"

#include <vector>

#include "platform/engine/canvas.h"
#include "platform/engine/canvas_group.h"
#include "platform/engine/graphic.h"
#include "platform/engine/rect_mask.h"

namespace engine {
namespace {

// Disabled handlers do not count, so FindHandler climbs past an object whose only H is disabled.
template <class H>
bool HasHandler(const GameObject& o) {
    for (Component* c : o.GetComponents<Component>())
        if (c->IsActiveAndEnabled() && dynamic_cast<H*>(c)) return true;
    return false;
}

// Nearest object, from `from` up through its ancestors, with an enabled handler of kind H.
template <class H>
GameObject* FindHandler(GameObject* from) {
    for (GameObject* o = from; o; o = o->Parent())
        if (HasHandler<H>(*o)) return o;
    return nullptr;
}

// Calls every enabled H on the object. Handlers may destroy or disable things, so each is re-checked.
template <class H>
void Execute(GameObject* object, void (H::*method)(PointerEventData&), PointerEventData& data) {
    if (!object) return;
    // The list is fixed before the first call, but enabled state is read just before each one: a
    // component disabled by an earlier handler is skipped, one enabled by it is called.
    std::vector<Ref<Component>> targets;
    for (Component* c : object->GetComponents<Component>())
        if (dynamic_cast<H*>(c)) targets.emplace_back(c);
    for (auto& ref : targets) {
        Component* c = ref.Get();
        if (!c || !c->IsActiveAndEnabled()) continue;
        (dynamic_cast<H*>(c)->*method)(data);
    }
}

// Leaves out `stop` itself; a null `stop` takes the chain up to the root, and a null `from` gives
// an empty one.
std::vector<Ref<GameObject>> ChainUpTo(GameObject* from, const GameObject* stop) {
    std::vector<Ref<GameObject>> chain;
    for (GameObject* o = from; o && o != stop; o = o->Parent()) chain.emplace_back(o);
    return chain;
}

}  // namespace

void EventSystem::OnStage(FrameStage stage, float) {
    if (stage == FrameStage::Input) Process();
}

GameObject* EventSystem::RaycastTopmost(Vector2 screen) const {
    std::vector<Graphic*> order = CollectDrawOrder(engine_);
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        Graphic* g = *it;
        if (!g->raycastTarget) continue;
        GameObject& o = *g->gameObject();
        if (!CanvasGroup::EffectiveBlocksRaycasts(o) || !RectMask::PassesMasks(o, screen)) continue;
        if (g->HitsScreenPoint(screen)) return &o;
    }
    return nullptr;
}

void EventSystem::Process() {
    const Input& in = engine_.input();
    // Layout comes before the raycast so that hits are tested against this frame's rectangles.
    for (Canvas* c : CollectRootCanvases(engine_)) c->LayOut();

    Vector2 position = in.PointerPosition();
    data_.delta = position - data_.position;
    data_.position = position;

    // GetPointerUp counts as present so that a touch still has a hit on its release frame, which
    // Release needs for the click test.
    bool present = !in.IsTouchDevice() || in.GetPointer() || in.GetPointerDown() || in.GetPointerUp();
    Ref<GameObject> hit = present ? RaycastTopmost(position) : nullptr;

    UpdateHover(hit.Get());
    // These are separate ifs, so a press and release latched in the same frame run Press, Move and
    // Release in one pass and can still click.
    if (in.GetPointerDown()) Press(hit.Get());
    if (pressed_) Move();
    if (pressed_ && in.GetPointerUp()) Release(hit.Get());
    if (in.IsTouchDevice() && !in.GetPointer()) UpdateHover(nullptr);
    focus_.Process();
}

GameObject* EventSystem::ClickTarget(GameObject* hit) { return FindHandler<IPointerClickHandler>(hit); }

void EventSystem::SendTap(GameObject* object, Vector2 screen) {
    if (!object) return;
    Ref<GameObject> target = object;
    PointerEventData tap;
    tap.position = tap.pressPosition = screen;
    tap.pointerEnter = tap.pointerPress = tap.rawPointerPress = target;
    tap.eligibleForClick = true;
    Execute<IPointerDownHandler>(target.Get(), &IPointerDownHandler::OnPointerDown, tap);
    Execute<IPointerUpHandler>(target.Get(), &IPointerUpHandler::OnPointerUp, tap);
    if (GameObject* still = target.Get(); still && CanvasGroup::EffectiveInteractable(*still))
        Execute<IPointerClickHandler>(still, &IPointerClickHandler::OnPointerClick, tap);
}

void EventSystem::UpdateHover(GameObject* target) {
    GameObject* old = data_.pointerEnter.Get();
    if (old == target) return;
    // Moving from Panel/A to Panel/B makes Panel the common ancestor: A gets exit, B gets enter,
    // Panel gets neither.
    const GameObject* common = nullptr;
    if (old && target)
        for (GameObject* o = target; o && !common; o = o->Parent())
            if (old->IsChildOf(o)) common = o;
    std::vector<Ref<GameObject>> exits = ChainUpTo(old, common);
    std::vector<Ref<GameObject>> enters = ChainUpTo(target, common);
    // Set after both chains are built and before any handler runs, so exit handlers already see
    // the new object here.
    data_.pointerEnter = target;
    for (auto& o : exits) Execute<IPointerExitHandler>(o.Get(), &IPointerExitHandler::OnPointerExit, data_);
    for (auto& o : enters) Execute<IPointerEnterHandler>(o.Get(), &IPointerEnterHandler::OnPointerEnter, data_);
}

void EventSystem::Press(GameObject* hit) {
    pressed_ = true;
    data_.pressPosition = data_.position;
    // Clears the travel that led up to the press, so Move sends no OnDrag for it in this same
    // frame.
    data_.delta = {};
    data_.dragging = false;
    data_.eligibleForClick = true;
    data_.rawPointerPress = hit;

    GameObject* press = FindHandler<IPointerDownHandler>(hit);
    Ref<GameObject> drag = FindHandler<IDragHandler>(hit);
    data_.pointerPress = press ? press : FindHandler<IPointerClickHandler>(hit);
    data_.pointerDrag = drag;
    Execute<IPointerDownHandler>(press, &IPointerDownHandler::OnPointerDown, data_);
    Execute<IInitializePotentialDragHandler>(drag.Get(), &IInitializePotentialDragHandler::OnInitializePotentialDrag,
                                             data_);
}

void EventSystem::Move() {
    GameObject* drag = data_.pointerDrag.Get();
    if (!drag) return;
    // With a threshold of 10, a press at (100,100) is not yet a drag at (110,100) but is at
    // (111,100). Moving back afterwards does not end it.
    if (!data_.dragging && Vector2::Distance(data_.position, data_.pressPosition) > dragThreshold) {
        data_.dragging = true;
        Execute<IBeginDragHandler>(drag, &IBeginDragHandler::OnBeginDrag, data_);
        // When one object takes both press and drag, it stays eligible and still clicks if
        // released over itself.
        if (!(data_.pointerPress == Ref<GameObject>(drag))) {
            Execute<IPointerUpHandler>(data_.pointerPress.Get(), &IPointerUpHandler::OnPointerUp, data_);
            data_.eligibleForClick = false;
            // Emptied so that Release does not send a second up.
            data_.pointerPress = nullptr;
        }
    }
    // pointerDrag is resolved again because OnBeginDrag may have destroyed the object.
    if (data_.dragging && !(data_.delta == Vector2{}))
        Execute<IDragHandler>(data_.pointerDrag.Get(), &IDragHandler::OnDrag, data_);
}

void EventSystem::Release(GameObject* hit) {
    Ref<GameObject> press = data_.pointerPress;
    Execute<IPointerUpHandler>(press.Get(), &IPointerUpHandler::OnPointerUp, data_);
    GameObject* pressed = press.Get();
    // The press object must itself be the nearest click handler: if a child with only a down
    // handler took the press, its clickable parent gets no click.
    if (pressed && data_.eligibleForClick && FindHandler<IPointerClickHandler>(hit) == pressed &&
        CanvasGroup::EffectiveInteractable(*pressed))
        Execute<IPointerClickHandler>(pressed, &IPointerClickHandler::OnPointerClick, data_);
    if (data_.dragging) Execute<IEndDragHandler>(data_.pointerDrag.Get(), &IEndDragHandler::OnEndDrag, data_);

    // Reset only after the handlers, so up, click and end-drag still see the press and drag state.
    pressed_ = false;
    data_.dragging = false;
    data_.eligibleForClick = false;
    data_.pointerPress = nullptr;
    data_.pointerDrag = nullptr;
    data_.rawPointerPress = nullptr;
}

}  // namespace engine
