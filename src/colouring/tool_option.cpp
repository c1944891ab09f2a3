/*
 * Subscribes to the toggle for as long as the component lives and, at each switch-on, writes
 * whichever of colour and size is set into the canvas.
 */
#include "colouring/tool_option.h"

#include "platform/engine/game_object.h"
#include "platform/engine/toggle.h"
#include "platform/engine/toggle_group.h"

void ToolOption::Apply() {
    paint::PaintCanvas* c = canvas.Get();
    if (!c) return;
    if (colour) {
        c->lineConfig.brush.color = *colour;
        c->fillColor = *colour;
    }
    // An unset, zero or negative size leaves the brush width as it was.
    if (size && *size > 0) c->lineConfig.brush.size = *size;
}

void ToolOption::OnToggle(bool on) {
    if (on) Apply();
}

void ToolOption::OnCreate() {
    if (auto* toggle = gameObject()->GetComponent<engine::Toggle>())
        toggle->onValueChanged.Add<&ToolOption::OnToggle>(this);
}

void ToolOption::OnDestroy() {
    if (auto* toggle = gameObject()->GetComponent<engine::Toggle>())
        toggle->onValueChanged.Remove<&ToolOption::OnToggle>(this);
}
