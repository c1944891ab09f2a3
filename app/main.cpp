// abc-tracing: the desktop app, or with --headless the scripted runner on a virtual clock.
#include <cstdio>
#include <memory>

#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <string>
#include <vector>

#include "platform/backends/headless/headless_runner.h"
#include "platform/backends/launch_options.h"
#include "platform/backends/sdl/desktop_app.h"
#include "platform/backends/sdl/offscreen_renderer.h"
#include "platform/engine/device.h"
#include "platform/engine/engine.h"
#include "scenes/app_scenes.h"
#include "scenes/playground_scene.h"
#include "scenes/game_scene.h"
#include "scenes/playground_settings.h"
#include "services/services_reset.h"
#include "shell/app_constants.h"
#include "tracing/scripted_tracer.h"

int main(int argc, char** argv) {
#ifdef __GLIBC__
    // Pictures are decoded into large buffers that live briefly. With a fixed threshold those always come from
    // their own mappings and go back to the system when freed; glibc's sliding one would move them into the
    // heap, where the freed room stays resident.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
    std::vector<std::string> args(argv + 1, argv + argc);
    backends::LaunchOptions options;
    std::string error;
    if (!backends::ParseCommandLine(args, options, error)) {
        std::fprintf(stderr, "abc-tracing: %s\n%s", error.c_str(), backends::UsageText().c_str());
        return 2;
    }
    if (options.help) {
        std::fputs(backends::UsageText().c_str(), stdout);
        return 0;
    }
    // A shape with no scene named is one to trace on the Playground.
    if (!options.shape.empty() && options.scene.empty()) options.scene = scenes::PLAYGROUND_SCENE;
    backends::RunnerHooks hooks;
    // The table opens on the chosen cell's page, so it takes the choice as "Game" does.
    const bool game = options.scene == scenes::GAME_SCENE || options.scene == SceneNames::TRACING_MAIN;
    auto gameShapeProblem = std::make_shared<std::string>();
    if (!options.shape.empty() && !game) {
        scenes::PlaygroundSettings::SetShape(options.shape);
        // A shape asked for by name that the catalogues lack is a bad option, not a reason to show another.
        hooks.checkStart = [shape = options.shape](std::string& why) {
            if (scenes::PlaygroundSettings::ShapeProblem().empty()) return true;
            why = "--shape " + shape + ": " + scenes::PlaygroundSettings::ShapeProblem();
            return false;
        };
    }
    hooks.registerScenes = [&options, game, gameShapeProblem](engine::SceneManager& manager) {
        std::string startup = scenes::RegisterAppScenesFor(manager, options.scene);
        // "Game" opens on the cell the table would have chosen (the first upper-case letter unless told).
        if (game) {
            const std::string& shape =
                options.shape.empty() ? scenes::PlaygroundSettings::DEFAULT_SHAPE : options.shape;
            scenes::ChooseShapeForGame(shape, *gameShapeProblem);
        }
        return startup;
    };
    if (game)
        hooks.checkStart = [gameShapeProblem, shape = options.shape](std::string& why) {
            if (gameShapeProblem->empty()) return true;
            why = "--shape " + shape + ": " + *gameShapeProblem;
            return false;
        };
    hooks.trace = ABC::Tracing::TraceShapeInPlay;
    // Both runs take screenshots offscreen, at the engine's screen size, so they match pixel for pixel.
    hooks.screenshot = [](const std::string& file, std::string& why) {
        return backends::sdl::RenderScreenshot(engine::Engine::Current(), file, engine::Device::ScreenWidth(),
                                               engine::Device::ScreenHeight(), why);
    };
    const int status =
        options.headless ? backends::RunHeadless(options, hooks) : backends::sdl::RunDesktop(options, hooks);
    qmk::ResetServices();
    return status;
}
