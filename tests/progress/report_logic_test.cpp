// The report over hand-made attempts: counts per shape, goes, the star rule and the findings in plain words.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/resources.h"
#include "progress/progress_report.h"
#include "progress/replay_view.h"
#include "progress/shape_outline.h"
#include "tracing/shape_builder.h"

namespace {

using progress::AttemptOutcome;
using progress::ProgressReport;
using progress::ShapeProgress;
using progress::StartPlace;
using progress::StrokeAttempt;

// The catalogue name is half of a shape's key: Find and LastGo take it beside the shape, and
// attempts carry it in `catalogue`.
constexpr const char* UPPER = "UShapesManager";
constexpr const char* NUMBERS = "NShapesManager";
constexpr const char* WORDS = "WShapesManager";

// The phrases tested here depend on a shape's real strokes, so the content root has to point at
// the source tree's content before a test calls Build.
class ProgressReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The content root is static and outlives the fixture. The old value is kept so that
        // TearDown can put it back for whatever test runs next in the same process.
        previousRoot_ = engine::Resources::ContentRoot();
        engine::Resources::SetContentRoot(std::string(ABC_SOURCE_DIR) + "/content");
    }
    void TearDown() override { engine::Resources::SetContentRoot(previousRoot_); }

    // A clean attempt at one stroke, begun at `when`.
    static StrokeAttempt Clean(const std::string& catalogue, const std::string& shape, int stroke,
                               const std::string& when, int member = 0) {
        // Start place, wrongWay, slidOff and path keep their defaults, so a test sets only the
        // field that makes the trouble it is about. `stroke` counts from 0. `when` is kept as
        // text, and tests that do not look at times pass a plain "t".
        StrokeAttempt a;
        a.catalogue = catalogue;
        a.shape = shape;
        a.stroke = stroke;
        a.member = member;
        a.outcome = AttemptOutcome::Completed;
        a.seconds = 1;
        a.when = when;
        return a;
    }
    // One whole clean go through a shape of `strokes` strokes.
    static void CleanGo(std::vector<StrokeAttempt>& out, const std::string& catalogue, const std::string& shape,
                        int strokes, const std::string& when) {
        // The strokes go in as 0 to strokes - 1, in order, because a go is read from the sequence
        // of attempts. They share one `when`, which is therefore also the time expected as the
        // shape's lastTraced.
        for (int s = 0; s < strokes; ++s) out.push_back(Clean(catalogue, shape, s, when));
    }

    std::string previousRoot_;
};

TEST_F(ProgressReportTest, ARunOfABCCountsEachShapeNewestFirst) {
    std::vector<StrokeAttempt> run;
    // A: a drained first try at stroke 1, then the whole letter; B (4 numbered strokes, 7 tracks) once;
    // C once, then again the next day.
    StrokeAttempt slip = Clean(UPPER, "A", 0, "2026-03-02T09:00:00");
    // A drained attempt adds to `attempts` but does not finish stroke 0, so the A is still in its
    // first go when the three clean strokes follow.
    slip.outcome = AttemptOutcome::Drained;
    run.push_back(slip);
    CleanGo(run, UPPER, "A", 3, "2026-03-02T09:00:05");
    CleanGo(run, UPPER, "B", 7, "2026-03-02T09:01:00");
    CleanGo(run, UPPER, "C", 1, "2026-03-02T09:02:00");
    CleanGo(run, UPPER, "C", 1, "2026-03-03T17:30:00");

    // The run is recorded oldest first and the rows come out the other way round, by each shape's
    // last attempt: C on 3 March, B at 09:01:00, A at 09:00:05.
    const ProgressReport report = ProgressReport::Build(run);
    ASSERT_EQ(report.shapes.size(), 3u);
    EXPECT_EQ(report.shapes[0].shape, "C");
    EXPECT_EQ(report.shapes[1].shape, "B");
    EXPECT_EQ(report.shapes[2].shape, "A");

    struct Expect {
        const char* shape;
        int timesTraced, attempts;
        const char* last;
    };
    // A has 4 attempts from 1 drained and 3 clean ones, yet was traced once. C has a single
    // stroke, so its two attempts are two whole goes, and its last time is that of the second day.
    for (const Expect& e : {Expect{"A", 1, 4, "2026-03-02T09:00:05"}, Expect{"B", 1, 7, "2026-03-02T09:01:00"},
                            Expect{"C", 2, 2, "2026-03-03T17:30:00"}}) {
        const ShapeProgress* row = report.Find(UPPER, e.shape);
        ASSERT_NE(row, nullptr) << e.shape;
        EXPECT_EQ(row->timesTraced, e.timesTraced) << e.shape;
        EXPECT_EQ(row->attempts, e.attempts) << e.shape;
        EXPECT_EQ(row->lastTraced, e.last) << e.shape;
    }
}

