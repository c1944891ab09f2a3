// The busiest frames of the app's scenes, drawn by the software renderer offscreen at 1280x800. Each iteration
// is one frame: the engine steps it (not timed, nor is any pointer work, tracing or scene reload in between) and
// the renderer draws it, timed in thread CPU time; the counters give the median, the 99th percentile and the
// worst of those frames in milliseconds. ABC_BENCH_SCREENSHOTS=DIR saves a measured frame of each.
//   GameFinaleSoftware   "Game" on the letter A for 6 s from the frame its last stroke completes: the warm light,
//                        the confetti, the letter moving aside, the picture panel growing with its particles,
//                        then (from about 3.6 s) the praise popup's backdrop, card and glows fading in over the
//                        big celebration, and the popup standing; traced again after each finale (a fresh scene).
//                        The praise_ counters are those of the frames with the popup up.
//   GameHoldGateSoftware "Game" under the house advert (as the interstitial scheduler shows it after a break)
//                        with the grown-ups' hold gate over both, the heaviest popup over the tracing scene:
//                        from the tap on the advert while the gate animates in and stays; closed and opened again
//   GameResetQuestionSoftware  "Game" with the reset question ("Start again?") over it, from the tap on the
//                        reset button while the box animates in and stays; answered "No" and asked again
//   WorksheetPaintSoftware  "Worksheets" (the capital letters' first page) with the scene's brush dragged in a
//                        wave across the page at 2,000 px/s, lifted at the edges, so the paint layer changes
//                        in every frame drawn (its upload to the renderer's texture is in the time)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/backends/screen_point.h"
#include "platform/engine/device.h"
#include "platform/engine/engine.h"
#include "platform/engine/frame_driver.h"
#include "platform/engine/preference_store.h"
#include "platform/engine/trace.h"
#include "platform/engine/ui_rect.h"
#include "render_bench_util.h"
#include "scenes/app_scenes.h"
#include "scenes/game_scene.h"
#include "scenes/hold_gate_template.h"
#include "scenes/internal_ad_template.h"
#include "scenes/ui_templates.h"
#include "scenes/win_popup_template.h"
#include "scenes/worksheets_scene.h"
#include "services/ads/internal/interstitial_ad.h"
#include "shell/app_constants.h"
#include "shell/local_storage.h"
#include "tracing/scripted_tracer.h"
#include "ui/button_animator_handler.h"

namespace {

using benchutil::DT;
using benchutil::HEIGHT;
using benchutil::WIDTH;
using engine::Engine;
using engine::GameObject;
using engine::Vector2;

constexpr const char* SHAPE = "UShapesManager:1";  // A: three strokes
constexpr double STROKE_SECONDS = 0.3;
// From the last stroke: the letter finale (0.1 s light, 1 s confetti, 1 s move, 0.5 s), 2 s to the praise
// popup, its opening and two seconds of it standing.
constexpr int FINALE_FRAMES = 6 * 60;
constexpr int FINALES = 3;
constexpr int POPUP_FRAMES = 90;  // the box's opening and a second of it standing
constexpr int POPUPS = 6;
constexpr float BRUSH_SPEED = 2000;  // screen pixels a second
constexpr int PAINT_FRAMES = 8 * 60;

class StepDriver final : public engine::FrameDriver {
public:
    explicit StepDriver(Engine& e) : e_(e) {}
    bool StepFrame() override {
        e_.Step(DT);
        return true;
    }
    float FrameDelta() const override { return DT; }

private:
    Engine& e_;
};

// One engine at 1280x800 with the app's scenes, on a fresh start (no stored state, no adverts in a first run).
class App {
public:
    App() : driver(*e) {
        engine::Trace::SetQuiet(true);
        engine::Device::Reset();
        engine::Device::SetScreenSize(WIDTH, HEIGHT);
        engine::PreferenceStore::Current().DeleteAll();
        AppConstants::IS_FIRST_TIME = true;
        scenes::RegisterAppScenes(e->Scenes());
    }
    ~App() {
        e.reset();
        engine::Device::Reset();
        engine::Trace::SetQuiet(false);
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) e->Step(DT);
    }

    std::unique_ptr<Engine> e = std::make_unique<Engine>();
    StepDriver driver;
};

// Opens "Game" on SHAPE; false with the reason when the build cannot.
bool OpenGame(App& app, std::string& why) {
    if (!scenes::ChooseShapeForGame(SHAPE, why)) return false;
    app.e->Scenes().LoadNow(SceneNames::GAME);
    app.e->Step(DT);
    return true;
}

bool Target(benchmark::State& state, backends::sdl::OffscreenRenderer& target) {
    if (target.Ok()) return true;
    state.SkipWithError(target.Error().c_str());
    return false;
}

