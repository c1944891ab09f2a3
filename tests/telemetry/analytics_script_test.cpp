/*
 * Runs the analytics object inside a whole app and compares the two records a call leaves: a trace
 * line written at once on the calling thread, and database rows, one per sink, stored later by a
 * worker thread. Since the worker lags behind, a test calls Drain, waits for a task or lets the
 * app leave the foreground before it reads rows. Where a test needs the worker slow, blocked or
 * failing, it swaps the sinks with SetSinks before it sends. Failures of a sink surface in the
 * trace only once the engine steps a frame. The EU flag and the pinned clock outlive a single app,
 * so the fixture puts both back after a test.
 */
#include "telemetry/analytics_script.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>

#include "platform/engine/device.h"
#include "shell/local_storage.h"
#include "support/trace_capture.h"
#include "telemetry/analytics_const.h"
#include "telemetry/analytics_fixture.h"

namespace {

namespace fs = std::filesystem;
using Row = AnalyticsDatabase::Row;
using testsupport::AppRun;
using testsupport::FrameAction;
using testsupport::SlowFirebase;

// One frame at 60 per second, about 0.0167 s; sixty steps make the second of frames that the slow
// sink test measures.
constexpr float DT = 1.0f / 60.0f;

// Keeps the order of the rows and drops those of other sinks, so comparing the result with a
// literal list checks names, count and order for that sink at once. Events and user properties
// both pass the filter, as the kind is not looked at.
std::vector<std::string> Names(const std::vector<Row>& rows, const std::string& sink) {
    std::vector<std::string> out;
    for (const Row& r : rows)
        if (r.sink == sink) out.push_back(r.name);
    return out;
}

// Polls the task alone and never steps the engine, so the failing sinks test can look at the trace
// after the worker is done but before the next frame.
void WaitFor(const AnalyticsTask& task) {
    while (!task.IsCompleted()) std::this_thread::yield();
}

// Each test body owns its AppRun as a local, so the app is destroyed before TearDown deletes the
// folder it was given. The capture is a member and therefore outlives the app, so lines traced
// during teardown still have somewhere to go.
class AnalyticsScriptTest : public ::testing::Test {
protected:
    // A pinned clock lets the time of a stored row be compared for equality. ASSERT matters here:
    // a fatal failure in SetUp makes gtest skip the test body.
    void SetUp() override { ASSERT_TRUE(engine::Device::PinNow("2026-12-23T14:05:09")); }
    void TearDown() override {
        // The flag is static. Left set by the EU tests, it would suppress the Firebase events of
        // whichever test runs next in this process.
        AnalyticsScript::SetEuUser(false);
        engine::Device::Reset();
        fs::remove_all(dir);
    }
    fs::path dir = testsupport::MakeTempFolder("analytics");
    testsupport::TraceCapture capture;
};

// Seven calls give seven trace lines but nine rows: each of the two errors goes to both sinks,
// Firebase first, and the other five calls to Firebase alone, 5 + 2 * 2 = 9.
TEST_F(AnalyticsScriptTest, EachCallIsATraceLineAtOnceAndARowOfItsSink) {
    AppRun app(dir);
    IAnalytics* analytics = AnalyticsScript::Instance();
    ASSERT_EQ(analytics, app.analytics);
    // Both prefixes hold the same text. It shows up below in the name of error events, while plain
    // events and user properties keep their names bare.
    EXPECT_EQ(AnalyticsScript::u_prefix, "2.41::");
    EXPECT_EQ(AnalyticsScript::f_prefix, "2.41::");

    // Holds a quote, a closing bracket and an SQL statement. The same constant is expected in the
    // trace and in the row, so a value that was cut, escaped twice or run as SQL would fail the
    // comparison.
    const std::string hostile = "x'); DROP TABLE events;--";
    analytics->SendEvent(qmk::analytics::AnalyticsConst::MAIN_ACTIVITY_NAME, "ALPHABET", "");
    analytics->SendEvent("privacy_clicked", "", "");
    analytics->SendEvent("GoingToMarket Google", "Google", hostile);
    analytics->SendError("GameAssets::GetAsset::not found", "cat, AudioClip");
    // The number must arrive as the short text 2.5 in both records; six fixed decimals, as
    // std::to_string would give, would not match.
    analytics->SendError("count", 2.5);
    AnalyticsScript::SetUserProperty("user_session_count", "3");
    app.analytics->LogEvent("Feedback", "Mail", "Zoë \"loves\" it");

    // The trace has every call before the worker ran any of them.
    const std::vector<nlohmann::json> expected = {
        {{"ev", "analytics"}, {"name", "main_activity_name"}, {"param", "ALPHABET"}, {"value", ""}},
        {{"ev", "analytics"}, {"name", "privacy_clicked"}, {"param", ""}, {"value", ""}},
        {{"ev", "analytics"}, {"name", "GoingToMarket Google"}, {"param", "Google"}, {"value", hostile}},
        {{"ev", "analytics_error"}, {"name", "2.41::Error"}, {"param", "GameAssets::GetAsset::not found"},
         {"value", "cat, AudioClip"}},
        {{"ev", "analytics_error"}, {"name", "2.41::Error"}, {"param", "count"}, {"value", "2.5"}},
        {{"ev", "user_property"}, {"name", "user_session_count"}, {"value", "3"}},
        {{"ev", "analytics"}, {"name", "Feedback"}, {"param", "Mail"}, {"value", "Zoë \"loves\" it"}},
    };
    // Checked before Drain, and with an exact count, so the app's own start may not have traced
    // anything either. The loop below indexes by this size, hence ASSERT.
    ASSERT_EQ(capture.lines.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        nlohmann::json line = capture.lines[i];
        // Only the time is taken out. The rest is compared as a whole object, so an extra key such
        // as the eu_user mark of the EU test would fail here.
        line.erase("t");
        EXPECT_EQ(line, expected[i]) << i;
    }

    // The rows are the worker's; without this wait the read below could find only some of them.
    app.analytics->Drain();
    // Formatted by the same function the storage code offers, and equal to the stored times only
    // because the clock stands still.
    const std::string now = LocalStorage::FormatTime(engine::Device::Now());
    const std::vector<std::vector<std::string>> rows = {
        {"firebase", "event", "main_activity_name", "ALPHABET", ""},
        {"firebase", "event", "privacy_clicked", "", ""},
        {"firebase", "event", "GoingToMarket Google", "Google", hostile},
        {"firebase", "event", "2.41::Error", "GameAssets::GetAsset::not found", "cat, AudioClip"},
        {"vendor", "event", "2.41::Error", "GameAssets::GetAsset::not found", "cat, AudioClip"},
        {"firebase", "event", "2.41::Error", "count", "2.5"},
        {"vendor", "event", "2.41::Error", "count", "2.5"},
        {"firebase", "user_property", "user_session_count", "", "3"},
        {"firebase", "event", "Feedback", "Mail", "Zoë \"loves\" it"},
    };
    const auto stored = app.Rows();
    ASSERT_EQ(stored.size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        // A user property leaves the parameter column empty and puts its text in the value column;
        // an error puts its first argument in the parameter and its second in the value.
        EXPECT_EQ((std::vector<std::string>{stored[i].sink, stored[i].kind, stored[i].name, stored[i].parameter,
                                            stored[i].value}),
                  rows[i])
            << i;
        EXPECT_EQ(stored[i].time, now);
    }
    EXPECT_TRUE(capture.errors.empty());
}

// The flag works per sink, not per call: the event reaches no sink, the error loses its Firebase
// copy but keeps the vendor one, and the user property still goes to Firebase.
TEST_F(AnalyticsScriptTest, AnEuUserSendsNoFirebaseEventButStillTheErrorEventAndUserProperties) {
    AppRun app(dir);
    AnalyticsScript::SetEuUser(true);
    AnalyticsScript::Instance()->SendEvent("sound_clicked", "1", "");
    AnalyticsScript::Instance()->SendError("GameAssets::GetAsset::gone", "dog, Sprite");
    AnalyticsScript::SetUserProperty("user_day_count", "4");
    app.analytics->Drain();

    const auto rows = app.Rows();
    // The one name covers events and properties alike, so it also shows that neither the click nor
    // the error left a Firebase row.
    EXPECT_EQ(Names(rows, "firebase"), std::vector<std::string>{"user_day_count"});
    EXPECT_EQ(Names(rows, "vendor"), std::vector<std::string>{"2.41::Error"});
    ASSERT_EQ(capture.Of("analytics").size(), 1u) << "the app still reports; the trace says it went nowhere";
    EXPECT_EQ(capture.Of("analytics")[0]["eu_user"], true);
    ASSERT_EQ(capture.Of("analytics_error").size(), 1u);
    EXPECT_EQ(capture.Of("user_property").size(), 1u);
}

// Pins down when the flag is read. The second event is sent while the flag is off but still queued
// when it goes on, and it is dropped; a flag read at the time of sending would have let it
// through.
TEST_F(AnalyticsScriptTest, TheEuFlagCountsAsTheWorkerRunsTheEvent) {
    AppRun app(dir);
    // No added delay, and the app's own sink is passed in, so calls still end as rows that can be
    // read back. The test needs only Hold and Release from the wrapper.
    auto slow = std::make_shared<SlowFirebase>(std::chrono::milliseconds(0), app.analytics->FirebaseSink());
    app.analytics->SetSinks(slow, app.analytics->VendorSink());
    // Must come before the blocker is sent, or the worker could run through it and take the second
    // event before the flag is set.
    slow->Hold();
    app.analytics->LogEvent("blocker", "", "");
    while (!slow->Busy()) std::this_thread::yield();
    // Queued behind the blocker, so the worker cannot reach it until Release.
    app.analytics->SendEvent("sent_before_the_flag", "", "");
    AnalyticsScript::SetEuUser(true);
    slow->Release();
    app.analytics->Drain();
    EXPECT_EQ(Names(app.Rows(), "firebase"), std::vector<std::string>{"blocker"});
}

// A count includes the call that asks for it, so a fresh counter answers 1. The first app leaves
// video_count at 2 and the session count at 1; the second continues with 3 and 2, which shows that
// each count was stored as it was made.
TEST_F(AnalyticsScriptTest, StoredCountersGoOnAcrossRestartsOfTheApp) {
    using qmk::analytics::AnalyticsConst;
    {
        AppRun first(dir);
        EXPECT_EQ(AnalyticsScript::GetCountForEvent(AnalyticsConst::VIDEO_COUNT), 1);
        EXPECT_EQ(AnalyticsScript::GetCountForEvent(AnalyticsConst::VIDEO_COUNT), 2);
        EXPECT_EQ(AnalyticsScript::GetCountForEvent(AnalyticsConst::USER_SESSION_COUNT), 1);
        AnalyticsScript::Instance()->SendEvent("before_restart", "", "");
        // Torn down without quit or save, as the headless runner ends and the system kills.
    }
    AppRun second(dir);
    EXPECT_EQ(AnalyticsScript::GetCountForEvent(AnalyticsConst::VIDEO_COUNT), 3);
    EXPECT_EQ(AnalyticsScript::GetCountForEvent(AnalyticsConst::USER_SESSION_COUNT), 2);
    EXPECT_EQ(second.store.GetInt("video_count"), 3) << "kept under the name itself";
    // An empty name has no counter: the answer is 0, where a new named one would start at 1.
    EXPECT_EQ(AnalyticsScript::GetCountForEvent(""), 0);
    // The first app never called Drain, so its teardown alone saw this row into the database.
    EXPECT_EQ(Names(second.Rows(), "firebase"), std::vector<std::string>{"before_restart"});
}

// Waiting for the sink would cost the main thread 100 * 0.1 s = 10 s. The sends only queue, so
// sixty frames pass while most of that work is still ahead.
TEST_F(AnalyticsScriptTest, ASinkTakingATenthOfASecondPerEventDoesNotStretchTheFrameThatSendsAHundred) {
    AppRun app(dir);
    auto slow = std::make_shared<SlowFirebase>(std::chrono::milliseconds(100));
    app.analytics->SetSinks(slow, app.analytics->VendorSink());
    // The action runs in one frame only: sixty steps leave 100 trace lines, not 6000.
    auto* sender = app.persistent->AddComponent<FrameAction>();
    sender->action = [] {
        for (int i = 0; i < 100; ++i) AnalyticsScript::Instance()->SendEvent("tap", std::to_string(i), "");
    };
    engine::Engine& e = *app.engine;
    // Only the difference is compared, so frames the app may have run while being set up do not
    // count.
    const uint64_t start = e.FrameCount();
    e.Step(DT);  // the frame that sends
    for (int i = 0; i < 59; ++i) e.Step(DT);

    // A second of frames ran while the worker had at most a few of the ten seconds of calls behind it.
    EXPECT_EQ(e.FrameCount() - start, 60u);
    EXPECT_EQ(capture.Of("analytics").size(), 100u);
    // Proves the sends did not wait: had they done so, the sink would have had its hundred calls
    // by now.
    EXPECT_LT(slow->calls.load(), 100);
    // One frame of 1/60 s is 0.01667, written to three decimals as 0.017. Each line carries it, so
    // none slipped into a later frame.
    for (const auto& line : capture.Of("analytics")) EXPECT_DOUBLE_EQ(line["t"].get<double>(), 0.017);
    slow->Release();
    app.analytics->Drain();
    // A slow sink delays events but loses none of them.
    EXPECT_EQ(slow->calls.load(), 100);
}

// How the app leaves the foreground; after each, what was sent in the frame before is in the database.
enum class Leaving { Quit, Background, TornDown };

// Adds the parameter to the plain fixture, so the pinned clock, the folder and the capture work
// here as above.
class AnalyticsLeavingTest : public AnalyticsScriptTest, public ::testing::WithParamInterface<Leaving> {};

// Forty calls at 5 ms are at least 200 ms of sink time, far more than one step takes. A way of
// leaving that did not wait for the worker would find rows missing.
TEST_P(AnalyticsLeavingTest, EventsSentInTheFrameBeforeAreInTheDatabaseAfterwards) {
    // Copied out of the app because the last read happens after the app is destroyed; ReadRows is
    // static and needs only the path.
    std::string databasePath;
    {
        AppRun app(dir);
        databasePath = app.analytics->DatabasePath();
        // 5 ms a call: the rows come long after the main thread is done, unless it waits for them.
        auto slow = std::make_shared<SlowFirebase>(std::chrono::milliseconds(5), app.analytics->FirebaseSink());
        app.analytics->SetSinks(slow, app.analytics->VendorSink());
        app.persistent->AddComponent<FrameAction>()->action = [] {
            for (int i = 0; i < 40; ++i) AnalyticsScript::Instance()->SendEvent("last", std::to_string(i), "");
        };
        app.engine->Step(DT);
        // Quit and pausing have to wait for the worker by themselves, while the app object is
        // alive. For TornDown nothing is done here, and the destructor at the end of the block has
        // to do it.
        switch (GetParam()) {
            case Leaving::Quit: app.engine->Quit(); break;
            case Leaving::Background: app.engine->SetPaused(true); break;
            case Leaving::TornDown: break;
        }
        // TornDown is left out because nothing has waited yet at this point, and the count could
        // be anything up to 40.
        if (GetParam() != Leaving::TornDown) {
            EXPECT_EQ(AnalyticsDatabase::ReadRows(databasePath).size(), 40u) << "while the app object still lives";
        }
    }
    const auto rows = AnalyticsDatabase::ReadRows(databasePath);
    // Must stop the test on a mismatch, as back() on an empty vector is undefined.
    ASSERT_EQ(rows.size(), 40u);
    EXPECT_EQ(rows.back().parameter, "39");
}

// The names returned here become part of the test names, so they must be unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Leaving, AnalyticsLeavingTest,
                         ::testing::Values(Leaving::Quit, Leaving::Background, Leaving::TornDown),
                         [](const auto& info) {
                             switch (info.param) {
                                 case Leaving::Quit: return "Quit";
                                 case Leaving::Background: return "Background";
                                 default: return "TornDown";
                             }
                         });

