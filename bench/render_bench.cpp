// Frame cost of the renderer at 1280x800: the software renderer drawing offscreen (what screenshots and
// machines without a GPU use), and the window's own renderer when a display is there. Each iteration steps the
// engine one frame (not timed) and renders it (timed in thread CPU time); the counters give the median and
// the 99th percentile of those per-frame times in milliseconds. ABC_BENCH_SCREENSHOTS=DIR saves the frames.
//   Playground  the app's Playground scene (a letter in play, the hand demonstrating), when the build has it
//   Busy        a built scene at its busiest: background picture, a letter's strokes half filled, badges,
//               buttons with text, a word picture, confetti and a glow
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/backends/sdl/offscreen_renderer.h"
#include "platform/backends/sdl/scene_renderer.h"
#include "platform/engine/camera.h"
#include "platform/engine/canvas.h"
#include "platform/engine/device.h"
#include "platform/engine/engine.h"
#include "platform/engine/image.h"
#include "platform/engine/particle_system.h"
#include "platform/engine/resources.h"
#include "platform/engine/sprite_renderer.h"
#include "platform/engine/text.h"
#include "platform/engine/trace.h"
#include "render_bench_util.h"
#include "scenes/app_scenes.h"

using namespace engine;
using benchutil::DT;
using benchutil::HEIGHT;
using benchutil::WIDTH;