TEST_F(ProgressReportTest, AGoLeftUnfinishedIsNotATimeTraced) {
    std::vector<StrokeAttempt> run;
    CleanGo(run, UPPER, "A", 2, "2026-03-02T09:00:00");  // stroke 3 never done: the child left
    CleanGo(run, UPPER, "B", 7, "2026-03-02T09:01:00");
    // The two strokes from before the B are not carried over: had they counted, this go would
    // still give one completed A, but the attempts show that all 2 + 3 = 5 were kept.
    CleanGo(run, UPPER, "A", 3, "2026-03-02T09:02:00");  // back to A: a fresh go
    const ProgressReport report = ProgressReport::Build(run);
    const ShapeProgress* a = report.Find(UPPER, "A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->timesTraced, 1);
    EXPECT_EQ(a->attempts, 5);

    // The scene starting the letter over (back at stroke 1) also ends a go.
    std::vector<StrokeAttempt> again;
    // No other shape comes between these two goes, so the stroke index falling from 1 back to 0 is
    // all that separates them.
    CleanGo(again, UPPER, "A", 2, "2026-03-02T09:00:00");
    CleanGo(again, UPPER, "A", 3, "2026-03-02T09:00:30");
    // Find returns a pointer into the report. The temporary report lives until the end of this
    // full expression, so the pointer may be read here but must not be stored.
    EXPECT_EQ(ProgressReport::Build(again).Find(UPPER, "A")->timesTraced, 1);
}

TEST_F(ProgressReportTest, TroubleInPlainWords) {
    // Takes the attempt by value and hands back the changed copy, so each case differs from a
    // clean attempt only in the fields its lambda sets.
    auto with = [](StrokeAttempt a, auto change) {
        change(a);
        return a;
    };
    struct Case {
        const char* name;
        StrokeAttempt attempt;
        const char* phrase;
    };
    // Stroke numbers in the phrases are the ones a child sees, not the track index. Index 2 of the
    // A is stroke 3, but index 2 of the B is stroke 2, as its 7 tracks make up only 4 numbered
    // strokes. For index 0 the phrases here name the shape alone.
    const std::vector<Case> cases = {
        {"begun at the other end of the 2's curve",
         with(Clean(NUMBERS, "2", 0, "t"), [](StrokeAttempt& a) { a.start = StartPlace::AtEnd; }),
         "starts the 2 at the bottom"},
        {"the O the wrong way round",
         with(Clean(UPPER, "O", 0, "t"),
              [](StrokeAttempt& a) {
                  // Drained goes with wrongWay here, and only the direction is expected: letting
                  // go early becomes a finding of its own when nothing else explains it, as in the
                  // C's case below.
                  a.wrongWay = true;
                  a.outcome = AttemptOutcome::Drained;
              }),
         "draws the O clockwise"},
        {"the B's first bump, which goes clockwise, the wrong way",
         with(Clean(UPPER, "B", 2, "t"), [](StrokeAttempt& a) { a.wrongWay = true; }),
         "draws stroke 2 of the B anticlockwise"},
        {"the A's first line drawn upwards",
         with(Clean(UPPER, "A", 0, "t"), [](StrokeAttempt& a) { a.wrongWay = true; }),
         "draws the A from the bottom up"},
        {"the A's bar begun at its right end",
         with(Clean(UPPER, "A", 2, "t"), [](StrokeAttempt& a) { a.start = StartPlace::AtEnd; }),
         "starts stroke 3 of the A on the right"},
        {"slid off the B",
         with(Clean(UPPER, "B", 0, "t"), [](StrokeAttempt& a) { a.slidOff = 2; }),
         "slides off the track on the B"},
        {"a letter of a word",
         with(Clean(WORDS, "cat", 0, "t", 1), [](StrokeAttempt& a) { a.slidOff = 1; }),
         "slides off the track on the a in cat"},
        {"let go early for no other reason",
         with(Clean(UPPER, "C", 0, "t"), [](StrokeAttempt& a) { a.outcome = AttemptOutcome::Drained; }),
         "lets go before the end of the C"},
        {"begun at the other end, and so the wrong way: only where it began is said",
         with(Clean(UPPER, "A", 0, "t"),
              [](StrokeAttempt& a) {
                  a.start = StartPlace::AtEnd;
                  a.wrongWay = true;
              }),
         "starts the A at the bottom"},
        {"begun partway along",
         with(Clean(UPPER, "A", 1, "t"), [](StrokeAttempt& a) { a.start = StartPlace::OnTrack; }),
         "starts stroke 2 of the A partway along"},
    };
    for (const Case& c : cases) {
        // Each case gets a report of its own, so findings from one case cannot mix with or outrank
        // those of another.
        const ProgressReport report = ProgressReport::Build({c.attempt});
        ASSERT_EQ(report.shapes.size(), 1u) << c.name;
        const auto& trouble = report.shapes[0].trouble;
        // Comparing the whole list makes a second, unwanted phrase fail as surely as a missing
        // one.
        EXPECT_EQ(trouble, std::vector<std::string>{c.phrase}) << c.name;
    }
}

TEST_F(ProgressReportTest, WithoutTheShapesStrokesTheFingersPathTellsTheWay) {
    // A ring drawn clockwise in box units (y up) on a shape the report has no strokes for.
    StrokeAttempt ring = Clean(UPPER, "Q?", 0, "t");
    ring.wrongWay = true;
    // 25 points, 0.05 s apart, from angle 0 down to a full turn below it. With y up a falling
    // angle runs clockwise: i = 0 is the right side (0.9, 0.5) and i = 6 the bottom (0.5, 0.1).
    for (int i = 0; i <= 24; ++i) {
        const float a = -static_cast<float>(i) / 24 * 6.2831853f;
        ring.path.push_back({i * 0.05f, 0.5f + 0.4f * std::cos(a), 0.5f + 0.4f * std::sin(a)});
    }
    StrokeAttempt line = Clean(UPPER, "Q?", 1, "t");
    line.wrongWay = true;
    // A straight path turns neither way, so no clockwise or anticlockwise can be read from it and
    // the finding says just "the wrong way".
    line.path = {{0, 0, 0}, {0.5f, 0.5f, 0.5f}, {1, 1, 1}};
    StrokeAttempt backwards = Clean(UPPER, "Q?", 2, "t");
    backwards.start = StartPlace::AtEnd;

    // The null second argument leaves the report without strokes to look up. The row is copied
    // out, since the report it belongs to is gone after this statement. Each finding occurs once,
    // and they are expected in the order of the attempts.
    const ShapeProgress row = ProgressReport::Build({ring, line, backwards}, nullptr).shapes.at(0);
    const std::vector<std::string> expected = {"draws the Q? clockwise", "draws the Q? the wrong way",
                                               "starts the Q? at the wrong end"};
    EXPECT_EQ(row.trouble, expected);
}

TEST_F(ProgressReportTest, TheMostFrequentTroubleComesFirst) {
    std::vector<StrokeAttempt> run;
    StrokeAttempt slide = Clean(UPPER, "A", 0, "t");
    slide.slidOff = 1;
    slide.outcome = AttemptOutcome::Drained;
    StrokeAttempt backwards = Clean(UPPER, "A", 0, "t");
    backwards.start = StartPlace::AtEnd;
    backwards.outcome = AttemptOutcome::Drained;
    // The slide comes first in time but happens once against three wrong starts, so this order
    // shows that frequency decides. The go also stops after stroke 0: findings do not wait for a
    // finished shape.
    run = {slide, backwards, backwards, backwards, Clean(UPPER, "A", 0, "t")};
    const ShapeProgress row = ProgressReport::Build(run).shapes.at(0);
    ASSERT_EQ(row.trouble.size(), 2u);
    EXPECT_EQ(row.trouble[0], "starts the A at the bottom");
    EXPECT_EQ(row.trouble[1], "slides off the track on the A");
}

TEST_F(ProgressReportTest, StarsFollowHowCleanlyTheRecentGoesWent) {
    // Puts `misses` drained tries at stroke 0 before a whole clean go, so the clean share is 3 /
    // (3 + misses): 1, 0.75, 0.5 and about 0.43 for the four calls below.
    auto goWithMisses = [&](int misses) {
        std::vector<StrokeAttempt> run;
        for (int m = 0; m < misses; ++m) {
            StrokeAttempt miss = Clean(UPPER, "A", 0, "t");
            miss.outcome = AttemptOutcome::Drained;
            run.push_back(miss);
        }
        CleanGo(run, UPPER, "A", 3, "t");
        return ProgressReport::Build(run).shapes.at(0).stars;
    };
    EXPECT_EQ(goWithMisses(0), 3);  // 3 of 3 clean
    EXPECT_EQ(goWithMisses(1), 2);  // 3 of 4
    EXPECT_EQ(goWithMisses(3), 2);  // 3 of 6: the two-star bound itself
    EXPECT_EQ(goWithMisses(4), 1);  // 3 of 7

    // Never traced to the end: one star, however clean the strokes were.
    std::vector<StrokeAttempt> part;
    // Both attempts are clean, a share of 1, but stroke 3 is missing and no go was completed,
    // which holds the stars at one.
    CleanGo(part, UPPER, "A", 2, "t");
    EXPECT_EQ(ProgressReport::Build(part).shapes.at(0).stars, 1);

    // Old trouble the child has grown out of no longer counts.
    std::vector<StrokeAttempt> history;
    for (int m = 0; m < 6; ++m) {
        StrokeAttempt miss = Clean(UPPER, "A", 0, "t");
        miss.wrongWay = true;
        miss.outcome = AttemptOutcome::Drained;
        history.push_back(miss);
    }
    // This go completes the A and so takes the six bad tries into itself: with them it is the
    // oldest go of the history.
    CleanGo(history, UPPER, "A", 3, "t");
    // RECENT_GOES further clean goes fill the whole window and push the troubled one out of it.
    // Using the constant keeps the test right if the window's size changes.
    for (int g = 0; g < ProgressReport::RECENT_GOES; ++g) CleanGo(history, UPPER, "A", 3, "t");
    const ShapeProgress grown = ProgressReport::Build(history).shapes.at(0);
    EXPECT_EQ(grown.stars, 3);
    EXPECT_TRUE(grown.trouble.empty());
    // The window limits stars and trouble only; timesTraced still counts the oldest go.
    EXPECT_EQ(grown.timesTraced, 1 + ProgressReport::RECENT_GOES);
}

TEST_F(ProgressReportTest, LastGoIsTheLatestAttemptAtEachStrokeOfTheLatestGo) {
    std::vector<StrokeAttempt> run;
    CleanGo(run, UPPER, "A", 3, "2026-03-02T09:00:00");
    // A second go at the A starts here with a failed stroke 0, is retried, and stops after stroke
    // 1 when the child moves on to the B.
    StrokeAttempt first = Clean(UPPER, "A", 0, "2026-03-02T10:00:00");
    first.outcome = AttemptOutcome::Drained;
    run.push_back(first);
    run.push_back(Clean(UPPER, "A", 0, "2026-03-02T10:00:01"));
    run.push_back(Clean(UPPER, "A", 1, "2026-03-02T10:00:02"));
    CleanGo(run, UPPER, "B", 7, "2026-03-02T10:01:00");

    const std::vector<StrokeAttempt> last = ProgressReport::LastGo(run, UPPER, "A");
    // Two strokes, not three: the unfinished go is returned as it stands, and stroke 2 of the
    // 09:00 go is not used to fill the gap. The time of last[0] shows that the retry replaced the
    // drained try.
    ASSERT_EQ(last.size(), 2u);
    EXPECT_EQ(last[0].stroke, 0);
    EXPECT_EQ(last[0].when, "2026-03-02T10:00:01");
    EXPECT_EQ(last[0].outcome, AttemptOutcome::Completed);
    EXPECT_EQ(last[1].stroke, 1);
    EXPECT_TRUE(ProgressReport::LastGo(run, UPPER, "Z").empty());
    EXPECT_TRUE(ProgressReport::Build({}).shapes.empty());
}

TEST_F(ProgressReportTest, AWordsLettersReplayInTheirPlaceInTheWord) {
    const auto content = ABC::Tracing::ShapeBuilder::Content();
    const auto cat = progress::ShapeOutline::Find(*content, WORDS, "cat");
    ASSERT_TRUE(cat);
    ASSERT_EQ(cat->members.size(), 3u);
    EXPECT_EQ(cat->members[1].title, "a");
    // Where the "a" starts across the word's box. The other letters are checked against it, and it
    // is the shift expected of the replayed points below.
    const float aAt = cat->members[1].offsetX;
    EXPECT_GT(aAt, 0.3f);
    EXPECT_GT(cat->members[2].offsetX, aAt);

    // The recorder keeps a letter's path in the letter's own box.
    StrokeAttempt a = Clean(WORDS, "cat", 0, "t", 1);
    // Points are time, x, y. Only x is expected to move: 0.1 becomes 0.1 + aAt, while y stays 0.5.
    a.path = {{0, 0.1f, 0.5f}, {0.2f, 0.3f, 0.5f}};
    const auto replay = progress::ReplayView::Recorded({a}, &*cat);
    ASSERT_EQ(replay.size(), 1u);
    EXPECT_FLOAT_EQ(replay[0].points[0].x, 0.1f + aAt);
    EXPECT_FLOAT_EQ(replay[0].points[1].y, 0.5f);
    EXPECT_FLOAT_EQ(progress::ReplayView::Recorded({a}).at(0).points[0].x, 0.1f) << "no outline, no move";

    // The model lays the letters out the same way, each drawn at the steady pace.
    const auto model = progress::ReplayView::Model(*cat);
    ASSERT_EQ(model.size(), static_cast<size_t>(cat->StrokeCount()));
    // The model's strokes run letter after letter, so the count of the first letter's strokes is
    // the index of the first stroke of the "a".
    const auto& firstOfA = model[cat->members[0].strokes.size()];
    EXPECT_GE(firstOfA.points.front().x, aAt - 1e-4f);
    EXPECT_FALSE(firstOfA.continues) << "a new letter is a new stroke";
    for (const auto& stroke : model)
        for (size_t i = 1; i < stroke.points.size(); ++i) {
            // Steady pace means that the time between neighbouring points is their distance
            // divided by MODEL_SPEED, however unevenly the points are spaced.
            const float d = std::hypot(stroke.points[i].x - stroke.points[i - 1].x,
                                       stroke.points[i].y - stroke.points[i - 1].y);
            EXPECT_NEAR(stroke.points[i].t - stroke.points[i - 1].t, d / progress::ReplayView::MODEL_SPEED, 1e-4);
        }
}

}  // namespace
