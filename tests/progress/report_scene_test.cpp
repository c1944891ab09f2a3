// The "Progress Report" scene in a test engine at 1280x800 over a record of hand-made attempts: its rows, the
// replay of a tapped shape, clearing behind two holds, the way home, and the replay's timing on the virtual clock.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/backends/screen_point.h"
#include "platform/backends/sdl/offscreen_renderer.h"
#include "platform/engine/canvas.h"
#include "platform/engine/device.h"
#include "platform/engine/engine.h"
#include "platform/engine/preference_store.h"
#include "platform/engine/resources.h"
#include "platform/engine/text.h"
#include "platform/engine/trace.h"
#include "progress/progress_store.h"
#include "progress/replay_view.h"
#include "scenes/app_scenes.h"
#include "scenes/hold_gate_template.h"
#include "scenes/persistent_objects.h"
#include "scenes/progress_report_scene.h"
#include "shell/app_constants.h"

namespace {

using progress::AttemptOutcome;
using progress::PathPoint;
using progress::ProgressStore;
using progress::ReplayStroke;
using progress::ReplayView;
using progress::StartPlace;
using progress::StrokeAttempt;
using N = scenes::ProgressReportNames;

// One frame at 60 a second. Time in these tests moves only when the engine is stepped, so they do
// not depend on the machine's speed.
constexpr float DT = 1.0f / 60.0f;
constexpr const char* UPPER = "UShapesManager";

// A straight stroke from (x0, y0) to (x1, y1) drawn in `seconds`, as the recorder keeps it.
StrokeAttempt Straight(const std::string& shape, int stroke, float x0, float y0, float x1, float y1, float seconds,
                       const std::string& when) {
    // `member`, `start`, `wrongWay` and `slidOff` stay at their defaults, which makes this a clean
    // attempt until the caller changes a field.
    StrokeAttempt a;
    a.catalogue = UPPER;
    a.shape = shape;
    a.stroke = stroke;
    a.outcome = AttemptOutcome::Completed;
    a.seconds = seconds;
    a.when = when;
    // Eleven points evenly spaced in place and time, both ends included. A 0.9 s stroke has them
    // 0.09 s apart, the last at exactly 0.9 s, and the replay's expected length relies on that.
    for (int i = 0; i <= 10; ++i) {
        const float u = static_cast<float>(i) / 10;
        a.path.push_back({u * seconds, x0 + (x1 - x0) * u, y0 + (y1 - y0) * u});
    }
    return a;
}

// A, B and C as a child might trace them: the A's first line once begun at the bottom and once slid off the
// track on the way, B and C clean.
std::vector<StrokeAttempt> RunOfABC() {
    // Runs from the foot (0.1, 0) up to the apex (0.45, 1). It is drained, so stroke 0 is still to
    // be done and the next attempt belongs to the same go.
    StrokeAttempt wrongEnd = Straight("A", 0, 0.1f, 0, 0.45f, 1, 0.8f, "2026-03-02T09:00:00");
    wrongEnd.start = StartPlace::AtEnd;
    wrongEnd.wrongWay = true;
    wrongEnd.outcome = AttemptOutcome::Drained;
    StrokeAttempt slid = Straight("A", 0, 0.45f, 1, 0.1f, 0, 0.9f, "2026-03-02T09:00:03");
    // The outcome stays Completed: the slide spoils the attempt for the stars but still finishes
    // stroke 0, so the A counts as traced once.
    slid.slidOff = 1;
    std::vector<StrokeAttempt> run = {
        wrongEnd,
        slid,
        Straight("A", 1, 0.45f, 1, 0.8f, 0, 0.7f, "2026-03-02T09:00:05"),
        Straight("A", 2, 0.2225f, 0.35f, 0.6775f, 0.35f, 0.6f, "2026-03-02T09:00:07"),
    };
    const char* when = "2026-03-02T09:01:00";
    run.push_back(Straight("B", 0, 0.1f, 1, 0.1f, 0, 0.5f, when));
    run.push_back(Straight("B", 1, 0.1f, 1, 0.32f, 1, 0.3f, when));
    // The B needs all seven tracks to count as traced. These five share one short stub, because no
    // test here looks at the B's path.
    for (int s = 2; s < 7; ++s) run.push_back(Straight("B", s, 0.1f, 0.5f, 0.3f, 0.5f, 0.3f, when));
    run.push_back(Straight("C", 0, 0.9f, 0.8f, 0.2f, 0.2f, 1.2f, "2026-03-02T09:02:30"));
    return run;
}

class ReportScene : public ::testing::Test {
protected:
    ReportScene() {
        // The process id and the test's name give each test a folder of its own, so tests run side
        // by side do not share a database. It is emptied first in case an earlier process with the
        // same id left one behind.
        dir = std::filesystem::temp_directory_path() /
              ("abc-report-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        oldRoot = engine::Resources::ContentRoot();
        engine::Resources::SetContentRoot(std::string(ABC_SOURCE_DIR) + "/content");
        // The screen size is set before any scene is built, as the tap points and the swipe's
        // fixed pixel positions are meant for 1280x800.
        engine::Device::SetScreenSize(1280, 800);
        engine::Trace::SetQuiet(true);
        // The clock and the sink are static and capture `this`, so the destructor has to take both
        // away before the fixture's fields are gone.
        engine::Trace::SetClock([this] { return e.Time(); });
        engine::Trace::SetSink([this](const nlohmann::json& line) { trace.push_back(line); });
        store = std::make_shared<ProgressStore>((dir / ProgressStore::FILE_NAME).string());
        // The scene is not handed a store; it is opened by name and works on the current one, so
        // this has to be set before Open.
        ProgressStore::SetCurrent(store);
        scenes::RegisterAppScenes(e.Scenes());
        // A main menu to go home to: the persistent objects only.
        e.Scenes().RegisterScene(SceneNames::MAIN_SCENE, [] { scenes::BuildPersistentObjects(); });
    }
    // The body runs while the fields are still alive. It first undoes the process-wide settings
    // that point into this fixture, then lets go of the store, and only after that deletes the
    // folder the store's file lies in.
    ~ReportScene() override {
        ProgressStore::SetCurrent(nullptr);
        engine::Trace::SetSink(nullptr);
        engine::Trace::SetClock(nullptr);
        engine::Trace::SetQuiet(false);
        // Preferences are shared by the whole process; clearing them keeps one test's settings out
        // of the next.
        engine::PreferenceStore::Current().DeleteAll();
        engine::Device::Reset();
        engine::Resources::SetContentRoot(oldRoot);
        store.reset();
        std::filesystem::remove_all(dir);
    }

    // Tests call this before Open, so that the rows are in the record when the scene loads.
    void Record(const std::vector<StrokeAttempt>& attempts) {
        for (const StrokeAttempt& a : attempts) store->Record(a);
        store->Drain();
    }
    // Returns null when the screen object or its component is missing, so callers assert on it
    // before use. The pointer belongs to the loaded scene and must not be used after another scene
    // is loaded.
    scenes::ProgressReportScreen* Open() {
        e.Scenes().LoadNow(SceneNames::PROGRESS_REPORT);
        // Gives the scene 36 frames after loading before a test looks at it or taps.
        Run(0.6);
        engine::GameObject* o = e.Find(N::SCREEN);
        return o ? o->GetComponent<scenes::ProgressReportScreen>() : nullptr;
    }
    void Run(double seconds) {
        // Whole frames are stepped, so the end may be passed by up to one frame. The 1e-6 keeps
        // rounding in the summed time from adding another.
        const double until = e.Time() + seconds;
        while (e.Time() < until - 1e-6) e.Step(DT);
    }
    // Press and release get a frame each, so the engine sees both. The point is worked out from
    // where the target stands now. A failed ASSERT leaves only this helper, and the test itself
    // goes on.
    void Tap(const std::string& name) {
        engine::GameObject* target = e.Find(name);
        ASSERT_NE(target, nullptr) << "no active " << name;
        const engine::Vector2 at = backends::ScreenPointOf(*target);
        e.input().ReportPointerDown(at);
        e.Step(DT);
        e.input().ReportPointerUp(at);
        e.Step(DT);
    }
    // Presses the gate's hold button for `seconds`, then lets go.
    void Hold(double seconds) {
        engine::GameObject* button = e.Find(scenes::HoldGateTemplate::HOLD_BUTTON);
        ASSERT_NE(button, nullptr) << "the gate is not open";
        const engine::Vector2 at = backends::ScreenPointOf(*button);
        e.input().ReportPointerDown(at);
        Run(seconds);
        e.input().ReportPointerUp(at);
        e.Step(DT);
    }
    // A missing row or line comes back as a marker naming it, so the failed comparison tells what
    // was absent instead of crashing on a null.
    std::string TextOf(const std::string& row, const std::string& line) {
        engine::GameObject* r = e.Find(row);
        engine::GameObject* l = r ? r->FindDeep(line) : nullptr;
        engine::Text* t = l ? l->GetComponent<engine::Text>() : nullptr;
        return t ? t->text : "<no " + row + "/" + line + ">";
    }
    // No gate object counts as closed.
    bool GateOpen() {
        ButtonAnimatorHandler* gate = ButtonAnimatorHandler::Instance();
        return gate && gate->IsGateOpen();
    }
    // Reads the text whether or not the gate is open, which lets the tests check that its wording
    // was put back after it closed.
    std::string GateMessage() {
        ButtonAnimatorHandler* gate = ButtonAnimatorHandler::Instance();
        engine::GameObject* m = gate ? gate->gameObject()->FindDeep("Message") : nullptr;
        return m ? m->GetComponent<engine::Text>()->text : "";
    }
    // Writes the frame to $name when ABC_REPORT_SHOTS names a folder (how docs/ gets its pictures).
    void MaybeScreenshot(const std::string& name) {
        const char* folder = std::getenv("ABC_REPORT_SHOTS");
        if (!folder) return;
        std::string why;
        EXPECT_TRUE(backends::sdl::RenderScreenshot(e, std::string(folder) + "/" + name, 1280, 800, why)) << why;
    }

    std::filesystem::path dir;
    std::string oldRoot;
    std::vector<nlohmann::json> trace;
    std::shared_ptr<ProgressStore> store;
    // Declared last, so it is destroyed first. The lambdas set in the constructor reach it through
    // `this` only when they are called.
    engine::Engine e;
};

TEST_F(ReportScene, ARowForEachShapeWithItsCountsStarsAndTrouble) {
    Record(RunOfABC());
    scenes::ProgressReportScreen* screen = Open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->RowCount(), 3);
    EXPECT_FALSE(e.Find(N::EMPTY_LINE));

