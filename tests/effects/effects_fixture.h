#pragma once
// A small effects scene for tests: an engine with a 1280x800 screen, a main camera 10 units in front of the
// origin (so world x/y = (screen - centre) / 80), a canvas, the trace captured, and the sparkle sound counted
// (each request also writes a "probe" line, so its place among particle lines can be checked).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "effects/magical_sound.h"
#include "platform/engine/camera.h"
#include "platform/engine/canvas.h"
#include "platform/engine/device.h"
#include "platform/engine/engine.h"
#include "platform/engine/particle_system.h"
#include "platform/engine/preference_store.h"
#include "platform/engine/trace.h"
#include "support/trace_capture.h"

namespace effectstest {

constexpr float DT = 1.0f / 60.0f;
constexpr float CAMERA_Z = -10;
constexpr float PIXELS_PER_UNIT = 80;  // 800 pixels over the camera's 10 units

class EffectsScene : public ::testing::Test {
protected:
    EffectsScene() {
        engine::Device::SetScreenSize(1280, 800);
        engine::PreferenceStore::Current().DeleteAll();
        MagicalSound::SetPlayer([this] {
            ++sounds;
            engine::Trace::Emit("probe", {{"what", "magical"}});
        });
    }
    ~EffectsScene() override {
        MagicalSound::SetPlayer(nullptr);
        engine::PreferenceStore::Current().DeleteAll();
        engine::Device::Reset();
    }

    // The camera and canvas every scene of these tests starts with.
    static engine::GameObject* AddCameraAndCanvas() {
        engine::GameObject* cam = engine::GameObject::Create("Main Camera");
        cam->tag = engine::Camera::MAIN_CAMERA_TAG;
        cam->transform().SetPosition({0, 0, CAMERA_Z});
        cam->AddComponent<engine::Camera>();
        engine::GameObject* canvas = engine::GameObject::Create("Canvas");
        canvas->AddComponent<engine::Canvas>();
        return canvas;
    }

    static engine::ParticleSystem* System(const std::string& name, engine::GameObject* parent = nullptr,
                                          bool active = true) {
        engine::GameObject* o = engine::GameObject::Create(name, parent);
        o->SetActive(active);
        return o->AddComponent<engine::ParticleSystem>(engine::ParticleKind::Sparkle);
    }

    void Run(float seconds) {
        for (float t = 0; t < seconds - 1e-4f; t += DT) e.Step(DT);
    }

    // Particle and probe lines as "object:action" / "magical", in trace order.
    std::vector<std::string> Effects() const {
        std::vector<std::string> out;
        for (const auto& l : trace.lines) {
            if (l["ev"] == "particles")
                out.push_back(l["object"].get<std::string>() + ":" + l["action"].get<std::string>());
            else if (l["ev"] == "probe")
                out.push_back(l["what"].get<std::string>());
        }
        return out;
    }

    testsupport::TraceCapture trace;
    engine::Engine e;
    int sounds = 0;
};

}  // namespace effectstest
