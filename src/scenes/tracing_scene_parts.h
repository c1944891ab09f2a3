#pragma once
// Pieces both tracing scenes (the Playground and "Game") are built from: the camera, the background picture
// that always covers the view, the hand that follows the finger and the glow under it.
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"

namespace scenes {

struct TracingSceneParts {
    static constexpr const char* BACKGROUND_PICTURE = "pictures/background";
    static constexpr float CAMERA_Z = -10;
    static constexpr float CURSOR_WORLD_HEIGHT = 1.2f;
    // The round corner buttons of the table and the tracing scene, and their distance from the edges (pixels at
    // 1280x800).
    static constexpr float CORNER_BUTTON_SIZE = 112;
    static constexpr float CORNER_MARGIN = 24;

    // An orthographic main camera at the origin with a sky-blue clear colour (behind a missing picture).
    static engine::GameObject* MakeCamera();
    // "Background": the background picture behind every track, fitted to the camera's view every frame.
    static engine::GameObject* MakeBackdrop();
    // "Hand": the cursor hand, hidden until a finger is down, its fingertip on the pointer.
    static engine::GameObject* MakeCursor();
    // "BrightEffect": a soft looping glow, emission off until a finger is down.
    static engine::GameObject* MakeGlow();
};

}  // namespace scenes