void Finish(benchmark::State& state, benchutil::FrameTimes& times, backends::sdl::OffscreenRenderer& target) {
    times.Report(state);
    state.counters["triangles"] = target.Scene().LastStats().triangles;
    state.SetLabel("software, offscreen, 1280x800");
}

void BM_GameFinaleSoftware(benchmark::State& state) {
    App app;
    backends::sdl::OffscreenRenderer target(WIDTH, HEIGHT);
    if (!Target(state, target)) return;
    std::string why;
    int frame = FINALE_FRAMES;  // the first iteration traces
    benchutil::FrameTimes times, praise;  // all frames; those with the praise popup up
    bool praised = false, failed = false;
    auto praiseUp = [&] {
        const GameObject* popup = app.e->Find(scenes::WinPopupTemplate::POPUP);
        return popup && popup->ActiveInHierarchy();
    };
    benchutil::MeasureFrames(
        state, times,
        [&] {
            if (failed) return;
            if (praised) praise.Add(times.Last());
            if (frame == 60) benchutil::SaveScreenshot(target, "game_finale_confetti.png");
            if (frame == FINALE_FRAMES - 1) benchutil::SaveScreenshot(target, "game_finale_praise.png");
            if (frame < FINALE_FRAMES) {
                app.e->Step(DT);
                ++frame;
                praised = praiseUp();
                return;
            }
            // A fresh scene, traced to the end: the render that follows is the frame the shape completed in.
            if (!OpenGame(app, why) || !ABC::Tracing::TraceShapeInPlay(STROKE_SECONDS, app.driver, why)) {
                failed = true;
                return;
            }
            target.Render(*app.e);  // the fresh scene's textures, as a running app has them by now
            frame = 0;
            praised = praiseUp();
        },
        [&] { target.Render(*app.e); });
    if (failed) {
        state.SkipWithError(why.c_str());
        return;
    }
    if (praised) praise.Add(times.Last());
    if (praise.Empty()) {
        state.SkipWithError("the praise popup never opened in the finale");
        return;
    }
    praise.Report(state, "praise_");
    Finish(state, times, target);
}
BENCHMARK(BM_GameFinaleSoftware)->Unit(benchmark::kMillisecond)->Iterations(FINALES * FINALE_FRAMES);

// Frames of a popup over "Game": `open` puts it up (its second frame is the first measured), `close` takes it
// down again; each showing is measured for POPUP_FRAMES.
void MeasurePopup(benchmark::State& state, App& app, backends::sdl::OffscreenRenderer& target, const char* shot,
                  const std::function<bool(std::string&)>& open, const std::function<void()>& close) {
    target.Render(*app.e);
    int frame = POPUP_FRAMES;
    bool showing = false, failed = false;
    std::string why;
    benchutil::FrameTimes times;
    benchutil::MeasureFrames(
        state, times,
        [&] {
            if (failed) return;
            if (frame == POPUP_FRAMES - 1) benchutil::SaveScreenshot(target, shot);
            if (frame < POPUP_FRAMES) {
                app.e->Step(DT);
                ++frame;
                return;
            }
            if (showing) close();
            if (!open(why)) {
                failed = true;
                return;
            }
            showing = true;
            frame = 0;
        },
        [&] { target.Render(*app.e); });
    if (failed) {
        state.SkipWithError(why.c_str());
        return;
    }
    Finish(state, times, target);
}

// Presses and releases on `target`, a frame each.
void Tap(App& app, GameObject& target) {
    const Vector2 at = backends::ScreenPointOf(target);
    app.e->input().ReportPointerDown(at);
    app.e->Step(DT);
    app.e->input().ReportPointerUp(at);
    app.e->Step(DT);
}

