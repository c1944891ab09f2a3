#pragma once
// The looks of the hints: a pointing hand on the UI for Helper2D, and a hand in the scene for Helper3D that
// taps with a burst of stars. Both are built hidden; the hint components show them.
#include "platform/engine/game_object.h"
#include "tracing/helper2d.h"
#include "tracing/helper_manager.h"
#include "tracing/helper3d.h"

namespace scenes {

struct HintNames {
    static constexpr const char* MANAGER = "HelperManager";
    static constexpr const char* HELPER_2D = "Helper2D";
    static constexpr const char* POINTER = "HintPointer";
    static constexpr const char* HELPER_3D = "Helper3D";
    static constexpr const char* HAND = "HintHand";
    static constexpr const char* STARS = "Stars";
    static constexpr const char* FINGER = "HintFinger";
    static constexpr const char* TAP_STATE = "Tap";
};

// The hint registry, made once and kept across scene loads so a hint shown in one visit stays shown in the
// next; every finished load takes the hints of the old scene off its list.
ABC::Tracing::HelperManager* EnsureHelperManager();

// A pointer beside `target` (a UI object), in the same parent so it can glide onto it; `offset` is where it
// rests before it moves, in reference pixels from the target. The Helper2D sits on an object of its own
// under `host` (any UI object, or null for a root).
ABC::Tracing::Helper2D* BuildHelper2D(engine::GameObject* host, engine::GameObject* target,
                                      engine::Vector2 offset = {90, -110});

// The scene hand under `parent` (null: a root). Its origin is the fingertip; `sortingOrder` draws it over the
// scene's sprites.
ABC::Tracing::Helper3D* BuildHelper3D(engine::GameObject* parent = nullptr, int sortingOrder = 40);

}  // namespace scenes
