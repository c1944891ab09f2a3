/*
 * Opens a window, draws the engine into it and runs one of two loops until quit or the script's
 * end. RunDesktop loads a script first, then opens the Desktop, sets up the host, reports sizes,
 * installs sound and builds the first scene before any loop starts. Both loops make the same three
 * calls, PollEvents, Engine::Step and Present, but take dt from different places. Desktop keeps a
 * chain of dependent objects: the scene draws through the renderer, and in software mode the
 * renderer draws into the window's surface, so replacing one means rebuilding those that depend on
 * it.
 */
#include "platform/backends/sdl/desktop_app.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/backends/app_host.h"
#include "platform/backends/first_scene.h"
#include "platform/backends/sdl/scene_renderer.h"
#include "platform/backends/sdl/span_rasterizer.h"
#include "platform/backends/sdl/sdl_audio_device.h"
#include "platform/backends/sdl/sdl_input.h"
#include "platform/engine/device.h"

namespace backends::sdl {
namespace {

// Returns the exit status as well as printing, so callers can report and leave in one statement.
int StartError(const std::string& message) {
    std::fprintf(stderr, "abc-tracing: %s\n", message.c_str());
    return 2;
}

// Whether the machine has a GPU a driver could draw with: on Linux, a DRM render node. Without one every GL
// driver is a software rasteriser, slower and far larger than our own software renderer.
bool MachineHasGpu() {
#ifdef __linux__
    // With an error_code a missing /dev/dri does not throw: the loop body never runs and the
    // answer is false. Only the start of a name is compared, so "renderD128" counts and "card0"
    // does not.
    std::error_code ec;
    for (std::filesystem::directory_iterator it("/dev/dri", ec), end; !ec && it != end; it.increment(ec))
        if (it->path().filename().string().rfind("renderD", 0) == 0) return true;
    return false;
#else
    // Nothing is probed here; if the guess is wrong, Open still falls back to software when no
    // accelerated renderer can be made.
    return true;
#endif
}

// Everything SDL-side of one run, released in the right order (textures before their renderer, ...).
class Desktop {
public:
    // Also runs after an Open that failed halfway, hence the null checks. The renderer goes before
    // the window because in software mode it draws into the window's surface.
    ~Desktop() {
        scene.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }

    bool Open(const LaunchOptions& options, std::string& error) {
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");      // a mouse stays a mouse
        SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");  // the back key reaches us as a key
        SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
        // Kept so the check after initialisation can tell a driver that was asked for from one SDL
        // fell back to by itself.
        const char* requested = SDL_getenv("SDL_VIDEODRIVER");
        // A variable that is set but empty counts as unset.
        auto unset = [](const char* name) {
            const char* v = SDL_getenv(name);
            return !v || !*v;
        };
        // With no X display, no Wayland socket and nowhere one could be, only a console (KMS) is left; asking
        // Wayland anyway would just print its complaint before ours.
        if (unset("SDL_VIDEODRIVER") && unset("DISPLAY") && unset("WAYLAND_DISPLAY") && unset("XDG_RUNTIME_DIR"))
            SDL_SetHint(SDL_HINT_VIDEODRIVER, "KMSDRM");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            error = std::string("no display found (") + SDL_GetError() + "); run with --headless for the scripted runner";
            return false;
        }
        // The name may be null, which std::string cannot be built from.
        std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        // With SDL_VIDEODRIVER=dummy the run goes on; when SDL picked dummy unasked, nobody would
        // see the window, so opening fails.
        if ((driver == "offscreen" || driver == "dummy") && !(requested && *requested)) {
            error = "no display found; run with --headless for the scripted runner";
            return false;
        }
        // High DPI lets the drawable have more pixels than the window has units, which is why
        // UpdateSizes asks for the two sizes separately.
        Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        window = SDL_CreateWindow(WINDOW_TITLE, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, std::max(1, options.width),
                                  std::max(1, options.height), flags);
        if (!window) {
            error = std::string("cannot open a window (") + SDL_GetError() + ")";
            return false;
        }
        SDL_SetWindowMinimumSize(window, 320, 200);
        // Any choice other than Software, or Auto without a GPU, tries the accelerated renderer
        // first.
        software = options.renderer == backends::WindowRenderer::Software ||
                   (options.renderer == backends::WindowRenderer::Auto && !MachineHasGpu());
        if (!software) {
            renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
            // Failing to get an accelerated renderer is not an error: the flag flips and the next
            // step opens the software target instead.
            software = renderer == nullptr;
        }
        if (software && !OpenSoftwareTarget(error)) return false;
        SDL_DisplayMode mode{};
        // A negative index means the display is unknown, and display 0 is asked instead. If no
        // rate is reported, refreshRate stays at 60.
        int display = SDL_GetWindowDisplayIndex(window);
        if (SDL_GetCurrentDisplayMode(display < 0 ? 0 : display, &mode) == 0 && mode.refresh_rate > 0)
            refreshRate = mode.refresh_rate;
        MakeScene();
        return true;
    }

