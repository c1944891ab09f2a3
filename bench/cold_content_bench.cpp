// The frames in which content loads for the first time in a run: the numbers' table, whose scene reads the
// shape catalogues (every catalogue, as at a cold start), and then the tracing game on the number 3, whose
// scene looks up its number clips and pictures. Each iteration starts cold: the content root is reached through
// a new path, so nothing read before is found in the caches. Logic only (no rendering), each frame timed in
// thread CPU time; counters in milliseconds: the slowest frame overall and the frames that loaded a scene.
#include <benchmark/benchmark.h>

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/device.h"
#include "platform/engine/engine.h"
#include "platform/engine/preference_store.h"
#include "platform/engine/resources.h"
#include "platform/engine/trace.h"
#include "scenes/app_scenes.h"
#include "scenes/game_scene.h"
#include "shell/app_constants.h"

namespace {

constexpr float DT = 1.0f / 60.0f;

double ThreadMilliseconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

void BM_ColdContentFrames(benchmark::State& state) {
    namespace fs = std::filesystem;
    engine::Trace::SetQuiet(true);
    engine::Trace::SetSink([](const nlohmann::json&) {});
    engine::Device::SetScreenSize(1280, 800);
    const std::string realRoot = engine::Resources::ContentRoot();
    const fs::path links = fs::temp_directory_path() / ("abc-cold-content-" + std::to_string(::getpid()));
    fs::create_directories(links);
    double slowest = 0, tableLoad = 0, gameLoad = 0;
    int run = 0;
    for (auto _ : state) {
        const fs::path root = links / std::to_string(run++);
        fs::create_directory_symlink(fs::absolute(realRoot), root);
        engine::Resources::SetContentRoot(root.string());
        engine::PreferenceStore::Current().DeleteAll();
        AppConstants::IS_FIRST_TIME = false;
        AppConstants::selectedCategoryType = CategoryType::NUMBERS;
        AppConstants::selectedSubCategoryType = SubCategoryType::NUMBER;
        engine::Engine e;
        scenes::RegisterAppScenes(e.Scenes());
        auto frame = [&] {
            const double start = ThreadMilliseconds();
            e.Step(DT);
            const double spent = ThreadMilliseconds() - start;
            slowest = std::max(slowest, spent);
            return spent;
        };
        e.Scenes().LoadScene(SceneNames::TRACING_MAIN);
        tableLoad = std::max(tableLoad, frame());
        for (int k = 0; k < 30; ++k) frame();
        std::string why;
        if (!scenes::ChooseShapeForGame("NShapesManager:4", why)) {
            state.SkipWithError(why.c_str());
            break;
        }
        e.Scenes().LoadScene(SceneNames::GAME);
        gameLoad = std::max(gameLoad, frame());
        for (int k = 0; k < 120; ++k) frame();
    }
    engine::Resources::SetContentRoot(realRoot);
    std::error_code ec;
    fs::remove_all(links, ec);
    engine::Trace::SetSink(nullptr);
    engine::Trace::SetQuiet(false);
    state.counters["max_frame_ms"] = slowest;
    state.counters["table_load_ms"] = tableLoad;
    state.counters["game_load_ms"] = gameLoad;
}
BENCHMARK(BM_ColdContentFrames)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
