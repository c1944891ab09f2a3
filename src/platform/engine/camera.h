#pragma once
// An orthographic camera looking along +z. The view is centred on the camera object's world x/y;
// `OrthographicSize()` is half the view height in world units, and the width follows the screen's aspect.
// Screen points are pixels with the origin at the bottom-left corner, y up (as Input reports them); the screen
// size is the Device's (device.h). The camera object's rotation and scale are not applied: the app never turns
// or stretches its camera. A screen point's z is the distance in front of the camera, so ScreenToWorldPoint
// gives world z = camera z + screen z, and WorldToScreenPoint gives screen z = world z - camera z.
// The view fills the area above the screen's bottom inset (canvas.h: Canvas::LayoutArea), so while a banner
// holds the bottom strip the scene is shown, and pointed at, above it; Aspect() is that area's.
#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace engine {

class Camera final : public Component {
public:
    static constexpr float DEFAULT_ORTHOGRAPHIC_SIZE = 5.0f;
    static constexpr const char* MAIN_CAMERA_TAG = "MainCamera";

    Color backgroundColor = Color::FromBytes(49, 77, 121);

    // The first enabled camera (hierarchy order, active objects) tagged "MainCamera", else the first enabled
    // camera at all; nullptr when there is none. Cheap (enabled cameras are kept in a per-engine list); look it
    // up when needed, don't keep the pointer.
    static Camera* Main();

    float OrthographicSize() const { return orthographicSize_; }
    // A size that is not a positive finite number is refused (Trace::Error) and the old one kept.
    void SetOrthographicSize(float size);

    // Screen width over height, from the Device.
    float Aspect() const;
    // The world rectangle the camera shows.
    Rect WorldViewRect() const;

    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float PixelsPerUnit() const;

    float orthographicSize_ = DEFAULT_ORTHOGRAPHIC_SIZE;
};

}  // namespace engine
