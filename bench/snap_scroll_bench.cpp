// Logic cost of a paging swipe: a full-screen snapping scroll view holding 26 cell-sized buttons (200x200, ten
// to a page, three pages) is flicked page by page, back and forth, by the pointer: a press, eight moves of
// 60 px, the release, then 80 frames of fling and glide. The cells move in every measured frame but the one
// a drag starts on (counted in still_frames). Each iteration is one engine Step (input, UI events, scroll view
// and snap, tweens), timed in thread CPU time; the counters give the median and the 99th percentile in
// microseconds.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/button.h"
#include "platform/engine/canvas.h"
#include "platform/engine/device.h"
#include "platform/engine/engine.h"
#include "platform/engine/image.h"
#include "platform/engine/scroll_rect.h"
#include "platform/engine/trace.h"
#include "ui/snap_scroll_rect.h"

using namespace engine;

namespace {

constexpr int WIDTH = 1280, HEIGHT = 800;
constexpr float DT = 1.0f / 60.0f;
constexpr int CELLS = 26, PER_PAGE = 10, PAGES = (CELLS + PER_PAGE - 1) / PER_PAGE;
constexpr int MOVES = 8, GLIDE_FRAMES = 80, CYCLE = 1 + MOVES + 1 + GLIDE_FRAMES;
constexpr float STEP = 60;

double ThreadMicroseconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) * 1e-3;
}

struct Table {
    Table() {
        Trace::SetQuiet(true);
        Device::Reset();
        Device::SetScreenSize(WIDTH, HEIGHT);
        GameObject* canvas = e.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        GameObject* view = e.CreateObject("Snap", canvas);
        view->SetActive(false);
        view->AddRect().Stretch();
        view->AddComponent<Image>();
        scroll = view->AddComponent<ScrollRect>();
        scroll->vertical = false;
        content = e.CreateObject("Content", view);
        UiRect& r = content->AddRect();
        r.anchorMin = {0, 0};
        r.anchorMax = {0, 1};
        r.pivot = {0, 0.5f};
        r.sizeDelta = {static_cast<float>(WIDTH * PAGES), 0};
        scroll->content = content;
        for (int i = 0; i < CELLS; ++i) {
            int page = i / PER_PAGE, slot = i % PER_PAGE;
            GameObject* cell = e.CreateObject("U-" + std::to_string(i + 1), content);
            UiRect& c = cell->AddRect();
            c.anchorMin = c.anchorMax = {0, 0};
            c.sizeDelta = {200, 200};
            c.anchoredPosition = {static_cast<float>(page * WIDTH + 160 + (slot % 5) * 240),
                                  static_cast<float>(slot < 5 ? 550 : 250)};
            cell->AddComponent<Image>();
            cell->AddComponent<Button>();
        }
        snap = view->AddComponent<SnapScrollRect>();
        snap->screens = PAGES;
        view->SetActive(true);
        for (int i = 0; i < 30; ++i) e.Step(DT);
    }
    ~Table() { Trace::SetQuiet(false); }

    // Feeds frame `frame` of the swipe cycle; flicks towards the far end, turning round at either end.
    void Feed(long frame) {
        long at = frame % CYCLE;
        if (at == 0) {
            if (snap->index == PAGES - 1) forward = false;
            if (snap->index == 0) forward = true;
            pointer = {WIDTH / 2.0f, HEIGHT / 2.0f};
            e.input().ReportPointerDown(pointer, 1);
        } else if (at <= MOVES) {
            pointer.x += forward ? -STEP : STEP;
            e.input().ReportPointerMove(pointer);
        } else if (at == MOVES + 1) {
            e.input().ReportPointerUp(pointer, 0);
        }
    }

    Engine e;
    ScrollRect* scroll = nullptr;
    SnapScrollRect* snap = nullptr;
    GameObject* content = nullptr;
    Vector2 pointer;
    bool forward = true;
};

void BM_SnapScrollPagingSwipe26Cells(benchmark::State& state) {
    Table table;
    std::vector<double> frames;
    frames.reserve(1 << 16);
    long frame = 0, still = 0;
    int changes = 0;
    table.snap->onPageChanged.Add(Delegate<int>::Lambda(&changes, [&changes](int) { ++changes; }));
    for (auto _ : state) {
        float before = table.content->rect()->anchoredPosition.x;
        double start = ThreadMicroseconds();
        table.Feed(frame++);
        table.e.Step(DT);
        frames.push_back(ThreadMicroseconds() - start);
        if (table.content->rect()->anchoredPosition.x == before) ++still;
    }
    if (frames.empty()) return;
    std::sort(frames.begin(), frames.end());
    state.counters["median_us"] = frames[frames.size() / 2];
    state.counters["p99_us"] = frames[std::min(frames.size() - 1, frames.size() * 99 / 100)];
    state.counters["still_frames"] = static_cast<double>(still);
    state.counters["page_changes"] = changes;
}
BENCHMARK(BM_SnapScrollPagingSwipe26Cells)->Unit(benchmark::kMicrosecond)->Iterations(20 * CYCLE);

}  // namespace