    // Newest first, top down.
    const float yC = e.Find("Row C")->transform().Position().y;
    const float yB = e.Find("Row B")->transform().Position().y;
    const float yA = e.Find("Row A")->transform().Position().y;
    // y grows upwards, so the higher row has the larger value. The last attempts were at 09:02:30
    // for C, 09:01:00 for B and 09:00:07 for A.
    EXPECT_GT(yC, yB);
    EXPECT_GT(yB, yA);

    // "Strokes drawn" counts attempts, the failed one included, so the three-stroke A shows 4.
    EXPECT_EQ(TextOf("Row A", "Counts"), "Traced 1 time \u00b7 4 strokes drawn");
    EXPECT_EQ(TextOf("Row A", "Last"), "Last: 2 Mar 2026, 09:00");
    // The scene joins the report's findings with "; " and gives the first a capital letter.
    EXPECT_EQ(TextOf("Row A", "Trouble"), "Starts the A at the bottom; slides off the track on the A");
    EXPECT_EQ(TextOf("Row A", "Stars"), "2 stars");  // 2 clean of 4
    EXPECT_EQ(TextOf("Row B", "Counts"), "Traced 1 time \u00b7 7 strokes drawn");
    // A shape without findings shows a fixed line rather than an empty one.
    EXPECT_EQ(TextOf("Row B", "Trouble"), N::CLEAN);
    EXPECT_EQ(TextOf("Row B", "Stars"), "3 stars");
    EXPECT_EQ(TextOf("Row C", "Last"), "Last: 2 Mar 2026, 09:02");
    MaybeScreenshot("progress-report.png");
}

TEST_F(ReportScene, AnEmptyRecordSaysNothingHasBeenTracedYet) {
    scenes::ProgressReportScreen* screen = Open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->RowCount(), 0);
    engine::GameObject* line = e.Find(N::EMPTY_LINE);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->GetComponent<engine::Text>()->text, N::NOTHING_YET);
    EXPECT_FALSE(e.Find(N::CLEAR_BUTTON)) << "nothing to clear";
}