namespace {

// Makes an image outside the canvas, with its size in world units. `at` is used only when there is
// no parent: a child ignores it and stays where Create puts it, which is why the two Fill images
// pass {} and lie on their tracks.
Image* WorldImage(const std::string& name, std::shared_ptr<const Sprite> sprite, Vector2 at, Vector2 size, Color color,
                  GameObject* parent = nullptr) {
    GameObject* o = GameObject::Create(name, parent);
    if (!parent) o->transform().SetPosition({at.x, at.y, 0});
    o->AddRect().sizeDelta = size;
    auto* image = o->AddComponent<Image>();
    image->sprite = std::move(sprite);
    image->color = color;
    return image;
}

// Makes a rectangle of fixed size pinned to one point of its parent. Both anchors get the same
// value, so the rectangle does not stretch with the parent, and `position` is the offset from that
// point.
GameObject* UiBox(GameObject* canvas, const std::string& name, Vector2 anchor, Vector2 position, Vector2 size) {
    GameObject* o = GameObject::Create(name, canvas);
    UiRect& r = o->AddRect();
    r.anchorMin = r.anchorMax = anchor;
    r.anchoredPosition = position;
    r.sizeDelta = size;
    return o;
}

// Creates objects without naming an engine, so one must exist already; BenchScene makes it just
// before calling this.
void BuildBusyScene() {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = Camera::MAIN_CAMERA_TAG;
    cam->transform().SetPosition({0, 0, -10});
    cam->AddComponent<Camera>()->backgroundColor = Color::FromBytes(250, 244, 230);
    // A picture that does not load is left out and the scene is still built, but such a frame has
    // less to draw, so its times do not compare with those of a full one.
    if (auto picture = Resources::LoadPicture("pictures/background")) {
        auto* bg = GameObject::Create("Background")->AddComponent<SpriteRenderer>();
        bg->sprite = Sprite::FromPicture(picture);
        // Far below the order of anything else set here, to keep the picture behind the letter.
        bg->sortingOrder = -100;
        bg->transform().SetLocalScale({1.25f, 1.25f, 1});
    }
    const Color track = Color::FromBytes(210, 214, 224), pencil = Color::FromBytes(40, 120, 230);
    // A single-storey "a": a ring taken anticlockwise from the right, then the stem downwards.
    auto ring = Sprite::Arc("ring", 1.6f, 0.55f, 0, 360, true);
    // The size is the ring's outer diameter: 2 x 1.6 for the radius plus 0.55 for the stroke's
    // width gives 3.75.
    Image* bowl = WorldImage("Path1", ring, {-0.4f, -0.5f}, {3.75f, 3.75f}, track);
    // Same sprite and size as the track, so the coloured part covers the grey exactly.
    Image* bowlFill = WorldImage("Fill", ring, {}, {3.75f, 3.75f}, pencil, bowl->gameObject());
    bowlFill->type = ImageType::Filled;
    bowlFill->SetFillOrigin(1);
    bowlFill->fillClockwise = false;
    // A part fill keeps both the track and the fill visible, so both are drawn in the measured
    // frame.
    bowlFill->SetFillAmount(0.65f);
    auto stem = Sprite::Line("stem", 3.6f, 0.55f, true);
    // x = 1.2 is the ring's centre (-0.4) plus its radius (1.6), so the stem runs along the ring's
    // right side. Its height is the 3.6 line plus one stroke width, 0.55, which gives 4.15.
    Image* post = WorldImage("Path2", stem, {1.2f, -0.5f}, {0.55f, 4.15f}, track);
    Image* postFill = WorldImage("Fill", stem, {}, {0.55f, 4.15f}, pencil, post->gameObject());
    postFill->type = ImageType::Filled;
    postFill->fillMethod = FillMethod::Vertical;
    postFill->SetFillOrigin(1);
    // About 1.25 of the stem's 4.15 units are filled.
    postFill->SetFillAmount(0.3f);
    for (int k = 0; k < 2; ++k) {
        // k = 0 gives badge "1" beside the ring's start at the right, k = 1 gives badge "2" near
        // the top of the stem.
        Image* badge = WorldImage("Number", Sprite::Circle("badge", 0.25f), {k ? 1.7f : 1.6f, k ? 1.6f : 0.2f}, {0.5f, 0.5f},
                                  Color::FromBytes(255, 140, 66));
        GameObject* label = GameObject::Create("Label", badge->gameObject());
        label->AddRect().sizeDelta = {0.5f, 0.5f};
        auto* text = label->AddComponent<Text>();
        text->text = std::to_string(k + 1);
        text->fontSize = 28;
        text->alignment = TextAlignment::MiddleCenter;
    }
    auto* confetti = GameObject::Create("Confetti")->AddComponent<ParticleSystem>(ParticleKind::Confetti);
    // Without looping the burst could run out during the measurement, and later frames would be
    // cheaper than earlier ones.
    confetti->loop = true;
    confetti->Play();
    auto* glow = GameObject::Create("Glow")->AddComponent<ParticleSystem>(ParticleKind::Glow);
    glow->transform().SetPosition({1.2f, 0.5f, 0});
    glow->Play();

    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    const char* labels[2] = {"Previous", "Next"};
    for (int k = 0; k < 2; ++k) {
        // The two buttons mirror each other: k = 0 sits 130 in from the bottom left corner, k = 1
        // the same distance in from the bottom right.
        GameObject* button = UiBox(canvas, labels[k], {k ? 1.0f : 0.0f, 0}, {k ? -130.0f : 130.0f, 75}, {200, 90});
        auto* face = button->AddComponent<Image>();
        face->sprite = Sprite::RoundedRect("button", 200, 90, 24);
        face->color = Color::FromBytes(255, 196, 60);
        GameObject* caption = UiBox(button, "Text", {0.5f, 0.5f}, {}, {200, 90});
        auto* text = caption->AddComponent<Text>();
        text->text = labels[k];
        text->fontSize = 36;
        text->alignment = TextAlignment::MiddleCenter;
    }
    GameObject* title = UiBox(canvas, "Title", {0.5f, 1}, {0, -60}, {600, 90});
    auto* text = title->AddComponent<Text>();
    text->text = "a is for apple";
    text->fontSize = 56;
    text->color = Color::FromBytes(60, 60, 90);
    text->alignment = TextAlignment::MiddleCenter;
    if (auto apple = Resources::LoadPicture("pictures/words/apple")) {
        auto* picture = UiBox(canvas, "Picture", {1, 1}, {-110, -110}, {160, 160})->AddComponent<Image>();
        picture->sprite = Sprite::FromPicture(apple);
        picture->preserveAspect = true;
    }
}

// One engine with the scene settled; shared by the benchmarks of a kind.
struct BenchScene {
    // The screen size is set before the engine and the scene exist, so both are built for the size
    // that is rendered. When the Playground is asked for but not registered, the constructor
    // returns early with `ready` false, and callers must check that before measuring.
    explicit BenchScene(bool playground) {
        Trace::SetQuiet(true);
        Device::Reset();
        Device::SetScreenSize(WIDTH, HEIGHT);
        engine = std::make_unique<Engine>();
        if (playground) {
            scenes::RegisterAppScenes(engine->Scenes());
            if (!engine->Scenes().HasScene("Playground")) return;
            engine->Scenes().LoadNow("Playground");
        } else {
            BuildBusyScene();
        }
        ready = true;
        // Thirty steps of 1/60 s let half a second pass, so start-up work and the first particles
        // are over before the first render.
        for (int i = 0; i < 30; ++i) engine->Step(DT);
    }
    // A pointer, because the engine must be made in the constructor's body, after the device has
    // been set up.
    std::unique_ptr<Engine> engine;
    bool ready = false;
};

// Binds the untimed step to one 1/60 s engine step; MeasureFrames then collects the times and sets
// the counters.
void Measure(benchmark::State& state, Engine& engine, const std::function<void()>& renderFrame) {
    benchutil::MeasureFrames(state, [&] { engine.Step(DT); }, renderFrame);
}

// The warm-up render comes before the screenshot and the loop: it gives SavePng a frame to write
// and keeps first-use texture work out of the times.
void RenderSoftware(benchmark::State& state, bool playground) {
    BenchScene scene(playground);
    if (!scene.ready) {
        state.SkipWithError("this build has no Playground scene");
        return;
    }
    backends::sdl::OffscreenRenderer target(WIDTH, HEIGHT);
    target.Render(*scene.engine);  // warm the texture caches
    benchutil::SaveScreenshot(target, playground ? "playground.png" : "busy.png");  // to look at what is measured
    Measure(state, *scene.engine, [&] { target.Render(*scene.engine); });
    // Read after the loop, so it is the count of the last frame drawn, not an average.
    state.counters["triangles"] = target.Scene().LastStats().triangles;
    state.SetLabel("software, offscreen");
}

void RenderWindow(benchmark::State& state, bool playground) {
    const char* driver = nullptr;
    // The order of the tests matters: the driver is asked for only once video has started, and its
    // name is compared only when it is not null. SDL's "offscreen" and "dummy" drivers show
    // nothing, so they count as no display.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0 || !(driver = SDL_GetCurrentVideoDriver()) ||
        SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0) {
        state.SkipWithError("no display: run under a desktop or xvfb-run");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return;
    }
    BenchScene scene(playground);
    SDL_Window* window = SDL_CreateWindow("bench", 0, 0, WIDTH, HEIGHT, SDL_WINDOW_HIDDEN);
    // Asking for an accelerated renderer gives null instead of a fall back to software, which
    // RenderSoftware measures already.
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    // Both failures skip without returning, so the clean-up at the end still runs.
    if (!scene.ready || !renderer) {
        state.SkipWithError(!scene.ready ? "this build has no Playground scene" : "no accelerated renderer");
    } else {
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer, &info);
        {
            // The inner scope destroys the drawer before SDL_DestroyRenderer, while the renderer
            // it was given still exists.
            backends::sdl::SceneRenderer drawer(renderer);
            drawer.Render(*scene.engine, WIDTH, HEIGHT);
            // Flush makes the driver take the frame, so its CPU share is in the time.
            Measure(state, *scene.engine, [&] {
                drawer.Render(*scene.engine, WIDTH, HEIGHT);
                SDL_RenderFlush(renderer);
            });
        }
        // Built before the video subsystem is shut down, since `driver` points to a string owned
        // by SDL.
        state.SetLabel(std::string(info.name) + " on " + driver);
    }
    // Either may be null after a failure; the renderer goes before the window it draws to.
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// BENCHMARK takes a function of the state alone, so these wrappers fix the scene: true for
// Playground, false for Busy.
void BM_RenderPlaygroundSoftware(benchmark::State& state) { RenderSoftware(state, true); }
void BM_RenderBusySoftware(benchmark::State& state) { RenderSoftware(state, false); }
void BM_RenderPlaygroundWindow(benchmark::State& state) { RenderWindow(state, true); }
void BM_RenderBusyWindow(benchmark::State& state) { RenderWindow(state, false); }

// The library may call the function again with more iterations until two seconds are timed, and
// each call builds a new scene and starts an empty list of times. More frames steady the 99th
// percentile: with 200 it is the second slowest.
BENCHMARK(BM_RenderPlaygroundSoftware)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_RenderBusySoftware)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_RenderPlaygroundWindow)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_RenderBusyWindow)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace
