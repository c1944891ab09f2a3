/*
 * Maps between screen pixels and world units for an orthographic view, and picks the main camera
 * from a per-engine list that cameras join on enable and leave on disable. The conversions all
 * start from the view area, read afresh on each call, so a resized window or changed bottom inset
 * takes effect without any update step. One scale, pixels per unit, serves both axes.
 */
#include "platform/engine/camera.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/canvas.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/trace.h"

namespace engine {
namespace {

// The view's area on screen: above the bottom inset. A zero-sized window (minimised) must not divide by zero;
// one pixel keeps the maths finite.
Rect ViewArea() {
    Rect area = Canvas::LayoutArea();
    return {area.x, area.y, std::max(1.0f, area.width), std::max(1.0f, area.height)};
}

// The enabled cameras of one engine, in no particular order.
struct CameraList final : EngineService {
    std::vector<Ref<Camera>> cameras;
};

// Sibling indices from the root down: comparing two gives hierarchy order.
std::vector<int> HierarchyPath(GameObject* object, const std::vector<GameObject*>& roots) {
    // A parent's path is a prefix of its child's, so {2} sorts before {2, 0} and parents come
    // first. Parentless objects have no sibling index here, so their place among the roots is
    // used.
    std::vector<int> path;
    for (GameObject* o = object; o; o = o->Parent())
        path.push_back(o->Parent() ? o->GetSiblingIndex()
                                   : static_cast<int>(std::find(roots.begin(), roots.end(), o) - roots.begin()));
    std::reverse(path.begin(), path.end());
    return path;
}

}  // namespace

void Camera::OnEnable() { Engine::Current().Service<CameraList>().cameras.emplace_back(this); }

void Camera::OnDisable() {
    Engine* e = Engine::CurrentOrNull();
    CameraList* list = e ? e->FindService<CameraList>() : nullptr;
    if (!list) return;
    auto& cams = list->cameras;
    // Empty references are swept out along with this camera. With no engine or no list there is
    // nothing to remove.
    cams.erase(std::remove_if(cams.begin(), cams.end(), [this](const Ref<Camera>& r) { return r.Get() == this || !r; }),
               cams.end());
}

Camera* Camera::Main() {
    Engine* e = Engine::CurrentOrNull();
    CameraList* list = e ? e->FindService<CameraList>() : nullptr;
    if (!list) return nullptr;
    std::vector<Camera*> candidates;
    bool anyTagged = false;
    for (const Ref<Camera>& r : list->cameras)
        if (Camera* c = r.Get(); c && !c->IsDestroying()) {
            candidates.push_back(c);
            anyTagged = anyTagged || c->gameObject()->tag == MAIN_CAMERA_TAG;
        }
    // The tag narrows the choice only when some candidate carries it; otherwise all of them
    // compete.
    if (anyTagged)
        candidates.erase(std::remove_if(candidates.begin(), candidates.end(),
                                        [](Camera* c) { return c->gameObject()->tag != MAIN_CAMERA_TAG; }),
                         candidates.end());
    if (candidates.empty()) return nullptr;
    // The usual single camera returns here, before any hierarchy paths are built.
    if (candidates.size() == 1) return candidates.front();
    std::vector<GameObject*> roots = e->Roots();
    Camera* first = candidates.front();
    std::vector<int> firstPath = HierarchyPath(first->gameObject(), roots);
    for (size_t i = 1; i < candidates.size(); ++i) {
        std::vector<int> path = HierarchyPath(candidates[i]->gameObject(), roots);
        if (path < firstPath) {
            first = candidates[i];
            firstPath = std::move(path);
        }
    }
    return first;
}

void Camera::SetOrthographicSize(float size) {
    // PixelsPerUnit divides by this size, so zero must never be stored.
    if (!std::isfinite(size) || size <= 0) {
        Trace::Error("Camera: orthographic size must be a positive number, got " + std::to_string(size));
        return;
    }
    orthographicSize_ = size;
}

float Camera::Aspect() const {
    Rect area = ViewArea();
    return area.width / area.height;
}

// An area 800 pixels high with size 5 shows 10 units, so 80 pixels per unit.
float Camera::PixelsPerUnit() const { return ViewArea().height / (2 * orthographicSize_); }

Rect Camera::WorldViewRect() const {
    Vector3 centre = transform().Position();
    float halfHeight = orthographicSize_;
    // Size 5 over a 1600 by 800 area has aspect 2, giving a half width of 10 and a rectangle of 20
    // by 10 units.
    float halfWidth = halfHeight * Aspect();
    return {centre.x - halfWidth, centre.y - halfHeight, 2 * halfWidth, 2 * halfHeight};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    Vector3 centre = transform().Position();
    // The middle includes the inset offset: 800 rows above a 100 pixel inset have their middle at
    // y 500, and that pixel maps to the camera's own y.
    Vector2 middle = ViewArea().Center();
    float ppu = PixelsPerUnit();
    return {centre.x + (screen.x - middle.x) / ppu, centre.y + (screen.y - middle.y) / ppu, centre.z + screen.z};
}

// The exact inverse of ScreenToWorldPoint; keep the two in step.
Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 centre = transform().Position();
    Vector2 middle = ViewArea().Center();
    float ppu = PixelsPerUnit();
    return {middle.x + (world.x - centre.x) * ppu, middle.y + (world.y - centre.y) * ppu, world.z - centre.z};
}

}  // namespace engine
