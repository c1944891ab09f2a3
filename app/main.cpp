// abc-tracing: the desktop app, or with --headless the scripted runner on a virtual clock.
#include <cstdio>
#include <string>
#include <vector>

#include "platform/backends/headless/headless_runner.h"
#include "platform/backends/launch_options.h"
#include "scenes/app_scenes.h"

int main(int argc, char** argv) {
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
    backends::RunnerHooks hooks;
    hooks.registerScenes = scenes::RegisterAppScenes;
    if (options.headless) return backends::RunHeadless(options, hooks);
    std::fprintf(stderr, "abc-tracing: the desktop window is not part of this build yet; run with --headless\n");
    return 2;
}
