#pragma once
// A small UI scene for widget tests: an engine, a 1280x800 screen (canvas scale 1, so canvas units are
// screen pixels) with one root canvas, helpers to place boxes by their centre and to drive the pointer one
// frame per event, and a record of reported errors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/canvas.h"
#include "platform/engine/device.h"
#include "platform/engine/engine.h"
#include "platform/engine/event_system.h"
#include "platform/engine/image.h"
#include "platform/engine/trace.h"

namespace uitest {
using namespace engine;

constexpr float DT = 1.0f / 60.0f;

class UiScene {
public:
    explicit UiScene(Vector2 screen = {1280, 800}) {
        Device::SetScreenSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
        Trace::SetQuiet(true);
        Trace::SetSink([this](const nlohmann::json& line) {
            if (line["ev"] == "error") errors.push_back(line["message"].get<std::string>());
        });
        canvas = e.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
    }
    ~UiScene() {
        Trace::SetSink(nullptr);
        Trace::SetQuiet(false);
        Device::Reset();
    }

    // A box with an Image, centred at `centre` in its parent's space measured from the parent's bottom-left.
    GameObject* Box(const std::string& name, Vector2 centre, Vector2 size, GameObject* parent = nullptr) {
        GameObject* o = e.CreateObject(name, parent ? parent : canvas);
        UiRect& r = o->AddRect();
        r.anchorMin = r.anchorMax = {0, 0};
        r.sizeDelta = size;
        r.anchoredPosition = centre;
        o->AddComponent<Image>();
        return o;
    }

    void Down(Vector2 p) { e.input().ReportPointerDown(p); e.Step(DT); }
    void Move(Vector2 p) { e.input().ReportPointerMove(p); e.Step(DT); }
    void Up(Vector2 p) { e.input().ReportPointerUp(p); e.Step(DT); }
    void Tap(Vector2 p) { Down(p); Up(p); }
    // Down at `from`, then `steps` moves of `step` each (one frame each), then up where it ends.
    void Drag(Vector2 from, Vector2 step, int steps, bool release = true) {
        Down(from);
        Vector2 p = from;
        for (int i = 0; i < steps; ++i) Move(p += step);
        if (release) Up(p);
    }
    void Run(float seconds) { e.RunFor(seconds, DT); }
    EventSystem& Events() { return e.Service<EventSystem>(); }

    Engine e;
    GameObject* canvas = nullptr;
    std::vector<std::string> errors;
};

}  // namespace uitest
