#pragma once
// Where on the screen an object is, for scripted taps: the centre of its UI rectangle when it is drawn in
// screen space, else its world position through the main camera.
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"

namespace backends {

engine::Vector2 ScreenPointOf(engine::GameObject& object);

}  // namespace backends