// Throws one standard exception and one plain int, so the worker has to catch more than
// std::exception. An exception that left a thread function would end the whole process.
class ThrowingFirebase final : public platform::FirebaseAnalytics {
public:
    void LogEvent(const std::string&, const std::string&, const std::string&) override {
        throw std::runtime_error("no network");
    }
    void SetUserProperty(const std::string&, const std::string&) override { throw 42; }
};

// An int carries no message, which is why the report for this sink reads "unknown error".
class ThrowingVendor final : public platform::VendorAnalytics {
public:
    void CustomEvent(const std::string&, const std::map<std::string, std::string>&) override { throw 7; }
};

// Five rounds make 20 failing Firebase calls (two events, one error copy and one property each)
// and 5 failing vendor calls, yet only two reports are allowed, one per sink. The Firebase report
// quotes the first failure, which is an event's.
TEST_F(AnalyticsScriptTest, FailingSinksAreSwallowedAndEachReportedOnceInTheNextFrame) {
    AppRun app(dir);
    app.analytics->SetSinks(std::make_shared<ThrowingFirebase>(), std::make_shared<ThrowingVendor>());
    IAnalytics* analytics = AnalyticsScript::Instance();
    AnalyticsTask last;
    for (int i = 0; i < 5; ++i) {
        analytics->SendEvent("tap", "", "");
        analytics->SendError("oops", i);
        AnalyticsScript::SetUserProperty("user_day_count", "1");
        last = analytics->SendEvent("tap", "", "");
    }
    // The last task is enough, since the worker takes the calls in the order they were sent.
    WaitFor(last);
    EXPECT_TRUE(capture.errors.empty()) << "the worker never writes the trace itself";
    // The frame step is what carries the worker's failures over to the trace on the main thread.
    app.engine->Step(DT);
    ASSERT_EQ(capture.errors.size(), 2u);
    EXPECT_NE(capture.errors[0].find("firebase sink failed (no network)"), std::string::npos) << capture.errors[0];
    EXPECT_NE(capture.errors[1].find("vendor sink failed (unknown error)"), std::string::npos) << capture.errors[1];

    // Fails like the others but adds no report, as the sink has already been reported; sending
    // itself goes on.
    analytics->SendEvent("still_going", "", "");
    app.analytics->Drain();
    app.engine->Step(DT);
    EXPECT_EQ(capture.errors.size(), 2u);
    // Two events in each of five rounds and the last one, 2 * 5 + 1. Errors have a kind of their
    // own and are not in this count.
    EXPECT_EQ(capture.Of("analytics").size(), 11u);
}

