/*
 * Builds the row of pencils and makes it respond to presses. A press lands on the row's single
 * Graphic, and PencilRowInput finds the pencil under it and passes the event on. Each pencil has
 * an Animator with a two-state controller; PencilLift reads that state on every frame and moves
 * the crayon drawing to match, so the two are linked only through the animator. One palette
 * supplies the pencil values, the fallback colours and the picture numbers.
 */
#include "scenes/pencil_row.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/engine/animator.h"
#include "platform/engine/graphic.h"
#include "platform/engine/sprite.h"
#include "scenes/win_popup_template.h"

using engine::Color;
using engine::GameObject;
using engine::Vector2;

namespace scenes {

// The order matters: entry i goes with the picture pencil_(i + 1), so a colour moved here needs
// its picture renumbered.
const std::vector<Color>& PencilRowTemplate::Colours() {
    static const std::vector<Color> colours = {
        Color::FromBytes(229, 57, 53),   // red
        Color::FromBytes(251, 140, 0),   // orange
        Color::FromBytes(253, 200, 20),  // sunny yellow
        Color::FromBytes(124, 179, 66),  // leaf green
        Color::FromBytes(0, 137, 123),   // sea green
        Color::FromBytes(3, 155, 229),   // sky blue
        Color::FromBytes(57, 73, 171),   // deep blue
        Color::FromBytes(142, 36, 170),  // purple
        Color::FromBytes(236, 64, 122),  // pink
        Color::FromBytes(121, 85, 72),   // brown
    };
    return colours;
}

namespace {

const Color TRAY = Color::FromBytes(188, 143, 100);
const Color TRAY_LIP = Color::FromBytes(161, 113, 72);

std::shared_ptr<const engine::AnimatorController> Highlight() {
    static const auto controller = [] {
        auto c = std::make_shared<engine::AnimatorController>();
        c->name = "Pencil";
        c->AddState(PencilRowTemplate::IDLE_STATE, 1, true);
        c->AddState(PencilRowTemplate::SELECTED_STATE, 1.4f, true, {engine::AnimatorEffectKind::Pulse, 0.04f, {}});
        c->AddBool(ABC::Tracing::Pencil::RUN_SCALE);
        c->AddTransition(PencilRowTemplate::IDLE_STATE, PencilRowTemplate::SELECTED_STATE)
            .When(engine::AnimatorConditionMode::If, ABC::Tracing::Pencil::RUN_SCALE);
        c->AddTransition(PencilRowTemplate::SELECTED_STATE, PencilRowTemplate::IDLE_STATE)
            .When(engine::AnimatorConditionMode::IfNot, ABC::Tracing::Pencil::RUN_SCALE);
        return std::shared_ptr<const engine::AnimatorController>(c);
    }();
    return controller;
}

// The sharpened pencil of that colour (tools/gen_win_pictures.py paints one per palette entry); a plain stick of
// the colour when the picture is missing.
void DrawPencil(GameObject* pencil, size_t paletteIndex, Color colour) {
    const Vector2 size = PencilRowTemplate::PENCIL_SIZE;
    const std::string picture = "pictures/win/pencil_" + std::to_string(paletteIndex + 1);
    auto plain = engine::Sprite::RoundedRect("Pencil", size.x - 12, size.y, 10);
    engine::Image* image = paint::Picture(pencil, PencilRowTemplate::CRAYON, picture, {0, 0}, size, plain);
    // Comparing pointers tells whether the plain stick was used. A painted picture already has its
    // colour and must not be tinted as well.
    if (image->sprite == plain) image->color = colour;
}

}  // namespace

// The first pencil hit takes the press and the search ends. Dead references, pencils without a
// rectangle and inactive pencils are passed over, and a press in the gap between two pencils does
// nothing.
void PencilRowInput::OnPointerDown(engine::PointerEventData& data) {
    for (const auto& ref : pencils)
        if (ABC::Tracing::Pencil* pencil = ref.Get())
            if (engine::UiRect* r = pencil->gameObject()->rect();
                r && pencil->gameObject()->ActiveInHierarchy() && r->ContainsWorldPoint(data.position)) {
                pencil->OnPointerDown(data);
                return;
            }
}

bool PencilLift::Lifted() const {
    const auto* animator = gameObject()->GetComponent<engine::Animator>();
    return animator && animator->IsInState(PencilRowTemplate::SELECTED_STATE);
}

void PencilLift::OnFrame(float dt) {
    const float target = Lifted() ? 1.0f : 0.0f;
    // The exponential makes the easing independent of frame rate: two steps of dt / 2 end where
    // one step of dt does. At dt = 1/60 a frame covers 1 - exp(-16 / 60), about 23 percent of the
    // way left.
    rise_ += (target - rise_) * (1 - std::exp(-EASE_RATE * dt));
    // The easing alone would only approach the target, so the last bit is snapped.
    if (std::abs(target - rise_) < 0.002f) rise_ = target;
    if (GameObject* drawing = crayon.Get()) {
        if (engine::UiRect* r = drawing->rect()) r->anchoredPosition = {0, PencilRowTemplate::LIFT * rise_};
        // Halfway up, with rise_ at 0.5, the drawing is 14 units higher and scaled by 1.04. Only
        // the crayon is written to, so the rise does not move the pencil's own rectangle, which is
        // the one tested for presses.
        const float s = 1 + (PencilRowTemplate::LIFT_SCALE - 1) * rise_;
        drawing->transform().SetLocalScale({s, s, 1});
    }
}

PencilRow BuildPencilRow(GameObject* canvas, int count) {
    count = std::max(1, count);
    const Vector2 size = PencilRowTemplate::PENCIL_SIZE;
    const float gap = PencilRowTemplate::GAP;
    // Ten pencils give 10 * 76 + 9 * 14 = 886; the root adds a gap at each end, 914 in all.
    const float width = static_cast<float>(count) * size.x + static_cast<float>(count - 1) * gap;

    PencilRow row;
    row.root = GameObject::Create(PencilRowTemplate::ROOT, canvas);
    engine::UiRect& r = row.root->AddRect();
    r.anchorMin = r.anchorMax = {0.5f, 0};
    r.pivot = {0.5f, 0};
    r.sizeDelta = {width + 2 * gap, size.y};
    r.anchoredPosition = {0, PencilRowTemplate::BOTTOM_MARGIN};

    // The tray the pencils stand in, behind their lower ends.
    const float trayHeight = 62;
    paint::Box(row.root, "Tray", {0, -size.y / 2 + trayHeight / 2}, {width + 2 * gap, trayHeight}, 22, TRAY);
    paint::Box(row.root, "TrayLip", {0, -size.y / 2 + trayHeight - 8}, {width + 2 * gap, 16}, 8, TRAY_LIP);

    const auto& colours = PencilRowTemplate::Colours();
    for (int i = 0; i < count; ++i) {
        const std::string name = PencilRowTemplate::PENCIL_PREFIX + std::to_string(i + 1);
        GameObject* o = GameObject::Create(name, row.root);
        engine::UiRect& pr = o->AddRect();
        pr.sizeDelta = size;
        // With ten pencils the centres run from -405 to 405 in steps of 90.
        pr.anchoredPosition = {-width / 2 + size.x / 2 + static_cast<float>(i) * (size.x + gap), 0};
        auto* pencil = o->AddComponent<ABC::Tracing::Pencil>();
        pencil->value = colours[static_cast<size_t>(i) % colours.size()];
        o->AddComponent<engine::Animator>(Highlight());
        const size_t paletteIndex = static_cast<size_t>(i) % colours.size();
        DrawPencil(o, paletteIndex, pencil->value);
        // The crayon is looked up by name, so DrawPencil must have created it first.
        o->AddComponent<PencilLift>()->crayon = o->FindChild(PencilRowTemplate::CRAYON);
        row.pencils.push_back(pencil);
    }
    row.root->AddComponent<engine::Graphic>();  // the whole row takes presses, for the pencil under them
    auto* input = row.root->AddComponent<PencilRowInput>();
    for (auto* pencil : row.pencils) input->pencils.emplace_back(pencil);
    // The tray's front lip covers the pencils' ends, as if they stood inside it.
    paint::Box(row.root, "TrayFront", {0, -size.y / 2 + 16}, {width + 2 * gap, 32}, 14, TRAY);
    return row;
}

}  // namespace scenes
