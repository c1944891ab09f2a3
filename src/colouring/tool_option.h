#pragma once
// ToolOption: one choice in a tool's option panel (a colour swatch or a brush size). When the toggle on its
// object turns on it sets that choice on the canvas: a colour goes to the brush and to the bucket's fill, a size
// to the brush. Turning off changes nothing.
#include <optional>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/paint/paint_canvas.h"

class ToolOption : public engine::Component {
public:
    engine::Ref<paint::PaintCanvas> canvas;
    std::optional<paint::Rgba8> colour;
    std::optional<float> size;  // canvas pixels across

    void Apply();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void OnToggle(bool on);
};