TEST_F(AnalyticsScriptTest, AFileThatIsNotADatabaseIsMovedAsideAndReported) {
    const std::string junk = "these are not the rows you are looking for";
    // Has to be there before the app opens its database. The stream is a temporary, so it is
    // flushed and closed at the end of this statement.
    std::ofstream(dir / "analytics.sqlite", std::ios::binary) << junk;
    AppRun app(dir);
    AnalyticsScript::Instance()->SendEvent("after_the_move", "", "");
    app.analytics->Drain();

    ASSERT_EQ(capture.errors.size(), 1u);
    EXPECT_NE(capture.errors[0].find("moved it to " + (dir / "analytics.sqlite.broken-1").string()),
              std::string::npos)
        << capture.errors[0];
    std::ifstream moved(dir / "analytics.sqlite.broken-1", std::ios::binary);
    // The empty braces make the end-of-stream iterator, so the whole file is read and compared
    // byte for byte.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(moved), {}), junk) << "kept, not deleted";
    EXPECT_EQ(Names(app.Rows(), "firebase"), std::vector<std::string>{"after_the_move"});
}

// Instance() must give something callable even when no analytics object exists, and must keep
// naming the first one when more are added.
TEST_F(AnalyticsScriptTest, ALaterAnalyticsObjectForwardsToTheFirstAndNoneIsNoCrash) {
    std::vector<std::string>& errors = capture.errors;
    {
        // An engine without an app on it; the block ends its life before AppRun brings up its own.
        engine::Engine bare;
        EXPECT_FALSE(AnalyticsScript::HasInstance());
        AnalyticsScript::Instance()->SendEvent("too_early", "", "");
        AnalyticsScript::Instance()->SendError("too_early", "");
        EXPECT_EQ(errors.size(), 2u) << "reported, dropped, and nothing crashed";
    }
    // The two expected reports go, so the check at the end speaks only for the part with an app.
    errors.clear();
    AppRun app(dir);
    auto* later = app.engine->CreateObject("scene copy")->AddComponent<AnalyticsScript>();
    EXPECT_EQ(AnalyticsScript::Instance(), app.analytics);
    EXPECT_NE(app.engine->Find("scene copy")->GetComponent<AnalyticsScript>(), nullptr) << "it stays";
    // Sent and drained through the second object, yet the row turns up in the first one's
    // database, which shows that both calls are forwarded.
    later->SendEvent("through_the_later_one", "", "");
    later->Drain();
    EXPECT_EQ(Names(app.Rows(), "firebase"), std::vector<std::string>{"through_the_later_one"});
    // Attaching to yet another object hands back the existing instance instead of making that
    // object the active one.
    EXPECT_EQ(AnalyticsScript::AttachTo(*app.engine->CreateObject("another")), app.analytics);
    EXPECT_TRUE(errors.empty());
}

}  // namespace