TEST_F(ReportScene, TappingARowReplaysItsLastTryBesideTheModel) {
    Record(RunOfABC());
    scenes::ProgressReportScreen* screen = Open();
    ASSERT_NE(screen, nullptr);
    ReplayView* child = screen->childView.Get();
    ReplayView* model = screen->modelView.Get();
    ASSERT_TRUE(child && model);
    EXPECT_FALSE(child->IsPlaying());

    // Stroke 0 was tried twice in the A's last go. The later try, 0.9 s long, is replayed and the
    // 0.8 s one is left out, which makes 3.0 s with the two pauses.
    Tap("Row A");
    ASSERT_TRUE(child->IsPlaying());
    ASSERT_TRUE(model->IsPlaying());
    // The last go's three strokes at the child's own speed, 0.4 s apart; the model at its steady pace.
    EXPECT_NEAR(child->Length(), 0.9f + 0.4f + 0.7f + 0.4f + 0.6f, 1e-4);
    // The A's model has two slanted lines of about 1.06 each and a bar from x 0.2225 to 0.6775,
    // some 2.57 box units in all. That length divided by the speed, plus the two gaps between
    // three strokes, is the model's time.
    const float line = std::hypot(0.35f, 1.0f), bar = 0.455f;
    EXPECT_NEAR(model->Length(), (2 * line + bar) / ReplayView::MODEL_SPEED + 2 * ReplayView::STROKE_GAP, 1e-3);
    // About a second in, the child's first stroke is complete and its pen is in the pause. The
    // dots already laid must still be there.
    Run(1.0);
    EXPECT_GT(child->TrailDots(), 10);
    EXPECT_GT(model->TrailDots(), 10);
    Run(1.4);
    MaybeScreenshot("progress-replay.png");
}

