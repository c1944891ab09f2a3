#pragma once
// A small popup scene for tests: an engine on a 1280x800 screen with one root canvas, the trace captured, the
// three popup sounds recorded with their engine times, taps on objects by name (one frame down, one up, as
// the runner's "tap" does), and a helper that runs frames until a condition holds.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/backends/screen_point.h"
#include "platform/engine/canvas.h"
#include "platform/engine/device.h"
#include "platform/engine/engine.h"
#include "platform/engine/picture.h"
#include "platform/engine/sprite.h"
#include "support/trace_capture.h"
#include "ui/ui_sounds.h"

namespace uitest {

constexpr float DT = 1.0f / 60.0f;

struct Sound {
    double t;
    std::string name;
};

class PopupScene : public ::testing::Test {
protected:
    PopupScene() {
        engine::Device::SetScreenSize(1280, 800);
        canvas = e.CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        UiSounds::Install({[this] { Record("plopIn"); }, [this] { Record("closeButtonClick"); },
                           [this] { Record("buttonClick"); }});
    }
    ~PopupScene() override {
        UiSounds::Uninstall();
        engine::Device::Reset();
    }

    void Record(const char* name) { sounds.push_back({e.Time(), name}); }
    std::vector<std::string> SoundNames() const {
        std::vector<std::string> out;
        for (const Sound& s : sounds) out.push_back(s.name);
        return out;
    }

    void Run(float seconds) { e.RunFor(seconds, DT); }
    // Runs frames until `done` holds (at most `limit` seconds); the engine time when it did, or -1.
    double RunUntil(const std::function<bool()>& done, float limit = 5) {
        for (double end = e.Time() + limit; e.Time() < end;) {
            e.Step(DT);
            if (done()) return e.Time();
        }
        return -1;
    }
    // Presses and releases the pointer on the centre of the first active object of that name.
    void Tap(const std::string& name) {
        engine::GameObject* target = e.Find(name);
        ASSERT_NE(target, nullptr) << "no active " << name;
        const engine::Vector2 p = backends::ScreenPointOf(*target);
        e.input().ReportPointerDown(p);
        e.Step(DT);
        e.input().ReportPointerUp(p);
        e.Step(DT);
    }

    // A picture made in code, `w` by `h` pixels.
    static std::shared_ptr<const engine::Sprite> Picture(const std::string& name, int w, int h) {
        auto picture = std::make_shared<engine::Picture>();
        picture->name = name;
        picture->width = w;
        picture->height = h;
        return engine::Sprite::FromPicture(picture);
    }

    testsupport::TraceCapture trace;  // before the engine, so it outlives every object's last trace line
    engine::Engine e;
    engine::GameObject* canvas = nullptr;
    std::vector<Sound> sounds;
};

}  // namespace uitest
