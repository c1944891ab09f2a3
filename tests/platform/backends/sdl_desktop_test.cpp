#include <gtest/gtest.h>

#include <SDL_image.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <iterator>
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

// An XWD frame as the X server keeps it: 32-bit pixels, red, green and blue taken out of each.
struct XwdFrame {
    int width = 0, height = 0;
    std::vector<SDL_Color> pixels;
};

bool ReadXwd(const fs::path& file, XwdFrame& out) {
    std::ifstream in(file, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto field = [&](size_t k) {
        const size_t at = 4 * k;
        return at + 4 <= bytes.size() ? (uint32_t(bytes[at]) << 24) | (uint32_t(bytes[at + 1]) << 16) |
                                            (uint32_t(bytes[at + 2]) << 8) | uint32_t(bytes[at + 3])
                                      : 0u;
    };
    const uint32_t headerSize = field(0), width = field(4), height = field(5), byteOrder = field(7),
                   bitsPerPixel = field(11), bytesPerLine = field(12), colours = field(19);
    if (bitsPerPixel != 32 || width == 0 || height == 0 || width > 8192 || height > 8192) return false;
    const size_t start = size_t(headerSize) + size_t(colours) * 12;
    if (bytes.size() < start + size_t(bytesPerLine) * height) return false;
    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);
    out.pixels.clear();
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x) {
            const unsigned char* p = &bytes[start + size_t(y) * bytesPerLine + size_t(x) * 4];
            const uint32_t v = byteOrder == 0 ? (uint32_t(p[3]) << 24) | (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0]
                                              : (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
            out.pixels.push_back({Uint8(v >> 16), Uint8(v >> 8), Uint8(v), 255});
        }
    return true;
}

// The window draws the scene whichever way it renders: through the GPU's driver (here Mesa's software one) and
// with our own software renderer into the window's pixels the screens agree, and neither is blank.
TEST_F(SdlDesktopTest, TheWindowShowsTheSameSceneWithEitherRenderer) {
    if (Shell("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    XwdFrame frames[2];
    const char* renderers[] = {"software", "gpu"};
    for (int k = 0; k < 2; ++k) {
        SCOPED_TRACE(renderers[k]);
        const fs::path shot = dir / (std::string(renderers[k]) + ".xwd");
        const std::string command = "LSAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy '" ABC_SOURCE_DIR
                                    "/scripts/xvfb-frame' '" ABC_TRACING_BIN "' '" + shot.string() +
                                    "' 640x400 --renderer " + renderers[k] + " --scene Playground >'" +
                                    (dir / "out.txt").string() + "' 2>&1";
        ASSERT_EQ(Shell(command), 0) << Read(dir / "out.txt");
        ASSERT_TRUE(ReadXwd(shot, frames[k]));
        ASSERT_EQ(frames[k].width, 640);
        ASSERT_EQ(frames[k].height, 400);
        const SDL_Color corner = frames[k].pixels[0];
        size_t unlike = 0;
        for (const SDL_Color& c : frames[k].pixels) unlike += c.r != corner.r || c.g != corner.g || c.b != corner.b;
        EXPECT_GT(unlike, frames[k].pixels.size() / 4) << "a blank screen";
    }
    // The hand and the clouds move between the two moments; the rest is the same picture.
    size_t same = 0;
    for (size_t i = 0; i < frames[0].pixels.size(); ++i) {
        const SDL_Color a = frames[0].pixels[i], b = frames[1].pixels[i];
        same += std::abs(a.r - b.r) <= 24 && std::abs(a.g - b.g) <= 24 && std::abs(a.b - b.b) <= 24;
    }
    EXPECT_GT(same, frames[0].pixels.size() * 9 / 10);
}

}  // namespace