    // Software: a renderer over the window's own pixels (SDL hands out a new surface after every resize).
    bool OpenSoftwareTarget(std::string& error) {
        // Must be set before the surface is requested, since SDL consults it when it creates the
        // window's framebuffer.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");  // the window's pixels themselves, not a GL texture
        windowSurface = SDL_GetWindowSurface(window);
        renderer = windowSurface ? SDL_CreateSoftwareRenderer(windowSurface) : nullptr;
        if (!renderer) {
            error = std::string("cannot draw in the window (") + SDL_GetError() + ")";
            return false;
        }
        return true;
    }

    // Used for the first scene and for every replacement, because direct filling is set on the
    // scene object and a new one starts without it.
    void MakeScene() {
        scene = std::make_unique<SceneRenderer>(renderer);
        if (software && SpanRasterizer::CanDrawInto(windowSurface)) scene->FillShapesInto(windowSurface);
    }

    // After a resize the window's old surface is gone: a new renderer over the new one (textures load again).
    void ReopenSoftwareTarget() {
        // Both pointers are cleared before reopening, so after a failure renderer and scene are
        // null, which UpdateSizes and Present test for, and the quit request ends the run.
        scene.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        renderer = nullptr;
        windowSurface = nullptr;
        std::string error;
        if (!OpenSoftwareTarget(error)) {
            std::fprintf(stderr, "abc-tracing: %s\n", error.c_str());
            engine::Device::Quit();
            return;
        }
        MakeScene();
    }

    // Tells the engine and the input about the drawable's size.
    void UpdateSizes() {
        if (software) {
            int w = 0, h = 0;
            SDL_GetWindowSizeInPixels(window, &w, &h);
            // A window grown from 800x600 to 1024x768 still has its 800x600 surface here, so the
            // mismatch triggers the reopening; equal sizes keep the loaded textures.
            if (!windowSurface || windowSurface->w != w || windowSurface->h != h) ReopenSoftwareTarget();
        }
        if (!renderer) return;
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window, &ww, &wh);
        // Without an output size, one pixel per window unit is assumed.
        if (SDL_GetRendererOutputSize(renderer, &pixelWidth, &pixelHeight) != 0) {
            pixelWidth = ww;
            pixelHeight = wh;
        }
        // SDL gives mouse positions in window units while the engine's screen is in pixels, so the
        // input needs both sizes.
        input.SetSizes(ww, wh, pixelWidth, pixelHeight);
        // A drawable without area is not passed on; the engine keeps its last usable size.
        if (pixelWidth > 0 && pixelHeight > 0) engine::Device::SetScreenSize(pixelWidth, pixelHeight);
        float ddpi = 0;
        int display = SDL_GetWindowDisplayIndex(window);
        if (SDL_GetDisplayDPI(display < 0 ? 0 : display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0 && ww > 0)
            engine::Device::SetDpi(ddpi * static_cast<float>(pixelWidth) / static_cast<float>(ww));
    }

    void ToggleFullscreen() {
        bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
        SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        // Sizes are refreshed at once, so the next frame does not depend on a resize event having
        // arrived.
        UpdateSizes();
    }

    // Handles everything queued; pointer and keys reach the engine only when `liveInput`.
    void PollEvents(engine::Engine& engine, bool liveInput) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            switch (e.type) {
                case SDL_QUIT: engine::Device::Quit(); break;
                case SDL_WINDOWEVENT:
                    if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)
                        UpdateSizes();
                    break;
                case SDL_APP_WILLENTERBACKGROUND:
                    input.SetBackground(true);
                    engine.SetPaused(true);
                    if (audio) audio->PauseAll(true);
                    break;
                case SDL_APP_DIDENTERFOREGROUND:
                    engine.SetPaused(false);
                    input.SetBackground(false);
                    if (audio) audio->PauseAll(false);
                    break;
                case SDL_RENDER_DEVICE_RESET:
                case SDL_RENDER_TARGETS_RESET:
                    if (renderer) MakeScene();  // the old textures are gone
                    break;
                default: break;
            }
            // Window events reach the input even in scripted runs; only the person's pointer and
            // keys are held back.
            bool isWindowEvent = e.type == SDL_WINDOWEVENT;
            if (liveInput || isWindowEvent) {
                input.Handle(e, engine.input());
            } else if (e.type == SDL_KEYDOWN && e.key.keysym.scancode == SDL_SCANCODE_F11 && !e.key.repeat) {
                ToggleFullscreen();
            }
        }
        // Asked once after the queue is empty, so the window does not change mode in the middle of
        // handling events.
        if (input.TakeFullscreenToggle()) ToggleFullscreen();
    }

    void Present(engine::Engine& engine) {
        if (pixelWidth <= 0 || pixelHeight <= 0 || !scene) return;  // minimised
        scene->Render(engine, pixelWidth, pixelHeight);
        SDL_RenderPresent(renderer);
        // In software mode presenting only finishes the drawing in the window's surface; this call
        // puts that surface on the screen.
        if (software) SDL_UpdateWindowSurface(window);
    }

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool software = false;
    SDL_Surface* windowSurface = nullptr;  // software only; owned by the window
    std::unique_ptr<SceneRenderer> scene;
    std::shared_ptr<SdlAudioDevice> audio;
    SdlInput input;
    int refreshRate = 60;
    int pixelWidth = 0, pixelHeight = 0;
};

