// The colouring tool bar's switcher on a real bar: which panel is open after a tool change (and which are slid
// away), the options taken up again, the selection frame, neon mode, the eraser's brush, hiding and reopening.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "colouring/tool_option.h"
#include "colouring_fixture.h"
#include "platform/engine/toggle_group.h"
#include "platform/paint/bloom.h"
#include "platform/paint/brush_button.h"
#include "platform/tween/tweens.h"

namespace colouringtest {
namespace {

// Tests here build the bar on the fixture's screen, tap tools or options, and run the engine long
// enough for the tweens to end. They then look at the panels, the selection frame and the canvas.
// A panel with pivot x 1 is slid in and one with 0 is slid out; a tool and its panel are paired by
// object name. The switcher moves the panels while each tool's brush button sets up the canvas, so
// the two results are checked separately.
const std::vector<std::string> COLOUR_PANELS = {Bar::CRAYON, Bar::BRUSH, Bar::BUCKET};
// The order counts: the start test compares this list index by index with the switcher's
// ToolsContainer.
const std::vector<std::string> ALL_PANELS = {Bar::CRAYON, Bar::BRUSH, Bar::BUCKET, Bar::ERASER,
                                             ToolSwitcher::NEON_TOOL};

// Dereferences the option's colour, so call it only for an option that has one.
paint::Rgba8 ColourOf(engine::GameObject* option) { return *option->GetComponent<ToolOption>()->colour; }

TEST_F(ColouringBar, AtStartTheChosenToolsPanelIsOpenAndEveryChildIsAHiddenPanel) {
    Build();
    EXPECT_EQ(OpenPanel(), Bar::CRAYON);
    EXPECT_FLOAT_EQ(PivotX(Bar::CRAYON), 1.0f);
    EXPECT_FLOAT_EQ(FrameAlpha(), 1.0f);
    // Must stop the test on a mismatch, since the loop below indexes ToolsContainer by this list's
    // size.
    ASSERT_EQ(switcher->ToolsContainer.size(), ALL_PANELS.size());
    for (size_t i = 0; i < ALL_PANELS.size(); ++i) {
        UIPanel* p = switcher->ToolsContainer[i].Get();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->gameObject()->name, ALL_PANELS[i]);
        EXPECT_FALSE(p->isActiveOnStart);
        EXPECT_TRUE(p->DisableObjectOnDeactivation);
        if (ALL_PANELS[i] != Bar::CRAYON) EXPECT_FALSE(p->gameObject()->ActiveSelf()) << ALL_PANELS[i];
    }
    // The crayon is on the canvas in the colour its panel has chosen.
    EXPECT_EQ(canvas->tool, paint::PaintTool::Brush);
    EXPECT_EQ(canvas->lineConfig.brush.kind, paint::BrushKind::Textured);
    EXPECT_EQ(canvas->lineConfig.brush.color, ColourOf(Option(Bar::CRAYON, 0)));
    EXPECT_EQ(paint::BrushButton::LastUsedTool(), Tool(Bar::CRAYON)->GetComponent<paint::BrushButton>());
}

TEST_F(ColouringBar, ATappedToolSlidesItsPanelInAndEveryOtherOneOut) {
    Build();
    // The crayon's panel is open from the start, so it comes last; that way its turn is a real
    // reopening after it has been slid out.
    for (const std::string& tool : {Bar::BRUSH, Bar::ERASER, Bar::BUCKET, Bar::CRAYON}) {
        SCOPED_TRACE(tool);
        TapTool(tool);
        Run(1.0f);
        EXPECT_EQ(OpenPanel(), tool);
        EXPECT_EQ(switcher->activeToggle.Get(), Tool(tool)->GetComponent<engine::Toggle>());
        EXPECT_FLOAT_EQ(FrameAlpha(), 1.0f);
        for (const std::string& p : ALL_PANELS) {
            if (!Panel(p)->ActiveSelf()) continue;  // never opened, never moved
            EXPECT_FLOAT_EQ(PivotX(p), p == tool ? 1.0f : 0.0f) << p;
            // A panel that was opened must have taken its fade time from the switcher's TweenTime.
            EXPECT_FLOAT_EQ(Panel(p)->GetComponent<UIPanel>()->FadeInTime, switcher->TweenTime) << p;
        }
        EXPECT_FLOAT_EQ(Panel(tool)->GetComponent<engine::CanvasGroup>()->alpha, 1.0f);
        for (const std::string& t : {Bar::CRAYON, Bar::BRUSH, Bar::BUCKET, Bar::ERASER})
            EXPECT_EQ(Tool(t)->GetComponent<engine::Toggle>()->graphic->enabled(), t == tool) << t << " glows";
    }
}

TEST_F(ColouringBar, ATurnOffChangesNothingEvenWhenTheGroupHasMoved) {
    Build();
    // The brush turns on without telling anyone; only a notice of "on" may drive the panels.
    Tool(Bar::BRUSH)->GetComponent<engine::Toggle>()->SetIsOn(true, false);
    // The group's active toggle is now the brush, so a switcher that ignored the `false` and just
    // looked up the active toggle would open the brush's panel here.
    switcher->ToggleOnClick(false);
    Run(1.0f);
    EXPECT_EQ(OpenPanel(), Bar::CRAYON);
    EXPECT_FLOAT_EQ(PivotX(Bar::CRAYON), 1.0f);
    EXPECT_FALSE(Panel(Bar::BRUSH)->ActiveSelf());
    EXPECT_EQ(canvas->lineConfig.brush.kind, paint::BrushKind::Textured) << "the brush button did not run either";
}

TEST_F(ColouringBar, AToolWithoutAPanelOfItsNameClosesThemAllAndHidesTheFrame) {
    Build();
    // Renaming the tool breaks the name match with the bucket's panel while its toggle and brush
    // button go on working.
    Tool(Bar::BUCKET)->name = "Stamp";
    TapTool("Stamp");
    Run(1.0f);
    EXPECT_EQ(OpenPanel(), "(none)");
    EXPECT_FLOAT_EQ(FrameAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(PivotX(Bar::CRAYON), 0.0f);
    // Its brush button still chose its tool: the panels are the switcher's business, the brush the button's.
    EXPECT_EQ(canvas->tool, paint::PaintTool::Fill);
}

// One option to choose and what the canvas must hold afterwards. `kind` is compared only when
// canvasTool is Brush, so the bucket's value is never looked at.
struct OptionCase {
    std::string tool;
    int option;
    paint::PaintTool canvasTool;
    paint::BrushKind kind;
};

TEST_F(ColouringBar, ChoosingAnOptionSetsTheCanvasAndAToolChangeTakesItUpAgain) {
    const std::vector<OptionCase> cases = {
        {Bar::CRAYON, 4, paint::PaintTool::Brush, paint::BrushKind::Textured},
        {Bar::BRUSH, 13, paint::PaintTool::Brush, paint::BrushKind::Round},
        {Bar::BUCKET, 9, paint::PaintTool::Fill, paint::BrushKind::Round},
        {Bar::ERASER, 2, paint::PaintTool::Brush, paint::BrushKind::Eraser},
    };
    Build();
    for (const OptionCase& c : cases) {
        SCOPED_TRACE(c.tool);
        TapTool(c.tool);
        Run(1.0f);
        engine::GameObject* option = Option(c.tool, c.option);
        if (c.option >= 6) {  // below the fold: scroll to the end as a child would, by the arrow
            // Thirty steps of 0.05 add up to 1.5, more than the whole range of 1, so the panel
            // reaches its bottom from any start. Each 0.25 s run lets a 0.2 s step finish before
            // the next tap.
            for (int i = 0; i < 30; ++i) {
                Tap(bar->FindDeep(Bar::SCROLL_DOWN));
                Run(0.25f);
            }
        }
        Tap(option);
        Run(0.2f);
        // Stops here if the tap missed, because the checks below would otherwise compare the
        // canvas with an option that was never chosen.
        ASSERT_TRUE(option->GetComponent<engine::Toggle>()->IsOn()) << "the tap reached the option";
        // Away to another tool and back: the panel's chosen option is applied again.
        TapTool(c.tool == Bar::CRAYON ? Bar::ERASER : Bar::CRAYON);
        Run(0.5f);
        // The tool in between has left its own brush on the canvas, so the values checked below
        // can only come from this second tap.
        TapTool(c.tool);
        Run(0.5f);
        const ToolOption* o = option->GetComponent<ToolOption>();
        EXPECT_EQ(canvas->tool, c.canvasTool);
        if (c.canvasTool == paint::PaintTool::Brush) EXPECT_EQ(canvas->lineConfig.brush.kind, c.kind);
        if (o->colour && c.canvasTool == paint::PaintTool::Fill) EXPECT_EQ(canvas->fillColor, *o->colour);
        if (o->colour && c.canvasTool == paint::PaintTool::Brush) EXPECT_EQ(canvas->lineConfig.brush.color, *o->colour);
        if (o->size) EXPECT_FLOAT_EQ(canvas->lineConfig.brush.size, *o->size);
        // The checks above are skipped for a value the option lacks; this one fails an option with
        // neither, which would otherwise pass untested.
        EXPECT_TRUE(o->colour || o->size);
    }
}

TEST_F(ColouringBar, HideCurrentToolThenActivateToolReopensTheSamePanel) {
    Build();
    TapTool(Bar::BRUSH);
    Run(1.0f);
    UIPanel* brush = Panel(Bar::BRUSH)->GetComponent<UIPanel>();
    switcher->HideCurrentTool();
    // Read without running the engine: hiding takes effect at once, with no slide to wait for.
    EXPECT_EQ(OpenPanel(), "(none)");
    EXPECT_FLOAT_EQ(FrameAlpha(), 0.0f);
    EXPECT_FALSE(tween::IsTweening(brush->ActivateTag()));
    switcher->HideCurrentTool();  // nothing open: nothing to do
    EXPECT_FLOAT_EQ(FrameAlpha(), 0.0f);

    // Starting from 0.3 makes the final alpha of 1 proof that reopening fades the panel in again.
    brush->GetCanvasGroup()->alpha = 0.3f;  // as a fade would have left it
    switcher->ActivateTool();
    // The current panel and the frame are restored in the call itself; only the fade needs engine
    // time.
    EXPECT_EQ(switcher->currentTool.Get(), brush);
    EXPECT_FLOAT_EQ(FrameAlpha(), 1.0f);
    EXPECT_TRUE(tween::IsTweening(brush->ActivateTag()));
    Run(1.0f);
    EXPECT_FLOAT_EQ(brush->GetCanvasGroup()->alpha, 1.0f);
    EXPECT_EQ(canvas->lineConfig.brush.kind, paint::BrushKind::Round);
}

TEST_F(ColouringBar, NeonModeKeepsOnlyTheFirstToolAsNeonToolWithTheNeonBrushAndBloomsOn) {
    Build(true);
    // Guards the access to Tools[0] below.
    ASSERT_EQ(switcher->Tools.size(), 1u);
    engine::Toggle* first = switcher->Tools[0].Get();
    // The first tool takes the neon name, which is what pairs it with the neon panel.
    EXPECT_EQ(first->gameObject()->name, ToolSwitcher::NEON_TOOL);
    EXPECT_TRUE(first->IsOn());
    EXPECT_EQ(canvas->lineConfig.brush.kind, paint::BrushKind::Neon);
    EXPECT_TRUE(switcher->SaveBloom->enabled());
    EXPECT_TRUE(switcher->ScreenCameraBloom->enabled());
    // The camera's bloom sits on the canvas's own object, so it can be there before the bar is
    // built.
    EXPECT_EQ(switcher->ScreenCameraBloom->gameObject(), canvas->gameObject());
    ASSERT_EQ(switcher->ToolsContainer.size(), 1u);
    EXPECT_EQ(switcher->ToolsContainer[0]->gameObject()->name, ToolSwitcher::NEON_TOOL);
    EXPECT_EQ(OpenPanel(), ToolSwitcher::NEON_TOOL);
    EXPECT_FLOAT_EQ(PivotX(ToolSwitcher::NEON_TOOL), 1.0f);
    EXPECT_FLOAT_EQ(FrameAlpha(), 1.0f);
    EXPECT_EQ(paint::BrushButton::LastUsedTool(), first->gameObject()->GetComponent<paint::BrushButton>());
    // The other tools must be inactive in the scene as well as absent from Tools.
    for (const std::string& other : {Bar::BRUSH, Bar::BUCKET, Bar::ERASER})
        EXPECT_FALSE(Tool(other)->ActiveSelf()) << other;
    // A neon colour keeps the neon brush.
    Tap(Option(ToolSwitcher::NEON_TOOL, 2));
    Run(0.2f);
    EXPECT_EQ(canvas->lineConfig.brush.kind, paint::BrushKind::Neon);
    EXPECT_EQ(canvas->lineConfig.brush.color, ColourOf(Option(ToolSwitcher::NEON_TOOL, 2)));
}

TEST_F(ColouringBar, NormalModeSwitchesBothBloomsOff) {
    canvas->gameObject()->AddComponent<paint::Bloom>();  // left on by an earlier screen
    Build(false);
    EXPECT_FALSE(switcher->SaveBloom->enabled());
    EXPECT_FALSE(switcher->ScreenCameraBloom->enabled());
    // Four tools against five panels: in normal mode the neon panel has no tool that opens it.
    EXPECT_EQ(switcher->Tools.size(), 4u);
}

TEST_F(ColouringBar, TheEraserGetsTheAdvancedEraserOnlyWhenItsSwitchIsOn) {
    for (bool advanced : {false, true}) {
        SCOPED_TRACE(advanced);
        // The second pass needs the first bar gone at once, so that two bars and two switchers
        // never share the screen. On the first pass `bar` is still null.
        if (bar) engine::Engine::Current().DestroyImmediate(bar);
        Build(false, advanced);
        TapTool(Bar::ERASER);
        Run(0.5f);
        // Both erasers have the kind Eraser, so only the brush's name tells them apart.
        EXPECT_EQ(canvas->lineConfig.brush.name, advanced ? "AdvancedEraser" : "NormalEraser");
        EXPECT_EQ(canvas->lineConfig.brush.kind, paint::BrushKind::Eraser);
    }
}

TEST_F(ColouringBar, ABarWithoutACanvasStillSwitchesItsPanels) {
    bar = scenes::BuildColouringToolBar(screen, nullptr);
    Run(1.0f);
    // The switcher is fetched from its static Instance after the bar has run.
    switcher = ToolSwitcher::Instance.Get();
    ASSERT_NE(switcher, nullptr);
    TapTool(Bar::ERASER);
    Run(1.0f);
    Tap(Option(Bar::ERASER, 1));
    Run(0.2f);
    EXPECT_EQ(OpenPanel(), Bar::ERASER);
    // With no canvas there is no object to carry the camera's bloom, so the reference stays null,
    // while SaveBloom exists and is off.
    EXPECT_EQ(switcher->ScreenCameraBloom.Get(), nullptr);
    EXPECT_FALSE(switcher->SaveBloom->enabled());
    // A missing canvas is an accepted set-up, so nothing may be logged as an error.
    EXPECT_TRUE(trace.errors.empty()) << trace.errors.front();
}

}  // namespace
}  // namespace colouringtest
