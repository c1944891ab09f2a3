// The scene "Game" with a progress store: a scripted finger traces strokes the ways children do, and each attempt
// lands in the record as such (where it began, the wrong way, slips off the track, how long, how it ended, and
// the finger's path in the shape's own units).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/camera.h"
#include "progress/attempt_builder.h"
#include "progress/progress_store.h"
#include "progress/stroke_recorder.h"
#include "scenes/game_fixture.h"
#include "support/app_run.h"
#include "tracing/stroke_track.h"

namespace {

using ABC::Tracing::GameManager;
using ABC::Tracing::Point2;
using ABC::Tracing::StrokeTrack;
using ABC::Tracing::Quillmere::Path;
using progress::AttemptOutcome;
using progress::ProgressStore;
using progress::StartPlace;
using progress::StrokeAttempt;

class StrokeRecorderScene : public gametest::GameSession {
public:
    StrokeRecorderScene() {
        // The calendar follows this engine's clock from the pinned time.
        engine::Device::SetEngineTimeSource([this] { return e.Time(); });
        engine::Device::PinNow("2026-03-02T09:00:00");
        store = std::make_shared<ProgressStore>((root / ProgressStore::FILE_NAME).string());
        ProgressStore::SetCurrent(store);
    }
    ~StrokeRecorderScene() override { ProgressStore::SetCurrent(nullptr); }

    std::vector<StrokeAttempt> Attempts() {
        store->Drain();
        return store->ReadAttempts();
    }

    // The due stroke of the shape in play.
    Path* Due() {
        GameManager* gm = GameManager::instance.Get();
        ABC::Tracing::Shape* shape = gm ? gm->shape.Get() : nullptr;
        const int index = shape ? shape->GetCurrentPathIndex() : -1;
        return index >= 0 ? shape->paths[static_cast<size_t>(index)].Get() : nullptr;
    }

    // World point a fraction t along `path`, moved `aside` box units to the left of its drawing direction.
    static engine::Vector3 OnStroke(const Path& path, float t, float aside = 0) {
        const StrokeTrack* track = path.gameObject()->GetComponent<StrokeTrack>();
        const Point2 p = ABC::Tracing::PointOnStroke(track->stroke, t);
        const Point2 q = ABC::Tracing::PointOnStroke(track->stroke, std::min(1.0f, t + 0.01f));
        const Point2 r = ABC::Tracing::PointOnStroke(track->stroke, std::max(0.0f, t - 0.01f));
        const float dx = q.x - r.x, dy = q.y - r.y, length = std::hypot(dx, dy);
        const engine::Vector3 local{p.x - aside * dy / length, p.y + aside * dx / length, 0};
        return path.gameObject()->Parent()->transform().TransformPoint(local);
    }
    static engine::Vector2 Screen(engine::Vector3 world) {
        const engine::Vector3 s = engine::Camera::Main()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }

    void Press(engine::Vector3 world) {
        e.input().ReportPointerDown(Screen(world));
        e.Step(gametest::DT);
    }
    void MoveTo(engine::Vector3 world) {
        e.input().ReportPointerMove(Screen(world));
        e.Step(gametest::DT);
    }
    void Lift() {
        e.input().ReportPointerUp(e.input().PointerPosition());
        e.Step(gametest::DT);
    }
    // Along `path` from t = from to t = to over `seconds`, a frame a step, `aside` off its centre line.
    void Glide(const Path& path, float from, float to, double seconds, float aside = 0) {
        const int frames = std::max(1, static_cast<int>(std::lround(seconds / gametest::DT)));
        for (int i = 1; i <= frames; ++i) MoveTo(OnStroke(path, from + (to - from) * i / frames, aside));
    }

