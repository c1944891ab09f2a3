#pragma once
// What the tracing controller tells whoever keeps a record of how the tracing goes: the finger on the shape in
// play, and the due stroke taken, filled, completed. The controller holds at most one (GameManager::observer,
// null when nothing listens) and does exactly the same with or without it. Main thread, inside the frame.
#include "platform/engine/math.h"

namespace ABC::Tracing {

class GameManager;
namespace Quillmere {
class Path;
}

class GameManagerObserver {
public:
    enum class Finger { Down, Held, Up };

    virtual ~GameManagerObserver() = default;

    // Once a frame while a shape is in play and not complete, with the pointer in world units: Down on the frame
    // it goes down (before the touch is hit-tested), Held on each later frame it stays down (before the fill
    // step), Up on the frame it goes up (before the held stroke lets go). A quick tap gives Down, then Up.
    virtual void OnFinger(const GameManager& controller, Finger finger, engine::Vector3 world) = 0;
    // The due stroke was taken: from a touch on its start marker, or at once as the one before it completed.
    virtual void OnStrokeTaken(const GameManager& controller, const Quillmere::Path& stroke) = 0;
    // A fill step set the held stroke's fill to `amount` (0 when a round stroke is followed the wrong way).
    virtual void OnStrokeFilled(const GameManager& controller, const Quillmere::Path& stroke, float amount) = 0;
    virtual void OnStrokeCompleted(const GameManager& controller, const Quillmere::Path& stroke) = 0;
    // The controller is going (its scene is left or reloaded).
    virtual void OnControllerGone(const GameManager& controller) = 0;
};

}  // namespace ABC::Tracing