// Each dt is the time between the ends of two successive frames, so it includes any sleep or vsync
// wait. The first frame has no predecessor and uses one nominal period.
int RunInteractive(engine::Engine& engine, Desktop& desktop) {
    const Uint64 ticksPerSecond = SDL_GetPerformanceFrequency();
    const double period = 1.0 / std::max(1, desktop.refreshRate);
    Uint64 last = SDL_GetPerformanceCounter();
    float dt = static_cast<float>(period);
    while (!engine.QuitRequested()) {
        Uint64 frameStart = SDL_GetPerformanceCounter();
        desktop.PollEvents(engine, true);
        // A quit found while polling ends the loop without stepping or drawing another frame.
        if (engine.QuitRequested()) break;
        engine.Step(dt);
        desktop.Present(engine);
        // Without a vsync wait (software renderers, some X servers) don't spin faster than the display.
        double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / static_cast<double>(ticksPerSecond);
        // At 60 Hz the period is about 16.7 ms: a frame that took 5 ms sleeps 11 ms, the fraction
        // being cut off. One that took over 15 ms, as after a vsync wait, does not sleep.
        if (spent < period * 0.9) SDL_Delay(static_cast<Uint32>((period - spent) * 1000.0));
        Uint64 now = SDL_GetPerformanceCounter();
        // A two second stall reaches the engine as 0.1 s, so it sees one long frame rather than a
        // huge jump.
        dt = std::clamp(static_cast<float>(static_cast<double>(now - last) / static_cast<double>(ticksPerSecond)), 0.0f,
                        MAX_DT);
        last = now;
    }
    return 0;
}

}  // namespace

int RunDesktop(const LaunchOptions& options, const RunnerHooks& hooks) {
    std::vector<ScriptCommand> script;
    std::string error;
    const bool scripted = !options.scriptFile.empty() || options.seconds || !options.screenshot.empty();
    // Checked before any window opens, so a bad script fails without one flashing up.
    if (!options.scriptFile.empty() && !LoadScript(options.scriptFile, script, error)) return StartError(error);

    Desktop desktop;
    if (!desktop.Open(options, error)) return StartError(error);
    // Declared after desktop and therefore destroyed before it, on early returns too.
    AppHost host;
    if (!host.Setup(options, error)) return StartError(error);
    engine::Engine& engine = host.Engine();
    // Has to come before StartFirstScene, so the first scene is built with the real screen size
    // already set.
    desktop.UpdateSizes();
    SDL_Window* window = desktop.window;
    engine::Device::SetBackgroundHook([window] { SDL_MinimizeWindow(window); });
    desktop.audio = SdlAudioDevice::Open();
    engine::AudioDevice::Install(desktop.audio);
    if (!StartFirstScene(host, options, hooks, error)) {
        host.Shutdown();
        return StartError(error);
    }

    int status = 0;
    if (scripted) {
        // The lambda holds references to locals, which outlive the runner. Its dt is handed in by
        // the runner, not measured.
        ScriptRunner runner(engine, options, hooks, [&](float dt) {
            desktop.PollEvents(engine, false);
            engine.Step(dt);
            desktop.Present(engine);
        });
        status = runner.Run(script);
    } else {
        status = RunInteractive(engine, desktop);
    }
    // The hook holds the raw window pointer, which must not be used once desktop is destroyed.
    engine::Device::SetBackgroundHook(nullptr);
    status = FinishRun(host, status);  // the engine (and its sound sources) go before the mixer they play on
    desktop.audio.reset();
    return status;
}

}  // namespace backends::sdl
