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
    if (std::isnan(match)) {
        Trace::Error("canvas \"" + gameObject()->name + "\": match width or height is not a number");
        return;
    }
    if (match < 0 || match > 1)
        Trace::Error("canvas \"" + gameObject()->name + "\": match width or height " + std::to_string(match) +
                     " is outside [0, 1]; clamped");
    match_ = Clamp01(match);
}

float Canvas::ScaleFactorFor(Vector2 screen, Vector2 reference, float match) {
    if (!(screen.x > 0 && screen.y > 0 && reference.x > 0 && reference.y > 0)) return 1;
    float logWidth = std::log2(screen.x / reference.x);
    float logHeight = std::log2(screen.y / reference.y);
    return std::exp2(Lerp(logWidth, logHeight, Clamp01(match)));
}

Vector2 Canvas::ScreenSize() {
    return {static_cast<float>(Device::ScreenWidth()), static_cast<float>(Device::ScreenHeight())};
}

float Canvas::ScaleFactor() const { return ScaleFactorFor(ScreenSize(), referenceResolution_, match_); }

bool Canvas::IsRootCanvas() const {
    for (const GameObject* o = gameObject()->Parent(); o; o = o->Parent())
        if (o->GetComponent<Canvas>()) return false;
    return true;
}

void Canvas::LayOut() {
    if (!IsRootCanvas()) return;
    Vector2 screen = ScreenSize();
    screen = {std::max(screen.x, 0.0f), std::max(screen.y, 0.0f)};
    float scale = ScaleFactor();
    UiRect& r = gameObject()->AddRect();
    r.anchorMin = r.anchorMax = r.pivot = {0.5f, 0.5f};
    r.sizeDelta = screen / scale;
    Transform& t = transform();
    t.SetLocalEulerAngles({});
    t.SetLocalScale({scale, scale, 1});
    t.SetPosition({screen.x / 2, screen.y / 2, 0});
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
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return roots;
}

namespace {
void CollectGraphics(const GameObject& object, bool isRoot, std::vector<Graphic*>& out) {
    if (!object.ActiveSelf()) return;
    if (!isRoot)
        if (Canvas* nested = object.GetComponent<Canvas>(); nested && !nested->enabled()) return;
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
