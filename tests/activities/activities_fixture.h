#pragma once
// A small activity scene: a 1280x800 screen, a main camera 10 units in front of the origin (80 pixels a world
// unit, world (0, 0) at the screen centre), a canvas for UI objects, the trace captured, and a pointer driven in
// screen pixels (bottom-left origin) one frame at a time.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/camera.h"
#include "platform/engine/canvas.h"
#include "platform/engine/device.h"
#include "platform/engine/engine.h"
#include "platform/engine/random.h"
#include "support/trace_capture.h"

namespace activitiestest {

constexpr float DT = 1.0f / 60.0f;
constexpr float PIXELS_PER_UNIT = 80;

class ActivityScene : public ::testing::Test {
protected:
    ActivityScene() {
        engine::Device::SetScreenSize(1280, 800);
        engine::GameObject* cam = engine::GameObject::Create("Main Camera");
        cam->tag = engine::Camera::MAIN_CAMERA_TAG;
        cam->transform().SetPosition({0, 0, -10});
        cam->AddComponent<engine::Camera>();
        canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
    }
    ~ActivityScene() override { engine::Device::Reset(); }

    // Screen pixels of a world point.
    static engine::Vector2 Screen(engine::Vector2 world) {
        return {640 + world.x * PIXELS_PER_UNIT, 400 + world.y * PIXELS_PER_UNIT};
    }
    void Frame() { e.Step(DT); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    void Run(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += DT) Frame();
    }
    void Down(engine::Vector2 screen) {
        e.input().ReportPointerDown(screen);
        Frame();
    }
    void Move(engine::Vector2 screen) {
        e.input().ReportPointerMove(screen);
        Frame();
    }
    void Up(engine::Vector2 screen) {
        e.input().ReportPointerUp(screen);
        Frame();
    }

    testsupport::TraceCapture trace;
    engine::Engine e;
    engine::GameObject* canvas = nullptr;
};

}  // namespace activitiestest