TEST_F(ReportScene, ClearingAsksTwiceThenLeavesNoRows) {
    Record(RunOfABC());
    scenes::ProgressReportScreen* screen = Open();
    ASSERT_NE(screen, nullptr);

    Tap(N::CLEAR_BUTTON);
    ASSERT_TRUE(GateOpen());
    // The extra 0.3 s carries the hold past its limit whatever the frame rounding.
    Hold(ButtonAnimatorHandler::HOLD_SECONDS + 0.3);
    // The second gate opens only after CONFIRM_DELAY. Until it is held as well, the store and the
    // rows must be untouched.
    Run(scenes::ProgressReportScreen::CONFIRM_DELAY + 0.3);
    // One hold is not enough: the gate asks again, in words of its own.
    ASSERT_TRUE(GateOpen());
    EXPECT_EQ(GateMessage(), N::CONFIRM_CLEAR);
    EXPECT_GT(store->CountRows(), 0);
    EXPECT_EQ(screen->RowCount(), 3);

    Hold(ButtonAnimatorHandler::HOLD_SECONDS + 0.3);
    Run(0.5);
    EXPECT_FALSE(GateOpen());
    EXPECT_EQ(store->CountRows(), 0);
    EXPECT_EQ(screen->RowCount(), 0);
    EXPECT_TRUE(e.Find(N::EMPTY_LINE));
    // The same gate serves other uses, so the confirming words must not stay on it after the
    // clearing.
    EXPECT_EQ(GateMessage(), scenes::HoldGateTemplate::MESSAGE) << "the gate's own words come back";
}