    std::shared_ptr<ProgressStore> store;
};

// One way a child goes at the first stroke of a shape, and what the record must say of it.
struct Way {
    const char* name;
    const char* catalogue;
    int cell;
    const char* shape;
    std::function<void(StrokeRecorderScene&, const Path&)> act;
    StartPlace start;
    bool wrongWay;
    int slidOff;
    AttemptOutcome outcome;
    double seconds;  // engine seconds from the touch to the end
};

void PrintTo(const Way& way, std::ostream* os) { *os << way.name; }

class StrokeRecorderWay : public StrokeRecorderScene, public ::testing::WithParamInterface<Way> {};

TEST_P(StrokeRecorderWay, IsRecordedAsSuch) {
    const Way& way = GetParam();
    ASSERT_NE(Open(std::string(way.catalogue) + ":" + std::to_string(way.cell)), nullptr);
    Path* first = Due();
    ASSERT_NE(first, nullptr);
    way.act(*this, *first);

    const auto attempts = Attempts();
    ASSERT_EQ(attempts.size(), 1u);
    const StrokeAttempt& a = attempts[0];
    EXPECT_EQ(a.catalogue, way.catalogue);
    EXPECT_EQ(a.shape, way.shape);
    EXPECT_EQ(a.member, 0);
    EXPECT_EQ(a.stroke, 0);
    EXPECT_EQ(a.start, way.start) << progress::ToString(a.start);
    EXPECT_EQ(a.wrongWay, way.wrongWay);
    EXPECT_EQ(a.slidOff, way.slidOff);
    EXPECT_EQ(a.outcome, way.outcome) << progress::ToString(a.outcome);
    EXPECT_NEAR(a.seconds, way.seconds, 1.5 * gametest::DT);
    EXPECT_EQ(a.when.substr(0, 16), "2026-03-02T09:00");

    // The path: from the touch to the end, in time order, thinned, in the shape's own units.
    ASSERT_GE(a.path.size(), 2u);
    EXPECT_EQ(a.path.front().t, 0);
    EXPECT_NEAR(a.path.back().t, a.seconds, 1e-4);
    for (size_t i = 1; i < a.path.size(); ++i) EXPECT_GT(a.path[i].t - a.path[i - 1].t, progress::MIN_POINT_GAP * 0.99);
    const auto& stroke = first->gameObject()->GetComponent<StrokeTrack>()->stroke;
    const Point2 touch{a.path.front().x, a.path.front().y};
    EXPECT_TRUE(progress::IsOnTrack(stroke, touch));
}

// Upper-case A's first stroke runs from the apex (0.45, 1) down to (0.1, 0); O is one round stroke from the top,
// anticlockwise.
INSTANTIATE_TEST_SUITE_P(
    StrokeRecorder, StrokeRecorderWay,
    ::testing::Values(
        Way{"completed", "UShapesManager", 1, "A",
            [](StrokeRecorderScene& s, const Path& p) {
                s.Press(s.OnStroke(p, 0));
                s.Glide(p, 0, 1, 0.5);
                s.Lift();
            },
            StartPlace::AtStart, false, 0, AttemptOutcome::Completed, 0.85 * 0.5},
        Way{"drained", "UShapesManager", 1, "A",
            [](StrokeRecorderScene& s, const Path& p) {
                s.Press(s.OnStroke(p, 0));
                s.Glide(p, 0, 0.5, 0.3);
                s.Lift();
            },
            StartPlace::AtStart, false, 0, AttemptOutcome::Drained, 0.3 + gametest::DT},
        Way{"started_at_its_end", "UShapesManager", 1, "A",
            [](StrokeRecorderScene& s, const Path& p) {
                s.Press(s.OnStroke(p, 1));
                s.Glide(p, 1, 0.97, 0.1);
                s.Lift();
            },
            StartPlace::AtEnd, false, 0, AttemptOutcome::Drained, 0.1 + gametest::DT},
        Way{"from_its_end_back_up", "UShapesManager", 1, "A",
            [](StrokeRecorderScene& s, const Path& p) {
                s.Press(s.OnStroke(p, 1));
                s.Glide(p, 1, 0.2, 0.6);
                s.Lift();
            },
            StartPlace::AtEnd, true, 0, AttemptOutcome::Drained, 0.6 + gametest::DT},
        Way{"round_the_wrong_way", "UShapesManager", 15, "O",
            [](StrokeRecorderScene& s, const Path& p) {
                s.Press(s.OnStroke(p, 0));
                s.Glide(p, 1, 0.4, 0.8);
                s.Lift();
            },
            StartPlace::AtStart, true, 0, AttemptOutcome::Drained, 0.8 + gametest::DT},
        Way{"round_the_right_way", "UShapesManager", 15, "O",
            [](StrokeRecorderScene& s, const Path& p) {
                s.Press(s.OnStroke(p, 0));
                s.Glide(p, 0, 1, 1.0);
                s.Lift();
            },
            StartPlace::AtStart, false, 0, AttemptOutcome::Completed, 0.85 * 1.0},
        Way{"round_a_little_then_back_past_the_start", "UShapesManager", 15, "O",
            [](StrokeRecorderScene& s, const Path& p) {
                s.Press(s.OnStroke(p, 0));
                s.Glide(p, 0, 0.15, 0.3);
                s.Glide(p, 0.15, 0, 0.3);
                s.Glide(p, 1, 0.75, 0.4);
                s.Lift();
            },
            // Backwards farther than forwards, but it had filled: not the wrong way.
            StartPlace::AtStart, false, 0, AttemptOutcome::Drained, 1.0 + gametest::DT},
        Way{"in_the_middle", "UShapesManager", 1, "A",
            [](StrokeRecorderScene& s, const Path& p) {
                s.Press(s.OnStroke(p, 0.5));
                s.Glide(p, 0.5, 0.8, 0.2);
                s.Lift();
            },
            StartPlace::OnTrack, false, 0, AttemptOutcome::Drained, 0.2 + gametest::DT},
        Way{"sliding_off_twice", "UShapesManager", 1, "A",
            [](StrokeRecorderScene& s, const Path& p) {
                s.Press(s.OnStroke(p, 0));
                s.Glide(p, 0, 0.3, 0.2);
                s.Glide(p, 0.3, 0.3, 0.1, 0.3);  // off to the side
                s.Glide(p, 0.35, 0.35, 0.1);     // back on
                s.Glide(p, 0.4, 0.4, 0.1, -0.3);  // off to the other side
                s.Glide(p, 0.45, 0.45, 0.1);
                s.Lift();
            },
            StartPlace::AtStart, false, 2, AttemptOutcome::Drained, 0.6 + gametest::DT}),
    [](const auto& info) { return std::string(info.param.name); });

// Every stroke of a shape traced as the runner's `trace` does: one completed attempt each, in order, with the
// member of a word or a number; strokes taken without lifting (D's) begin at their start marker too.
struct WholeShape {
    const char* name;
    const char* choice;
    const char* shape;
};

void PrintTo(const WholeShape& whole, std::ostream* os) { *os << whole.name; }

class StrokeRecorderWhole : public StrokeRecorderScene, public ::testing::WithParamInterface<WholeShape> {};

TEST_P(StrokeRecorderWhole, GivesOneCompletedAttemptPerStrokeInOrder) {
    ASSERT_NE(Open(GetParam().choice), nullptr);
    std::vector<std::pair<int, int>> strokes;  // member, stroke
    if (const ABC::Tracing::CompoundShape* compound = GameManager::compoundShape.Get()) {
        for (size_t m = 0; m < compound->shapes.size(); ++m)
            for (size_t i = 0; i < compound->shapes[m]->paths.size(); ++i)
                strokes.emplace_back(static_cast<int>(m), static_cast<int>(i));
    } else {
        for (size_t i = 0; i < GameManager::instance->shape->paths.size(); ++i)
            strokes.emplace_back(0, static_cast<int>(i));
    }
    TraceShape(0.4);

    const auto attempts = Attempts();
    ASSERT_EQ(attempts.size(), strokes.size());
    for (size_t i = 0; i < attempts.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(attempts[i].shape, GetParam().shape);
        EXPECT_EQ(attempts[i].member, strokes[i].first);
        EXPECT_EQ(attempts[i].stroke, strokes[i].second);
        EXPECT_EQ(attempts[i].start, StartPlace::AtStart);
        EXPECT_EQ(attempts[i].outcome, AttemptOutcome::Completed);
        EXPECT_FALSE(attempts[i].wrongWay);
        EXPECT_EQ(attempts[i].slidOff, 0);
        EXPECT_GT(attempts[i].seconds, 0);
        // A stroke taken without lifting begins where the one before completed, a little short of its start.
        EXPECT_LE(attempts[i].seconds, 0.5);
    }
}

INSTANTIATE_TEST_SUITE_P(StrokeRecorder, StrokeRecorderWhole,
                         ::testing::Values(WholeShape{"A", "UShapesManager:1", "A"},
                                           WholeShape{"D_without_lifting", "UShapesManager:4", "D"},
                                           WholeShape{"i_and_its_dot", "LShapesManager:9", "i"},
                                           WholeShape{"twelve", "NShapesManager:12", "12"},
                                           WholeShape{"cat", "WShapesManager:3", "cat"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StrokeRecorderScene, AStrokeHeldAsTheSceneIsLeftIsKeptAsDrained) {
    ASSERT_NE(Open("UShapesManager:1"), nullptr);
    Path* first = Due();
    Press(OnStroke(*first, 0));
    Glide(*first, 0, 0.4, 0.25);
    e.Scenes().LoadNow(SceneNames::MAIN_SCENE);
    e.Step(gametest::DT);
    const auto attempts = Attempts();
    ASSERT_EQ(attempts.size(), 1u);
    EXPECT_EQ(attempts[0].outcome, AttemptOutcome::Drained);
    EXPECT_NEAR(attempts[0].seconds, 0.25, 1.5 * gametest::DT);
}

TEST_F(StrokeRecorderScene, GoingToTheBackgroundPutsWhatWasTracedOnTheDisk) {
    ASSERT_NE(Open("UShapesManager:1"), nullptr);
    Path* first = Due();
    Press(OnStroke(*first, 0));
    Glide(*first, 0, 1, 0.3);  // completes
    Lift();
    Press(OnStroke(*Due(), 0));
    Glide(*Due(), 0, 0.3, 0.1);
    e.SetPaused(true);
    // No Drain here: the recorder has waited for the store already.
    EXPECT_EQ(store->CountRows(), 2);
    const auto attempts = store->ReadAttempts();
    ASSERT_EQ(attempts.size(), 2u);
    EXPECT_EQ(attempts[0].outcome, AttemptOutcome::Completed);
    EXPECT_EQ(attempts[1].stroke, 1);
    EXPECT_EQ(attempts[1].outcome, AttemptOutcome::Drained);
    e.SetPaused(false);
    Lift();
    EXPECT_EQ(Attempts().size(), 2u) << "the lift after coming back is no attempt of its own";
}

TEST_F(StrokeRecorderScene, ATouchOffTheDueStrokeIsNoAttempt) {
    ASSERT_NE(Open("UShapesManager:1"), nullptr);
    Path* first = Due();
    GameManager* gm = GameManager::instance.Get();
    Path* second = gm->shape->paths[1].Get();
    Press(OnStroke(*second, 0.6));  // the stroke after the due one
    Glide(*second, 0.6, 0.9, 0.2);
    Lift();
    Press(OnStroke(*first, 0.5, 0.4));  // beside the due stroke
    Lift();
    EXPECT_TRUE(Attempts().empty());
}

TEST_F(StrokeRecorderScene, WithoutAStoreTheTracingGoesOnAndNothingIsWritten) {
    ProgressStore::SetCurrent(nullptr);
    ASSERT_NE(Open("UShapesManager:1"), nullptr);
    TraceShape(0.3);
    EXPECT_EQ(TimeOf("shape", "name", "A-upper") > 0, true);
    EXPECT_FALSE(std::filesystem::exists(root / ProgressStore::FILE_NAME));
}

}  // namespace

namespace {

// The real binary: one run of a shape leaves its strokes in progress.sqlite in the data folder once it quits.
struct AppTracing {
    const char* name;
    const char* scene;
    const char* choice;
    const char* catalogue;
    const char* shape;
    int strokes;
};

void PrintTo(const AppTracing& run, std::ostream* os) { *os << run.name; }

class StrokeRecorderRun : public ::testing::TestWithParam<AppTracing> {};

TEST_P(StrokeRecorderRun, TheTracedStrokesAreInTheDataFolderAfterQuit) {
    const AppTracing& r = GetParam();
    apprun::SceneRun run(r.scene, std::string("diag-") + r.name);
    ASSERT_EQ(run.Run(r.choice, "wait 0.5\ntrace 0.5\nquit\n", {"--now", "2026-03-02T09:00:00"}), 0);
    EXPECT_TRUE(run.Trace("error").empty()) << run.Trace("error").front().dump();
    const std::filesystem::path file = run.dir / "data" / ProgressStore::FILE_NAME;
    ASSERT_TRUE(std::filesystem::exists(file));
    ProgressStore store(file.string());
    const auto attempts = store.ReadAttempts();
    ASSERT_EQ(attempts.size(), static_cast<size_t>(r.strokes));
    for (int i = 0; i < r.strokes; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(attempts[i].catalogue, r.catalogue);
        EXPECT_EQ(attempts[i].shape, r.shape);
        EXPECT_EQ(attempts[i].stroke, i);
        EXPECT_EQ(attempts[i].outcome, AttemptOutcome::Completed);
        EXPECT_EQ(attempts[i].when.substr(0, 15), "2026-03-02T09:0");
        EXPECT_GE(attempts[i].path.size(), 20u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    StrokeRecorder, StrokeRecorderRun,
    ::testing::Values(AppTracing{"game_A", "Game", "UShapesManager:1", "UShapesManager", "A", 3},
                      AppTracing{"game_b", "Game", "LShapesManager:2", "LShapesManager", "b", 2},
                      AppTracing{"game_2", "Game", "NShapesManager:2", "NShapesManager", "2", 3}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// The real binary on a data folder whose record cannot serve: the child traces as ever, a grown-up is told.
struct BadRecord {
    const char* name;
    void (*make)(const std::filesystem::path& file);
    const char* told;        // in the error line
    size_t attemptsKept;     // in a fresh progress.sqlite afterwards
};

void PrintTo(const BadRecord& bad, std::ostream* os) { *os << bad.name; }

class StrokeRecorderRunBad : public ::testing::TestWithParam<BadRecord> {};

TEST_P(StrokeRecorderRunBad, IsReportedAndTheTracingGoesOn) {
    apprun::SceneRun run("Game", std::string("diag-") + GetParam().name);
    const std::filesystem::path file = run.dir / "data" / ProgressStore::FILE_NAME;
    std::filesystem::create_directories(file.parent_path());
    GetParam().make(file);
    ASSERT_EQ(run.Run("UShapesManager:1", "trace 0.4\nquit\n"), 0);
    const auto shapes = run.Trace("shape");
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_EQ(shapes[0]["name"], "A-upper");
    std::vector<std::string> told;
    for (const auto& line : run.Trace("error")) {
        const std::string message = line["message"];
        if (message.find(GetParam().told) != std::string::npos) told.push_back(message);
    }
    EXPECT_EQ(told.size(), 1u);
    if (GetParam().attemptsKept > 0)
        EXPECT_EQ(ProgressStore(file.string()).ReadAttempts().size(), GetParam().attemptsKept);
}

INSTANTIATE_TEST_SUITE_P(
    StrokeRecorder, StrokeRecorderRunBad,
    ::testing::Values(
        BadRecord{"garbage",
                  [](const std::filesystem::path& f) { std::ofstream(f, std::ios::binary) << std::string(100, '?'); },
                  "moved it to", 3},
        BadRecord{"a_folder_in_its_place", [](const std::filesystem::path& f) { std::filesystem::create_directory(f); },
                  "cannot open", 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
