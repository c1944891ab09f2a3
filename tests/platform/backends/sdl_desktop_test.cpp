#include <gtest/gtest.h>

#include <SDL_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/backends/launch_options.h"
#include "platform/backends/sdl/desktop_app.h"
#include "platform/backends/sdl/offscreen_renderer.h"
#include "platform/engine/camera.h"
#include "platform/engine/device.h"
#include "platform/engine/engine.h"
#include "platform/engine/image.h"
#include "platform/engine/trace.h"
#include "scenes/app_scenes.h"

namespace fs = std::filesystem;

namespace {

class SdlDesktopTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("abc-desktop-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        engine::Trace::SetQuiet(true);
    }
    void TearDown() override {
        engine::Trace::SetQuiet(false);
        fs::remove_all(dir);
    }
    std::string Read(const fs::path& file) {
        std::ifstream in(file);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // Runs a command line (fixed strings from this test only), returning its exit status.
    int Shell(const std::string& command) {
        int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    fs::path dir;
};

// SDL's offscreen video driver gives a real window and loop with no display; asked for by name it is allowed.
TEST_F(SdlDesktopTest, ScriptedWindowRunsTheScriptPresentsAndQuitsThroughTheDevice) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    // Software drawing onto the driver's own framebuffer: no GL driver is loaded and unloaded, so a
    // sanitizer build's leak check sees only our allocations.
    setenv("SDL_RENDER_DRIVER", "software", 1);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::ofstream(dir / "s.txt") << "wait 0.1\nscreenshot " << (dir / "shot.png").string() << "\nwait 0.1\nquit\nwait 1\n";
    std::vector<std::string> args = {"--data-dir", (dir / "data").string(), "--script", (dir / "s.txt").string(),
                                     "--trace",    (dir / "trace.jsonl").string(), "--size", "400x300"};
    backends::LaunchOptions options;
    std::string error;
    ASSERT_TRUE(backends::ParseCommandLine(args, options, error)) << error;
    backends::RunnerHooks hooks;
    int frames = 0;
    hooks.registerScenes = [&frames](engine::SceneManager& s) {
        s.RegisterScene("Box", [&frames] {
            auto* cam = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
            cam->gameObject()->tag = engine::Camera::MAIN_CAMERA_TAG;
            cam->backgroundColor = engine::Color{0, 0, 1, 1};
            struct Counter : engine::Component {
                int* n = nullptr;
                void OnFrame(float) override { ++*n; }
            };
            engine::GameObject::Create("counter")->AddComponent<Counter>()->n = &frames;
        });
        return std::string("Box");
    };
    int width = 0;
    hooks.screenshot = [&width](const std::string& file, std::string& why) {
        width = engine::Device::ScreenWidth();
        return backends::sdl::RenderScreenshot(engine::Engine::Current(), file, engine::Device::ScreenWidth(),
                                               engine::Device::ScreenHeight(), why);
    };
    int status = backends::sdl::RunDesktop(options, hooks);
    for (const char* name : {"SDL_VIDEODRIVER", "SDL_RENDER_DRIVER", "SDL_FRAMEBUFFER_ACCELERATION", "SDL_AUDIODRIVER"})
        unsetenv(name);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(width, 400);  // the drawable's size reached the engine
    EXPECT_EQ(frames, 12);  // 0.2 s at 60 frames a second; the script stops at quit
    std::string trace = Read(dir / "trace.jsonl");
    EXPECT_NE(trace.find("\"ev\":\"scene\""), std::string::npos);
    EXPECT_NE(trace.find("\"ev\":\"quit\""), std::string::npos);
    SDL_Surface* shot = IMG_Load((dir / "shot.png").string().c_str());
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, 400);
    EXPECT_EQ(shot->h, 300);
    SDL_FreeSurface(shot);
}

TEST_F(SdlDesktopTest, WithoutADisplayTheAppSaysSoAndExitsWithTwo) {
    std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_RUNTIME_DIR=" + dir.string() +
                          " '" ABC_TRACING_BIN "' --data-dir '" + (dir / "data").string() + "' 2>'" +
                          (dir / "err.txt").string() + "'";
    EXPECT_EQ(Shell(command), 2);
    EXPECT_NE(Read(dir / "err.txt").find("no display found"), std::string::npos) << Read(dir / "err.txt");
}

// The real window on a virtual X server, when one can be had.
TEST_F(SdlDesktopTest, RealWindowUnderXvfbRunsAScriptToTheEnd) {
    if (Shell("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    engine::Engine probe;
    engine::SceneManager& scenes = probe.Scenes();
    scenes::RegisterAppScenes(scenes);
    if (!scenes.HasScene("Playground")) GTEST_SKIP() << "this build has no Playground scene yet";
    // The X server's GL driver is unloaded at exit, so the leak checker of a sanitizer build cannot tell its
    // allocations from ours; our own code is leak-checked by the in-process window test above.
    std::string command = "LSAN_OPTIONS=detect_leaks=0 '" ABC_SOURCE_DIR "/scripts/xvfb-smoke' '" ABC_TRACING_BIN "' '" +
                          dir.string() + "' >'" + (dir / "out.txt").string() + "' 2>&1";
    EXPECT_EQ(Shell(command), 0) << Read(dir / "out.txt");
}

}  // namespace
