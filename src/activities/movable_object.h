#pragma once
// A thing that swims or rolls along its path when tapped and comes back the same way (a fish, a boat).
// A trip: its sound, its animation on (left running after), out along localPathArray in transactionTime
// seconds, turned round (when isRotationAllowed), back along the points in reverse in transactionTime seconds,
// turned round again. Taps during a trip are ignored. The path is in its parent's coordinates and starts from
// wherever it stands.
#include <vector>

#include "activities/world_object.h"
#include "platform/engine/math.h"
#include "platform/tween/tween.h"

class MovableObject : public WorldObject {
public:
    static constexpr int PATH_RESOLUTION = 10;

    float transactionTime = 1;  // seconds a leg
    bool isRotationAllowed = false;
    std::vector<engine::Vector3> localPathArray;
    bool isMoving = false;
    // The object moved along the path: its own rectangle (or transform) unless another is set.
    engine::Ref<engine::GameObject> rectTransform;

    void OnInteract() override;
    virtual void Move();

protected:
    void OnCreate() override;

private:
    void Mirror();
    void OutwardDone();
    void ReturnDone();
    // A leg along `points`; an empty path stands still for the leg's time.
    tween::Tween Leg(const std::vector<engine::Vector3>& points);
};