TEST_F(ReportScene, LettingGoOrClosingEitherGateKeepsTheRecord) {
    Record(RunOfABC());
    // Taken before anything is tapped and compared once at the end, so a loss in any of the three
    // rounds below shows.
    const int rows = store->CountRows();
    scenes::ProgressReportScreen* screen = Open();
    ASSERT_NE(screen, nullptr);

    // Let go early, then closed.
    Tap(N::CLEAR_BUTTON);
    // One second is too short to pass the gate, so it is still open and its close button can be
    // tapped.
    Hold(1.0);
    Tap(scenes::HoldGateTemplate::CLOSE_BUTTON);
    Run(1.0);
    EXPECT_FALSE(GateOpen());

    // Held once, then the confirming gate closed.
    Tap(N::CLEAR_BUTTON);
    Hold(ButtonAnimatorHandler::HOLD_SECONDS + 0.3);
    Run(scenes::ProgressReportScreen::CONFIRM_DELAY + 0.3);
    ASSERT_TRUE(GateOpen());
    // Closing the confirming gate counts as a no, even though the first hold was completed.
    Tap(scenes::HoldGateTemplate::CLOSE_BUTTON);
    Run(1.0);
    EXPECT_FALSE(GateOpen());
    EXPECT_EQ(GateMessage(), scenes::HoldGateTemplate::MESSAGE);

    // Held once, then the app sent away while the second gate waits: the gate closes without an answer.
    Tap(N::CLEAR_BUTTON);
    Hold(ButtonAnimatorHandler::HOLD_SECONDS + 0.3);
    Run(scenes::ProgressReportScreen::CONFIRM_DELAY + 0.3);
    ASSERT_TRUE(GateOpen());
    // Paused and resumed with no frame between, so the gate has to close on the pause itself and
    // not on a later update.
    e.SetPaused(true);
    e.SetPaused(false);
    Run(1.0);
    EXPECT_FALSE(GateOpen());
    // Opening the gate afresh shows that the abandoned confirmation left nothing behind: neither
    // its words nor a half-given consent.
    Tap(N::CLEAR_BUTTON);
    EXPECT_EQ(GateMessage(), scenes::HoldGateTemplate::MESSAGE) << "the first hold asks in the gate's own words";

    EXPECT_EQ(store->CountRows(), rows);
    EXPECT_EQ(screen->RowCount(), 3);
}

TEST_F(ReportScene, TheBackKeyGoesHome) {
    Record(RunOfABC());
    ASSERT_NE(Open(), nullptr);
    e.input().ReportBackKey();
    Run(2.0);
    EXPECT_EQ(e.Scenes().ActiveSceneName(), SceneNames::MAIN_SCENE);
}

TEST_F(ReportScene, ManyShapesScrollUnderTheFingerAndTheChosenRowStandsOut) {
    std::vector<StrokeAttempt> many;
    // Twelve shapes with one attempt at stroke 0 each. A row needs only an attempt, not a finished
    // shape.
    for (char c = 'A'; c <= 'L'; ++c)
        many.push_back(Straight(std::string(1, c), 0, 0.1f, 1, 0.1f, 0, 0.5f, "2026-03-02T09:00:00"));
    Record(many);
    scenes::ProgressReportScreen* screen = Open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->RowCount(), 12);

    engine::GameObject* oldest = e.Find("Row A");
    ASSERT_NE(oldest, nullptr);
    // Only x is taken from this row, to keep the swipe inside the list; the starting height is the
    // fixed 150 below.
    const engine::Vector2 top = backends::ScreenPointOf(*e.Find("Row L"));
    const float before = oldest->transform().Position().y;
    // A swipe up the list (engine input: y up), from near its foot.
    const engine::Vector2 from{top.x, 150};
    e.input().ReportPointerDown(from);
    e.Step(DT);
    // Twenty moves of 20 pixels, one a frame, add up to the 400 at which the finger is lifted. The
    // check after it asks for more than 200 of them.
    for (int i = 1; i <= 20; ++i) {
        e.input().ReportPointerMove({from.x, from.y + 20.0f * i});
        e.Step(DT);
    }
    e.input().ReportPointerUp({from.x, from.y + 400});
    Run(1.0);
    EXPECT_GT(oldest->transform().Position().y, before + 200) << "the rows moved up with the finger";
    EXPECT_FALSE(screen->childView.Get()->IsPlaying()) << "a swipe is not a tap";

    // A row now in the middle of the list.
    std::string middle;
    // Stops at the first row between 200 and 500 pixels. After the swipe some rows may lie outside
    // the visible list, where a tap would not reach them.
    for (char c = 'A'; c <= 'L' && middle.empty(); ++c) {
        const std::string name = std::string("Row ") + c;
        const float y = backends::ScreenPointOf(*e.Find(name)).y;
        if (y > 200 && y < 500) middle = name;
    }
    ASSERT_FALSE(middle.empty());
    Tap(middle);
    const engine::Color chosen = e.Find(middle)->GetComponent<engine::Image>()->color;
    // The row to compare with must not be the chosen one, so Row B is used when the choice fell on
    // Row A.
    const engine::Color other = e.Find(middle == "Row A" ? "Row B" : "Row A")->GetComponent<engine::Image>()->color;
    EXPECT_NE(chosen, other);
    EXPECT_TRUE(screen->childView.Get()->IsPlaying());
}

