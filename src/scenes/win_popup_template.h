#pragma once
// The praise card of the tracing scene and the drawing helpers it shares with the pencil row.
//
// BuildWinPopup makes the completion popup under a canvas and wires it to a Win: a dimmed backdrop (on the
// popup object itself, so it also keeps taps off the scene while the card is up) and the card, with a smiling
// sun peeking over its top edge and three gold stars. Children 0 and 1 of the popup's first child are the two
// glows (a soft halo and a ring of rays around the sun, breathing). The pictures are painted by
// tools/gen_win_pictures.py (content/pictures/win): a few objects keep the UI's per-frame work small.
// The popup's animator: "Open" fades it in, "Shown" holds, the trigger "Close" leads from any state to "Close",
// which fades it out in CLOSE_SECONDS. The card itself pops in on its own animator. Everything is inactive
// until Win shows it.
//
// BuildWinPopUp makes the slide-in variant (a WinPopUp): the same card, the praise caption under the sun and a
// burst of sparkles on either side (radicalLeft, radicalRight), parked off-screen until opened.
#include <memory>
#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/engine/math.h"
#include "platform/engine/sprite.h"
#include "tracing/win.h"
#include "tracing/win_pop_up.h"

namespace scenes {

struct WinPopupTemplate {
    static constexpr const char* POPUP = "WinPopup";
    static constexpr const char* SLIDE_POPUP = "WinPopUp";
    static constexpr const char* BODY = "Body";
    static constexpr const char* HALO = "Halo";
    static constexpr const char* RAYS = "Rays";
    static constexpr const char* CAPTION = "Caption";
    static constexpr const char* OPEN_STATE = "Open";
    static constexpr const char* SHOWN_STATE = "Shown";
    static constexpr const char* CLOSE_STATE = "Close";
    static constexpr float OPEN_SECONDS = 0.35f;
    static constexpr float CLOSE_SECONDS = 0.5f;
    // The card, in reference pixels; the sun's centre sits on its top edge.
    static constexpr engine::Vector2 CARD_SIZE{720, 420};
    static constexpr float CARD_CENTRE_Y = -90;
    static constexpr float SUN_RADIUS = 118;
};

// The completion popup named WinPopupTemplate::POPUP under `canvas`, inactive, with `win`'s popup, animator
// and (when given) `particleManagr` set.
engine::GameObject* BuildWinPopup(engine::GameObject* canvas, ABC::Tracing::Win& win,
                                  ConfettiParticleController* particleManagr = nullptr);

// The slide-in praise popup named WinPopupTemplate::SLIDE_POPUP under `parent`, closed and parked.
ABC::Tracing::WinPopUp* BuildWinPopUp(engine::GameObject* parent);

// Drawing in code under a UI object; positions and sizes are the parent's local units (reference pixels under a
// canvas), centred on the parent's pivot. Nothing drawn by them catches the pointer.
namespace paint {

// An empty node with a zero-size rectangle at `centre`, to group and move a drawing.
engine::GameObject* Group(engine::GameObject* parent, const std::string& name, engine::Vector2 centre);
engine::Image* Box(engine::GameObject* parent, const std::string& name, engine::Vector2 centre,
                   engine::Vector2 size, float corner, engine::Color colour, float degrees = 0);
// A packaged picture fitted into `size` (keeping its aspect); `fallback` when it cannot be loaded (the load
// reports why), and with no fallback either the image is left disabled.
engine::Image* Picture(engine::GameObject* parent, const std::string& name, const std::string& picture,
                       engine::Vector2 centre, engine::Vector2 size,
                       std::shared_ptr<const engine::Sprite> fallback);

}  // namespace paint

}  // namespace scenes
