/*
 * Sizes root canvases to the screen area above the bottom inset and lists graphics in drawing
 * order. LayoutArea is the common source: ScaleFactor derives the scale from its size, and LayOut
 * writes size, scale and position to the canvas object, overwriting whatever was there. The draw
 * order is built by sorting the root canvases and walking each tree, so nested canvases follow
 * their place in the hierarchy and their own sortingOrder has no effect.
 */
#include "platform/engine/canvas.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/device.h"
#include "platform/engine/engine.h"
#include "platform/engine/event_system.h"
#include "platform/engine/graphic.h"
#include "platform/engine/trace.h"

namespace engine {

void Canvas::SetReferenceResolution(Vector2 resolution) {
    bool ok = std::isfinite(resolution.x) && std::isfinite(resolution.y) && resolution.x > 0 && resolution.y > 0;
    if (!ok) {
        Trace::Error("canvas \"" + gameObject()->name + "\": reference resolution " + std::to_string(resolution.x) +
                     "x" + std::to_string(resolution.y) + " must be positive; kept the old one");
        return;
    }
    referenceResolution_ = resolution;
}

void Canvas::SetMatchWidthOrHeight(float match) {
    // NaN compares false with both bounds, so it would slip past the range check below. Infinities
    // do not, and are clamped.
    if (std::isnan(match)) {
        Trace::Error("canvas \"" + gameObject()->name + "\": match width or height is not a number");
        return;
    }
    if (match < 0 || match > 1)
        Trace::Error("canvas \"" + gameObject()->name + "\": match width or height " + std::to_string(match) +
                     " is outside [0, 1]; clamped");
    match_ = Clamp01(match);
}

namespace {
// The bottom inset of one engine.
struct BottomInsetState final : EngineService {
    float pixels = 0;
};
}  // namespace

void Canvas::SetBottomInset(float pixels) {
    if (!std::isfinite(pixels)) {
        Trace::Error("canvas: bottom inset is not a finite number; kept the old one");
        return;
    }
    Engine* e = Engine::CurrentOrNull();
    if (!e) return;
    // Clearing an inset that was never set does not create the state.
    if (pixels <= 0 && !e->FindService<BottomInsetState>()) return;
    // Stored without an upper limit; BottomInset limits it on reading, so a request too tall for a
    // small window applies in full once the window grows.
    e->Service<BottomInsetState>().pixels = std::max(pixels, 0.0f);
}

float Canvas::BottomInset() {
    Engine* e = Engine::CurrentOrNull();
    const BottomInsetState* state = e ? e->FindService<BottomInsetState>() : nullptr;
    if (!state) return 0;
    float height = static_cast<float>(std::max(Device::ScreenHeight(), 0));
    // On a screen 800 high a stored 900 reads as 799, leaving one row. A screen of height 0 gives
    // 0.
    return std::clamp(state->pixels, 0.0f, std::max(height - 1, 0.0f));
}

Rect Canvas::LayoutArea(bool coversInset) {
    float width = static_cast<float>(std::max(Device::ScreenWidth(), 0));
    float height = static_cast<float>(std::max(Device::ScreenHeight(), 0));
    float inset = coversInset ? 0 : BottomInset();
    // A 1280 by 800 screen with an inset of 100 gives {0, 100, 1280, 700}.
    return {0, inset, width, height - inset};
}

float Canvas::ScaleFactorFor(Vector2 screen, Vector2 reference, float match) {
    // Written as a negated test so that NaN sizes also end up at scale 1.
    if (!(screen.x > 0 && screen.y > 0 && reference.x > 0 && reference.y > 0)) return 1;
    float logWidth = std::log2(screen.x / reference.x);
    float logHeight = std::log2(screen.y / reference.y);
    // Blending logarithms treats doubling and halving evenly. Screen 2560 by 800 against 1280 by
    // 800 gives logs 1 and 0; match 0.5 yields 2^0.5, about 1.41.
    return std::exp2(Lerp(logWidth, logHeight, Clamp01(match)));
}

Vector2 Canvas::ScreenSize() { return LayoutArea().Size(); }

float Canvas::ScaleFactor() const {
    return ScaleFactorFor(LayoutArea(coversBottomInset).Size(), referenceResolution_, match_);
}

bool Canvas::IsRootCanvas() const {
    for (const GameObject* o = gameObject()->Parent(); o; o = o->Parent())
        if (o->GetComponent<Canvas>()) return false;
    return true;
}

void Canvas::LayOut() {
    if (!IsRootCanvas()) return;
    Rect area = LayoutArea(coversBottomInset);
    float scale = ScaleFactor();
    UiRect& r = gameObject()->AddRect();
    r.anchorMin = r.anchorMax = r.pivot = {0.5f, 0.5f};
    // The scale below multiplies this back up, so the rectangle covers exactly the area in screen
    // pixels.
    r.sizeDelta = area.Size() / scale;
    Transform& t = transform();
    t.SetLocalEulerAngles({});
    t.SetLocalScale({scale, scale, 1});
    Vector2 centre = area.Center();
    t.SetPosition({centre.x, centre.y, 0});
}

void Canvas::OnCreate() {
    // A scene with UI needs pointer events; the engine keeps one EventSystem.
    Engine::Current().Service<EventSystem>();
    LayOut();
}

void Canvas::OnEnable() { LayOut(); }
void Canvas::OnFrame(float) { LayOut(); }

std::vector<Canvas*> CollectRootCanvases(const Engine& engine) {
    std::vector<Canvas*> roots;
    for (Canvas* c : engine.FindObjectsOfType<Canvas>())
        if (c->IsActiveAndEnabled() && c->IsRootCanvas()) roots.push_back(c);
    // The stable sort keeps canvases with equal sortingOrder in the order the search returned
    // them.
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return roots;
}

namespace {
void CollectGraphics(const GameObject& object, bool isRoot, std::vector<Graphic*>& out) {
    // The object's own flag is enough: the root was checked as active in the hierarchy, and the
    // walk never goes below an inactive object.
    if (!object.ActiveSelf()) return;
    // A disabled nested canvas cuts off its whole subtree, including enabled canvases inside it.
    // The root was already checked by CollectRootCanvases.
    if (!isRoot)
        if (Canvas* nested = object.GetComponent<Canvas>(); nested && !nested->enabled()) return;
    // Added before the children are visited, so children are drawn over their parent.
    for (Graphic* g : object.GetComponents<Graphic>())
        if (g->enabled()) out.push_back(g);
    for (const GameObject* child : object.Children()) CollectGraphics(*child, false, out);
}
}  // namespace

std::vector<Graphic*> CollectDrawOrder(const Engine& engine) {
    std::vector<Graphic*> out;
    for (Canvas* c : CollectRootCanvases(engine)) CollectGraphics(*c->gameObject(), true, out);
    return out;
}

std::vector<Graphic*> CollectDrawOrder() { return CollectDrawOrder(Engine::Current()); }

}  // namespace engine