TEST_F(ReportScene, APathWithPointsThatAreNoNumbersOrFarOffStillReplaysTheRest) {
    StrokeAttempt odd = Straight("A", 0, 0.45f, 1, 0.1f, 0, 0.9f, "2026-03-02T09:00:00");
    // Puts a point whose x is not a number among the eleven good ones. The path then has 12
    // points, and the replay is expected to keep the other 11.
    odd.path.insert(odd.path.begin() + 3, PathPoint{0.3f, std::nanf(""), 0.5f});
    StrokeAttempt far = Straight("A", 1, 0.45f, 1, 0.8f, 0, 0.7f, "2026-03-02T09:00:01");
    // 40 boxes to the right and 30 below. If the view were fitted to this point, the letter would
    // shrink to about a fortieth of the width.
    far.path.push_back({0.8f, 40, -30});
    Record({odd, far});
    scenes::ProgressReportScreen* screen = Open();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->Show(UPPER, "A"));
    ReplayView* child = screen->childView.Get();
    ASSERT_TRUE(child->IsPlaying());
    // The letter's box still fills the view: its apex is near the top, not squeezed to the middle.
    const engine::Vector2 apex = child->ToLocal(0.45f, 1);
    EXPECT_GT(apex.y, 80);
    Run(3.0);
    EXPECT_GT(child->TrailDots(), 10);
    const std::vector<progress::ReplayStroke> replay = ReplayView::Recorded({odd});
    ASSERT_EQ(replay.size(), 1u);
    EXPECT_EQ(replay[0].points.size(), odd.path.size() - 1);
}

// The replay's own timing, in a bare canvas.
class ReportSceneReplay : public ::testing::Test {
protected:
    ReportSceneReplay() {
        engine::Device::SetScreenSize(1280, 800);
        engine::GameObject* canvas = e.CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::GameObject* o = engine::GameObject::Create("View", canvas);
        // 440 less the padding of 20 on both sides leaves 400 pixels for the replay's box.
        o->AddRect().sizeDelta = {440, 440};
        view = o->AddComponent<ReplayView>();
        view->padding = 20;
    }
    ~ReportSceneReplay() override { engine::Device::Reset(); }

    // With no pen showing it returns a point far outside the view, so a position check fails
    // instead of matching an old place by chance.
    engine::Vector2 PenLocal() {
        engine::GameObject* pen = view->gameObject()->FindChild(ReplayView::PEN);
        return pen && pen->ActiveSelf() ? pen->rect()->anchoredPosition : engine::Vector2{-9999, -9999};
    }

    engine::Engine e;
    ReplayView* view = nullptr;
};

