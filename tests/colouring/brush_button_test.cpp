// The kit's brush-choosing button: chosen, it sets its canvas's tool and brush and becomes the last used tool;
// its toggle turning off changes nothing; a button that is gone is no last used tool.
#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/toggle.h"
#include "platform/engine/toggle_group.h"
#include "platform/paint/brush_button.h"
#include "platform/paint/paint_canvas.h"

namespace {

// A canvas and a group of tools for the buttons, with the engine stepped by hand.
class BrushButtonTest : public ::testing::Test {
protected:
    BrushButtonTest() {
        canvas = e.CreateObject("Page")->AddComponent<paint::PaintCanvas>();
        group = e.CreateObject("Tools")->AddComponent<engine::ToggleGroup>();
    }
    // Makes a tool as a child of the group, its toggle already in the group when the button is
    // added. Canvas, brush and tool are filled in after that, so the button has to read them when
    // it is chosen, not when it is created.
    paint::BrushButton* Make(const char* name, paint::Brush brush, paint::PaintTool tool) {
        engine::GameObject* o = e.CreateObject(name, group->gameObject());
        auto* toggle = o->AddComponent<engine::Toggle>();
        toggle->SetGroup(group);
        auto* b = o->AddComponent<paint::BrushButton>();
        b->canvas = canvas;
        b->brush = brush;
        b->tool = tool;
        return b;
    }
    static engine::Toggle* ToggleOf(paint::BrushButton* b) { return b->gameObject()->GetComponent<engine::Toggle>(); }

    engine::Engine e;
    paint::PaintCanvas* canvas = nullptr;
    engine::ToggleGroup* group = nullptr;
};

TEST_F(BrushButtonTest, TurningOnSetsTheToolAndBrushAndRecordsTheLastUsedTool) {
    // The two tools differ in colour as well as in kind of brush, so a value taken from the wrong
    // one shows.
    const paint::Rgba8 blue{0, 0, 255, 255}, green{0, 200, 0, 255};
    paint::BrushButton* crayon = Make("Crayon", paint::TexturedBrush(30, blue), paint::PaintTool::Brush);
    paint::BrushButton* bucket = Make("Bucket", paint::RoundBrush(10, green), paint::PaintTool::Fill);
    e.Step(1.0f / 60);

    ToggleOf(crayon)->SetIsOn(true);
    EXPECT_EQ(canvas->tool, paint::PaintTool::Brush);
    EXPECT_EQ(canvas->lineConfig.brush.kind, paint::BrushKind::Textured);
    EXPECT_EQ(canvas->lineConfig.brush.color, blue);
    EXPECT_EQ(paint::BrushButton::LastUsedTool(), crayon);

    // The bucket fills in its colour and leaves the brush as it was, for when a brush comes back.
    ToggleOf(bucket)->SetIsOn(true);
    // The group turns the crayon off as the bucket comes on, and that turning off must not make
    // the crayon the last used tool again.
    EXPECT_FALSE(ToggleOf(crayon)->IsOn());
    EXPECT_EQ(canvas->tool, paint::PaintTool::Fill);
    EXPECT_EQ(canvas->fillColor, green);
    EXPECT_EQ(canvas->lineConfig.brush.kind, paint::BrushKind::Textured);
    EXPECT_EQ(paint::BrushButton::LastUsedTool(), bucket);
}

TEST_F(BrushButtonTest, TurningOffChangesNothing) {
    paint::BrushButton* eraser = Make("Eraser", paint::NormalEraser(40), paint::PaintTool::Brush);
    ToggleOf(eraser)->SetIsOn(true, false);
    // Lets the only toggle that is on be turned off, which a group otherwise prevents.
    group->allowSwitchOff = true;
    e.Step(1.0f / 60);
    const paint::Brush before = canvas->lineConfig.brush;
    // Emptied first, so that any record made by the turning off would show.
    paint::BrushButton::SetLastUsedTool(nullptr);
    ToggleOf(eraser)->SetIsOn(false);
    EXPECT_EQ(canvas->lineConfig.brush.name, before.name);
    EXPECT_EQ(paint::BrushButton::LastUsedTool(), nullptr);
}

TEST_F(BrushButtonTest, AGoneButtonIsNoLastUsedToolAndAGoneCanvasIsLeftAlone) {
    paint::BrushButton* brush = Make("Brush", paint::RoundBrush(20, {1, 2, 3, 255}), paint::PaintTool::Brush);
    // Chosen directly, without going through the toggle.
    brush->Select();
    EXPECT_EQ(paint::BrushButton::LastUsedTool(), brush);
    // The button still has its canvas field set, now to an object that is gone, and must notice
    // that before using it.
    e.DestroyImmediate(canvas->gameObject());
    brush->Select();  // no canvas: only the record changes
    EXPECT_EQ(paint::BrushButton::LastUsedTool(), brush);
    e.DestroyImmediate(brush->gameObject());
    // The record follows the button's life: it reads as null once the button is destroyed, not as
    // a pointer to freed memory.
    EXPECT_EQ(paint::BrushButton::LastUsedTool(), nullptr);
}

}  // namespace
