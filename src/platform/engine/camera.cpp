#include "platform/engine/camera.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/engine/device.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/trace.h"

namespace engine {
namespace {

// A zero-sized window (minimised) must not divide by zero; one pixel keeps the maths finite.
float ScreenWidth() { return static_cast<float>(std::max(1, Device::ScreenWidth())); }
float ScreenHeight() { return static_cast<float>(std::max(1, Device::ScreenHeight())); }

}  // namespace

Camera* Camera::Main() {
    Engine* e = Engine::CurrentOrNull();
    if (!e) return nullptr;
    Camera* firstEnabled = nullptr;
    for (Camera* c : e->FindObjectsOfType<Camera>()) {
        if (!c->enabled() || c->IsDestroying()) continue;
        if (c->gameObject()->tag == MAIN_CAMERA_TAG) return c;
        if (!firstEnabled) firstEnabled = c;
    }
    return firstEnabled;
}

void Camera::SetOrthographicSize(float size) {
    if (!std::isfinite(size) || size <= 0) {
        Trace::Error("Camera: orthographic size must be a positive number, got " + std::to_string(size));
        return;
    }
    orthographicSize_ = size;
}

float Camera::Aspect() const { return ScreenWidth() / ScreenHeight(); }

float Camera::PixelsPerUnit() const { return ScreenHeight() / (2 * orthographicSize_); }

Rect Camera::WorldViewRect() const {
    Vector3 centre = transform().Position();
    float halfHeight = orthographicSize_;
    float halfWidth = halfHeight * Aspect();
    return {centre.x - halfWidth, centre.y - halfHeight, 2 * halfWidth, 2 * halfHeight};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    Vector3 centre = transform().Position();
    float ppu = PixelsPerUnit();
    return {centre.x + (screen.x - ScreenWidth() / 2) / ppu, centre.y + (screen.y - ScreenHeight() / 2) / ppu,
            centre.z + screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 centre = transform().Position();
    float ppu = PixelsPerUnit();
    return {ScreenWidth() / 2 + (world.x - centre.x) * ppu, ScreenHeight() / 2 + (world.y - centre.y) * ppu,
            world.z - centre.z};
}

}  // namespace engine