TEST_F(ReportSceneReplay, ThePenPassesThroughTheRecordedPointsAtTheirRecordedTimes) {
    // Two strokes: an uneven one (fast, then slow) and a second after the pause between strokes.
    ReplayStroke first{{{0, 0, 0}, {0.25f, 1, 0}, {1.0f, 1, 1}}, false};
    ReplayStroke second{{{0, 0, 1}, {0.5f, 0.5f, 0.5f}}, false};
    view->Play({first, second}, {0, 0, 1, 1});
    ASSERT_NEAR(view->Length(), 1.0f + ReplayView::STROKE_GAP + 0.5f, 1e-5);
    // 400 px for the unit box: (0,0) sits at (-200,-200).
    EXPECT_NEAR(view->ToLocal(0, 0).x, -200, 1e-3);
    EXPECT_NEAR(view->ToLocal(1, 1).y, 200, 1e-3);

    struct Mark {
        int frame;
        float x, y;
    };
    const float secondStart = 1.0f + ReplayView::STROKE_GAP;
    // Frame 30 is 0.5 s, and (0.5 - 0.25) / (1.0 - 0.25) = 1/3 of the way up the slow stretch.
    // lround picks the nearest frame, since a plain cast would cut a product just under a whole
    // number down to the frame before.
    const std::vector<Mark> marks = {
        {15, 1, 0},                                                  // 0.25 s: the first stroke's second point
        {30, 1, 1.0f / 3},                                           // 0.5 s: a third of the slow stretch
        {60, 1, 1},                                                  // 1.0 s: its end
        {static_cast<int>(std::lround(secondStart * 60)), 0, 1},     // the second stroke begins
        {static_cast<int>(std::lround((secondStart + 0.5f) * 60)), 0.5f, 0.5f},
    };
    // Carries on from mark to mark without restarting the replay, so the marks must be listed in
    // rising frame order.
    int frame = 0;
    for (const Mark& m : marks) {
        while (frame < m.frame) {
            e.Step(1.0f / 60);
            ++frame;
        }
        const std::optional<PathPoint> pen = view->Pen();
        ASSERT_TRUE(pen) << "frame " << m.frame;
        EXPECT_NEAR(pen->x, m.x, 1e-3) << "frame " << m.frame;
        EXPECT_NEAR(pen->y, m.y, 1e-3) << "frame " << m.frame;
        // The pen is checked twice: in box units from Pen(), and as the pixel position of the
        // object that is drawn.
        const engine::Vector2 expected = view->ToLocal(m.x, m.y);
        EXPECT_NEAR(PenLocal().x, expected.x, 0.05f) << "frame " << m.frame;
        EXPECT_NEAR(PenLocal().y, expected.y, 0.05f) << "frame " << m.frame;
    }
}

TEST_F(ReportSceneReplay, TheTrailGrowsBetweenStrokesPausesAndStartsOverAfterTheHold) {
    view->Play({ReplayStroke{{{0, 0, 0}, {0.5f, 1, 0}}, false}, ReplayStroke{{{0, 0, 1}, {0.5f, 1, 1}}, false}},
               {0, 0, 1, 1});
    // Half of the first 0.5 s stroke. The next run completes it, so `quarter` and `first` compare
    // the trail midway and at the end.
    e.RunFor(0.25f);
    const int quarter = view->TrailDots();
    e.RunFor(0.25f);
    const int first = view->TrailDots();
    EXPECT_GT(quarter, 3);
    EXPECT_GT(first, quarter + 3);
    // In the pause the pen is lifted and nothing is drawn.
    e.RunFor(ReplayView::STROKE_GAP / 2);
    EXPECT_FALSE(view->Pen());
    EXPECT_EQ(view->TrailDots(), first);
    // The rest of the pause and the whole second stroke. It is as long as the first, so the dots
    // should about double; one fewer is allowed.
    e.RunFor(ReplayView::STROKE_GAP / 2 + 0.5f);
    const int both = view->TrailDots();
    EXPECT_GE(both, 2 * first - 1);
    // The picture stays for the hold, then the replay begins again from nothing.
    e.RunFor(ReplayView::END_HOLD - 0.1f);
    EXPECT_EQ(view->TrailDots(), both);
    // The hold had 0.1 s left, so this ends about 0.1 s into the new round. That is a fifth of the
    // first stroke, well under half its dots, with the pen down again.
    e.RunFor(0.2f);
    EXPECT_LT(view->TrailDots(), first / 2);
    EXPECT_TRUE(view->Pen());
}

}  // namespace