void BM_GameResetQuestionSoftware(benchmark::State& state) {
    App app;
    backends::sdl::OffscreenRenderer target(WIDTH, HEIGHT);
    if (!Target(state, target)) return;
    std::string why;
    if (!OpenGame(app, why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    app.Run(60);  // the shape spoken, the demonstration hand under way
    MeasurePopup(
        state, app, target, "game_reset_question.png",
        [&](std::string& error) {
            GameObject* reset = app.e->Find("ResetButton");
            if (!reset) {
                error = "no reset button in Game";
                return false;
            }
            Tap(app, *reset);
            if (app.e->Find(scenes::UiTemplates::NO_BUTTON)) return true;
            error = "the reset button asked nothing";
            return false;
        },
        [&] {
            if (GameObject* no = app.e->Find(scenes::UiTemplates::NO_BUTTON)) Tap(app, *no);
            app.Run(60);  // the box gone
        });
}
BENCHMARK(BM_GameResetQuestionSoftware)->Unit(benchmark::kMillisecond)->Iterations(POPUPS * POPUP_FRAMES);

void BM_GameHoldGateSoftware(benchmark::State& state) {
    App app;
    backends::sdl::OffscreenRenderer target(WIDTH, HEIGHT);
    if (!Target(state, target)) return;
    std::string why;
    if (!OpenGame(app, why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    app.Run(60);
    // The house advert as the interstitial scheduler shows it after a break, in a session after the first.
    engine::PreferenceStore::Current().SetInt(LocalStorage::SESSION_COUNTER_KEY, 3);
    qmk::ads::InternalAds::InterstitialAd advert(nullptr);
    advert.ShowAd();
    app.Run(90);  // slid in
    GameObject* picture = app.e->Find(scenes::InternalAdTemplate::PICTURE);
    GameObject* gate = app.e->Find(scenes::InternalAdTemplate::GATE);
    GameObject* close = gate ? gate->FindDeep(scenes::HoldGateTemplate::CLOSE_BUTTON) : nullptr;
    auto* handler = gate ? gate->GetComponent<ButtonAnimatorHandler>() : nullptr;
    if (!advert.IsAdShowing() || !picture || !close || !handler) {
        state.SkipWithError("the house advert or its hold gate did not open over Game");
        return;
    }
    MeasurePopup(
        state, app, target, "game_hold_gate.png",
        [&](std::string& error) {
            Tap(app, *picture);
            if (handler->IsGateOpen()) return true;
            error = "a tap on the house advert opened no hold gate";
            return false;
        },
        [&] {
            Tap(app, *close);
            app.Run(60);  // the gate gone; the advert stays
        });
}
BENCHMARK(BM_GameHoldGateSoftware)->Unit(benchmark::kMillisecond)->Iterations(POPUPS * POPUP_FRAMES);

void BM_WorksheetPaintSoftware(benchmark::State& state) {
    App app;
    backends::sdl::OffscreenRenderer target(WIDTH, HEIGHT);
    if (!Target(state, target)) return;
    // The menu's choice of set, put back afterwards for the benchmarks that follow.
    struct SheetChoice {
        SheetChoice() {
            AppConstants::selectedWorkSheetType = 0;
            AppConstants::Panels = MenuStateTokens::CATEGORIES_UPPER_CASE;
        }
        ~SheetChoice() {
            AppConstants::Panels = panels;
            AppConstants::selectedWorkSheetType = sheets;
        }
        std::optional<std::string> panels = AppConstants::Panels;
        int32_t sheets = AppConstants::selectedWorkSheetType;
    } choice;
    app.e->Scenes().LoadNow(SceneNames::WORKSHEETS);
    app.Run(90);  // the tool bar in
    GameObject* page = app.e->Find(scenes::WorksheetsNames::CANVAS);
    if (!page || !page->rect()) {
        state.SkipWithError("no worksheet canvas in this build");
        return;
    }
    engine::Vector3 corners[4];
    page->rect()->GetWorldCorners(corners);  // screen pixels: bottom left, top left, top right, bottom right
    const float left = corners[0].x + 30, right = corners[2].x - 30;
    const float middle = (corners[0].y + corners[1].y) / 2, wave = (corners[1].y - corners[0].y) * 0.3f;
    target.Render(*app.e);
    // A wavy path back and forth across the page; lifted at each edge and put down again.
    Vector2 pointer{left, middle};
    float direction = 1, t = 0;
    long frame = 0;
    app.e->input().ReportPointerDown(pointer);
    app.e->Step(DT);
    benchutil::FrameTimes times;
    benchutil::MeasureFrames(
        state, times,
        [&] {
            if (frame++ == 40) benchutil::SaveScreenshot(target, "worksheet_paint.png");
            t += DT;
            pointer = {pointer.x + direction * BRUSH_SPEED * DT, middle + wave * std::sin(t * 3.0f)};
            if (pointer.x > right || pointer.x < left) {
                pointer.x = std::clamp(pointer.x, left, right);
                app.e->input().ReportPointerUp(pointer);
                app.e->Step(DT);
                direction = -direction;
                app.e->input().ReportPointerDown(pointer);
                app.e->Step(DT);
                pointer.x += direction * BRUSH_SPEED * DT;
            }
            app.e->input().ReportPointerMove(pointer);
            app.e->Step(DT);
        },
        [&] { target.Render(*app.e); });
    Finish(state, times, target);
}
BENCHMARK(BM_WorksheetPaintSoftware)->Unit(benchmark::kMillisecond)->Iterations(PAINT_FRAMES);

}  // namespace
