#pragma once
// The row of colour pencils of a tracing scene: "Pencil1" … "PencilN" standing in a tray along the bottom of
// the screen, tips up, each in its own bright colour (pictures painted by tools/gen_win_pictures.py). A pencil's
// whole box (76 x 150 reference pixels, more than a small fingertip) takes the press, through the row (see
// PencilRowInput). Its animator's bool "RunScale" moves it to the state "Selected", in which the pencil rises
// out of the tray, grows a little and gently breathes; off, it settles back. The row is centred at the bottom
// and fits the narrowest screen the app supports (4:3, 1168 reference pixels wide) with ten pencils; to put it
// elsewhere move its root's rectangle.
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "platform/engine/pointer_event.h"
#include "platform/engine/ref.h"
#include "tracing/pencil.h"

namespace scenes {

struct PencilRowTemplate {
    static constexpr const char* ROOT = "PencilRow";
    static constexpr const char* PENCIL_PREFIX = "Pencil";  // + 1-based index
    static constexpr const char* CRAYON = "Crayon";         // the drawing that rises
    static constexpr const char* IDLE_STATE = "Idle";
    static constexpr const char* SELECTED_STATE = "Selected";
    static constexpr int DEFAULT_COUNT = 10;
    static constexpr engine::Vector2 PENCIL_SIZE{76, 150};
    static constexpr float GAP = 14;
    static constexpr float BOTTOM_MARGIN = 8;
    static constexpr float LIFT = 28;          // reference pixels the chosen pencil rises
    static constexpr float LIFT_SCALE = 1.08f;
    // Bright and distinct, each dark enough to show on the pale track; tools/gen_win_pictures.py paints the same.
    static const std::vector<engine::Color>& Colours();
};

struct PencilRow {
    engine::GameObject* root = nullptr;
    std::vector<ABC::Tracing::Pencil*> pencils;  // in order, Pencil1 first
};

// The row under `canvas` with `count` pencils (at least 1; colours repeat past the palette).
PencilRow BuildPencilRow(engine::GameObject* canvas, int count = PencilRowTemplate::DEFAULT_COUNT);

// The row's one pointer target: a press on the row goes to the pencil under it. One target for the whole row
// instead of one per pencil keeps the per-frame hover test of the UI short.
class PencilRowInput final : public engine::Component, public engine::IPointerDownHandler {
public:
    std::vector<engine::Ref<ABC::Tracing::Pencil>> pencils;

    void OnPointerDown(engine::PointerEventData& data) override;
};

// Raises the pencil's drawing while its animator is in "Selected", easing there and back.
class PencilLift final : public engine::Component {
public:
    static constexpr float EASE_RATE = 16;  // per second

    engine::Ref<engine::GameObject> crayon;

    bool Lifted() const;
    // 0 at rest, 1 fully risen.
    float Rise() const { return rise_; }

protected:
    void OnFrame(float dt) override;

private:
    float rise_ = 0;
};

}  // namespace scenes
