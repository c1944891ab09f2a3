#pragma once
// A page to colour under the real tool bar: a 1280x800 screen, a painting canvas on the left and the bar at the
// right edge, with the packaged pictures. Taps go through the event system as a child's would.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "colouring/tool_switcher.h"
#include "platform/backends/screen_point.h"
#include "platform/engine/canvas.h"
#include "platform/engine/device.h"
#include "platform/engine/engine.h"
#include "platform/engine/image.h"
#include "platform/engine/random.h"
#include "platform/engine/resources.h"
#include "platform/engine/toggle.h"
#include "platform/paint/paint_canvas.h"
#include "scenes/colouring_tool_bar.h"
#include "support/trace_capture.h"

namespace colouringtest {

constexpr float DT = 1.0f / 60.0f;
using Bar = scenes::ColouringToolBar;

class ColouringBar : public ::testing::Test {
protected:
    ColouringBar() {
        oldRoot = engine::Resources::ContentRoot();
        engine::Resources::SetContentRoot((std::filesystem::path(ABC_SOURCE_DIR) / "content").string());
        engine::Device::SetScreenSize(1280, 800);
        engine::Random::Seed(3);
        e = std::make_unique<engine::Engine>();
        screen = e->CreateObject("Canvas");
        screen->AddComponent<engine::Canvas>();
        // White paper under the page: the canvas draws only its paint and outline.
        engine::GameObject* paper = engine::GameObject::Create("Paper", screen);
        paper->AddRect().Stretch(40, Bar::BOTTOM_FREE + 20, Bar::BAR_WIDTH + 40, 20);
        paper->AddComponent<engine::Image>()->raycastTarget = false;
        engine::GameObject* page = engine::GameObject::Create("Page", screen);
        page->AddRect().Stretch(40, Bar::BOTTOM_FREE + 20, Bar::BAR_WIDTH + 40, 20);
        canvas = page->AddComponent<paint::PaintCanvas>();
        canvas->Resize(500, 330);
    }
    ~ColouringBar() override {
        e.reset();
        engine::Device::Reset();
        engine::Resources::SetContentRoot(oldRoot);
    }

    // Builds the bar with the canvas's switches as given and lets its panel slide in.
    void Build(bool neon = false, bool advancedEraser = false) {
        canvas->lineConfig.neonMode = neon;
        canvas->lineConfig.advancedEraser = advancedEraser;
        bar = scenes::BuildColouringToolBar(screen, canvas);
        Run(1.0f);
        switcher = ToolSwitcher::Instance.Get();
        ASSERT_NE(switcher, nullptr);
    }

    void Run(float seconds) { e->RunFor(seconds, DT); }
    void Tap(engine::GameObject* o) {
        ASSERT_NE(o, nullptr);
        const engine::Vector2 p = backends::ScreenPointOf(*o);
        e->input().ReportPointerDown(p);
        e->Step(DT);
        e->input().ReportPointerUp(p);
        e->Step(DT);
    }
    void TapTool(const std::string& name) { Tap(Tool(name)); }

    engine::GameObject* Tool(const std::string& name) const {
        return bar->Find(std::string(Bar::TOOLS) + "/" + name);
    }
    engine::GameObject* Panels() const { return bar->FindDeep(Bar::PANELS); }
    engine::GameObject* Panel(const std::string& name) const { return Panels()->FindChild(name); }
    // The option at `index` (0-based) of a panel's list.
    engine::GameObject* Option(const std::string& panel, int index) const {
        return Panel(panel)->GetChild(0)->GetChild(0)->GetChild(index);
    }
    float PivotX(const std::string& panel) const { return Panel(panel)->rect()->pivot.x; }
    float FrameAlpha() const { return switcher->selectionPanel->alpha; }
    std::string OpenPanel() const {
        return switcher->currentTool ? switcher->currentTool->gameObject()->name : std::string("(none)");
    }

    testsupport::TraceCapture trace;
    std::string oldRoot;
    std::unique_ptr<engine::Engine> e;
    engine::GameObject* screen = nullptr;
    paint::PaintCanvas* canvas = nullptr;
    engine::GameObject* bar = nullptr;
    ToolSwitcher* switcher = nullptr;
};

}  // namespace colouringtest
