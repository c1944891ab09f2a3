// The progress record on disk: what is written comes back whole after a reopen, Clear empties this child's record,
// and a file or folder that cannot serve is reported while nothing crashes and nothing already kept is lost.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/preference_store.h"
#include "platform/page_cap.h"
#include "progress/progress_database.h"
#include "progress/progress_store.h"
#include "support/trace_capture.h"

namespace {

namespace fs = std::filesystem;
using progress::AttemptOutcome;
using progress::PathPoint;
using progress::ProgressStore;
using progress::StartPlace;
using progress::StrokeAttempt;

// A complete attempt with fixed values; tests change only what they are about. The path includes
// negative coordinates and fractions with no exact binary form, so that a lossy store would show.
StrokeAttempt Attempt(const std::string& shape, int stroke, StartPlace start = StartPlace::AtStart,
                      AttemptOutcome outcome = AttemptOutcome::Completed) {
    StrokeAttempt a;
    a.catalogue = "UShapesManager";
    a.shape = shape;
    a.stroke = stroke;
    a.start = start;
    a.outcome = outcome;
    a.seconds = 0.75f;
    a.when = "2026-03-02T09:00:00";
    a.path = {{0, 0.5f, 1}, {0.016f, 0.48f, 0.9f}, {0.033f, -0.125f, -0.4f}};
    return a;
}

// Reads raw bytes, zeros included, for comparing whole files. A file that cannot be opened gives
// an empty string, so check that it exists before trusting a match.
std::string Slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Works on the file through a connection of its own, beside the store. The assertion on the result
// comes last because a failing ASSERT returns at once and would skip the close.
void Exec(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    const int code = sqlite3_exec(db, sql, nullptr, nullptr, &message);
    sqlite3_free(message);
    sqlite3_close(db);
    ASSERT_EQ(code, SQLITE_OK) << sql;
}

class ProgressStoreTest : public ::testing::Test {
protected:
    ProgressStoreTest() {
        std::string pattern = (fs::path(::testing::TempDir()) / "abc-progress_XXXXXX").string();
        // mkdtemp replaces the X's inside the string, so the pattern holds the real folder name
        // only after this call. ADD_FAILURE is used because ASSERT macros return from the
        // function, which a constructor does not allow.
        if (!mkdtemp(pattern.data())) ADD_FAILURE() << "mkdtemp " << pattern;
        dir = pattern;
        file = dir / ProgressStore::FILE_NAME;
    }
    ~ProgressStoreTest() override {
        std::error_code ec;
        // The overload with an error code does not throw on a failed removal, which would end the
        // process from inside a destructor.
        fs::remove_all(dir, ec);
    }

    fs::path dir;
    fs::path file;
    testsupport::TraceCapture trace;
};

TEST_F(ProgressStoreTest, EveryFieldAndThePathComeBackAfterAReopen) {
    // Between them the three attempts use all three start places and both Completed and Drained,
    // and the lines below give the remaining fields values that differ from one attempt to
    // another.
    std::vector<StrokeAttempt> written = {Attempt("A", 0), Attempt("A", 1, StartPlace::AtEnd, AttemptOutcome::Drained),
                                          Attempt("cat", 0, StartPlace::OnTrack)};
    written[1].wrongWay = true;
    written[1].slidOff = 2;
    written[1].seconds = 3.25f;
    written[2].catalogue = "WShapesManager";
    written[2].member = 2;
    written[2].path.clear();  // a tap leaves no path to speak of
    {
        // The inner scope destroys the first store, so what is read later comes from the file and
        // not from its memory.
        ProgressStore store(file.string());
        for (const StrokeAttempt& a : written) store.Record(a);
        store.Drain();
    }
    ProgressStore reopened(file.string());
    EXPECT_EQ(reopened.CountRows(), 3);
    const std::vector<StrokeAttempt> read = reopened.ReadAttempts();
    ASSERT_EQ(read.size(), written.size());
    // Pairing by index also checks that attempts come back in the order they were recorded.
    for (size_t i = 0; i < read.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(read[i].catalogue, written[i].catalogue);
        EXPECT_EQ(read[i].shape, written[i].shape);
        EXPECT_EQ(read[i].member, written[i].member);
        EXPECT_EQ(read[i].stroke, written[i].stroke);
        EXPECT_EQ(read[i].start, written[i].start);
        EXPECT_EQ(read[i].wrongWay, written[i].wrongWay);
        EXPECT_EQ(read[i].slidOff, written[i].slidOff);
        EXPECT_FLOAT_EQ(read[i].seconds, written[i].seconds);
        EXPECT_EQ(read[i].outcome, written[i].outcome);
        EXPECT_EQ(read[i].when, written[i].when);
        ASSERT_EQ(read[i].path.size(), written[i].path.size());
        for (size_t p = 0; p < read[i].path.size(); ++p) {
            // Path values must match exactly, because they are kept as raw four-byte floats;
            // seconds above is given the usual float tolerance.
            EXPECT_EQ(read[i].path[p].t, written[i].path[p].t);
            EXPECT_EQ(read[i].path[p].x, written[i].path[p].x);
            EXPECT_EQ(read[i].path[p].y, written[i].path[p].y);
        }
    }
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(trace.errors.empty()) << trace.errors.front();
}

TEST_F(ProgressStoreTest, TheDestructorFinishesWhatIsQueued) {
    {
        ProgressStore store(file.string());
        // There is no Drain here on purpose: leaving the scope has to write all 200 before the
        // file is counted by a new store.
        for (int i = 0; i < 200; ++i) store.Record(Attempt("B", i % 3));
    }
    EXPECT_EQ(ProgressStore(file.string()).CountRows(), 200);
}

TEST_F(ProgressStoreTest, ClearThenDrainLeavesNoRowsOfThisChildOnly) {
    ProgressStore mine(file.string());
    // Both stores share one file; the second argument names the child whose rows a store sees and
    // clears.
    ProgressStore sisters(file.string(), "sister");
    for (int i = 0; i < 4; ++i) mine.Record(Attempt("C", 0));
    sisters.Record(Attempt("D", 0));
    sisters.Drain();
    mine.Drain();
    ASSERT_TRUE(trace.errors.empty()) << trace.errors.front();
    ASSERT_EQ(mine.CountRows(), 4);

    mine.Clear();
    mine.Drain();
    EXPECT_EQ(mine.CountRows(), 0);
    EXPECT_TRUE(mine.ReadAttempts().empty());
    EXPECT_EQ(sisters.CountRows(), 1);

    // What is traced after the clear is kept; what was queued before it goes with it.
    mine.Record(Attempt("E", 0));
    // Clear takes its place in line with the records around it: with no drain in between, E goes
    // even if it was still queued, and F, recorded afterwards, stays.
    mine.Clear();
    mine.Record(Attempt("F", 1));
    mine.Drain();
    const auto left = mine.ReadAttempts();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].shape, "F");
}

// The file is made by the first write, not by the constructor. Draining an empty queue and reading
// must cope with its absence and must not create it.
TEST_F(ProgressStoreTest, NothingIsMadeUntilSomethingIsRecorded) {
    ProgressStore store(file.string());
    store.Drain();
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(store.CountRows(), 0);
    EXPECT_TRUE(store.ReadAttempts().empty());
}

// The maker is a plain function pointer, so the lambdas in the list below cannot capture anything.
struct NotOurs {
    const char* name;
    void (*make)(const fs::path& file);
};

// The fixture is already a Test, so only the parameter interface is added; TestWithParam would
// bring in Test a second time.
class ProgressStoreNotOurs : public ProgressStoreTest, public ::testing::WithParamInterface<NotOurs> {};

TEST_P(ProgressStoreNotOurs, IsMovedAsideWholeReportedAndAFreshRecordTakesTheAttempt) {
    GetParam().make(file);
    // Taken before the store touches the file, to prove later that it was moved aside byte for
    // byte.
    const std::string before = Slurp(file);
    ProgressStore store(file.string());
    store.Record(Attempt("G", 0));
    store.Drain();

    ASSERT_EQ(trace.errors.size(), 1u);
    EXPECT_NE(trace.errors[0].find("moved it to"), std::string::npos) << trace.errors[0];
    // The folder is new for each test, so the first file put aside gets the number 1.
    const fs::path aside = file.string() + ".broken-1";
    ASSERT_TRUE(fs::exists(aside));
    EXPECT_EQ(Slurp(aside), before);
    ASSERT_EQ(store.CountRows(), 1);
    EXPECT_EQ(store.ReadAttempts()[0].shape, "G");
}

INSTANTIATE_TEST_SUITE_P(
    ProgressStoreFiles, ProgressStoreNotOurs,
    ::testing::Values(
        NotOurs{"garbage", [](const fs::path& f) { std::ofstream(f, std::ios::binary) << std::string(3000, 'x'); }},
        NotOurs{"foreign_attempts_table",
                [](const fs::path& f) {
                    // This is a valid SQLite database; only the columns of its attempts table show
                    // that it is not a progress record.
                    Exec(f, "CREATE TABLE attempts (score INTEGER); INSERT INTO attempts VALUES (7);");
                }},
        NotOurs{"damaged_header",
                [](const fs::path& f) {
                    Exec(f, "CREATE TABLE notes (t TEXT); INSERT INTO notes VALUES ('keep me');");
                    // Opening for both reading and writing keeps the content, where writing alone
                    // would empty the file. The 18 characters cover SQLite's 16-byte signature at
                    // the start and leave the pages behind it.
                    std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
                    io.seekp(0);
                    io << "not an sqlite file";
                }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProgressStoreTest, AFolderThatCannotBeMadeIsReportedOnceAndTheAttemptsWaitForIt) {
    // A plain file where the folder should be: no one, root included, can create the record under it.
    const fs::path blocker = dir / "data";
    // The temporary stream closes at the end of the statement, so the blocking file is complete
    // before the store is made.
    std::ofstream(blocker) << "in the way";
    const fs::path blocked = blocker / ProgressStore::FILE_NAME;
    ProgressStore store(blocked.string());
    store.Record(Attempt("H", 0));
    store.Drain();
    ASSERT_EQ(trace.errors.size(), 1u);
    EXPECT_NE(trace.errors[0].find("cannot open"), std::string::npos) << trace.errors[0];
    store.Record(Attempt("H", 1));
    store.Drain();
    EXPECT_EQ(trace.errors.size(), 1u) << "told once";
    // Waiting attempts are not counted: CountRows tells what is on disk, and nothing is there yet.
    EXPECT_EQ(store.CountRows(), 0);
    EXPECT_TRUE(store.ReadAttempts().empty());

    // Once the folder can be made, what waited is written with the next attempt.
    fs::remove(blocker);
    // The next Record is what brings the retry, so one more attempt is needed to get the two
    // waiting ones written.
    store.Record(Attempt("H", 2));
    store.Drain();
    const auto kept = store.ReadAttempts();
    // The waiting attempts go first, in the order they were made: strokes 0, 1, 2.
    ASSERT_EQ(kept.size(), 3u);
    EXPECT_EQ(kept[0].stroke, 0);
    EXPECT_EQ(kept[2].stroke, 2);
    EXPECT_EQ(trace.errors.size(), 1u);
}

TEST_F(ProgressStoreTest, AFolderKnownUnwritableIsNotReportedAgainButTheAttemptsStillWait) {
    const fs::path blocker = dir / "data";
    std::ofstream(blocker) << "in the way";
    ProgressStore store((blocker / ProgressStore::FILE_NAME).string());
    // Silences even the first report, but does not stop the store from trying, as the two rows at
    // the end show. It is called before anything is recorded, ahead of the first failure.
    store.SetFolderKnownUnwritable();
    store.Record(Attempt("K", 0));
    store.Drain();
    EXPECT_TRUE(trace.errors.empty()) << trace.errors.front();
    fs::remove(blocker);
    store.Record(Attempt("K", 1));
    store.Drain();
    EXPECT_EQ(store.CountRows(), 2);
    EXPECT_TRUE(trace.errors.empty());
}

// The disk fills under an open record: the grown-up hears it once for the whole data folder (not at all when
// another of its files told it first), and the attempts wait in memory until there is room.
TEST_F(ProgressStoreTest, ADiskThatFillsIsToldOnceForItsFolderAndTheAttemptsWaitForRoom) {
    for (const bool toldAlready : {false, true}) {
        SCOPED_TRACE(toldAlready ? "the folder told already" : "the first to find it");
        // Each round has a folder of its own, because what has been told is remembered per folder
        // and would carry over to the next round.
        const fs::path data = dir / (toldAlready ? "told" : "first");
        const fs::path record = data / ProgressStore::FILE_NAME;
        {
            ProgressStore earlier(record.string());
            earlier.Record(Attempt("A", 0));
        }
        if (toldAlready) {
            // Any file name in the folder will do; the true result means that nobody had told of
            // this folder before, and from now on the store must keep quiet.
            ASSERT_TRUE(engine::FirstToTellUnwritable((data / "prefs.db").string()));
        }
        trace.errors.clear();
        // The cap takes hold as a connection opens, so it has to exist before the store. SQLite
        // does not shrink the limit below the file's present size, so a cap of one page means no
        // growth at all.
        testsupport::PageCap cap(record.string(), 1);
        ProgressStore store(record.string());
        for (int i = 1; i <= 3; ++i) {
            StrokeAttempt long_ = Attempt("A", i);
            // 3000 points of 12 bytes make 36000 bytes, far more than the free space left in a
            // small file's pages, so each write needs new pages and fails.
            long_.path.assign(3000, PathPoint{0.5f, 0.25f, 0.75f});
            store.Record(long_);
            // Draining inside the loop makes three separate failures, of which at most one may be
            // told.
            store.Drain();
        }
        EXPECT_EQ(trace.errors.size(), toldAlready ? 0u : 1u) << ::testing::PrintToString(trace.errors);
        EXPECT_EQ(store.CountRows(), 1) << "only what was there before";

        cap.Lift();
        store.Record(Attempt("A", 4));
        store.Drain();
        // One row from the earlier store, three that waited and the new one make five.
        EXPECT_EQ(store.CountRows(), 5);
        EXPECT_EQ(trace.errors.size(), toldAlready ? 0u : 1u);
    }
}

TEST_F(ProgressStoreTest, ARowThatCannotBeReadBackIsLeftOutAndReported) {
    {
        ProgressStore store(file.string());
        store.Record(Attempt("I", 0));
        store.Record(Attempt("I", 1));
        store.Drain();
    }
    // Five bytes are no whole number of 12-byte points, so this path cannot be decoded.
    Exec(file, "UPDATE attempts SET path = x'0102030405' WHERE stroke = 0");
    // The empty path is valid, so the unknown start "sideways" is what spoils this row. Its child
    // has to be the store's default name, or the row would not be read and counted.
    Exec(file, "INSERT INTO attempts (child, time, catalogue, shape, member, stroke, start, wrong_way, slid_off, "
               "seconds, outcome, path) VALUES ('child', 't', 'c', 'J', 0, 0, 'sideways', 0, 0, 1, 'completed', x'')");
    ProgressStore store(file.string());
    const auto read = store.ReadAttempts();
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].stroke, 1);
    // Both bad rows share one message that gives their number, and the good row is still returned.
    ASSERT_EQ(trace.errors.size(), 1u);
    EXPECT_NE(trace.errors[0].find("2 attempts"), std::string::npos) << trace.errors[0];
}

TEST(ProgressStorePathBlob, RejectsTornAndNonFiniteBlobs) {
    using progress::ProgressDatabase;
    const std::string good = ProgressDatabase::EncodePath({{0.5f, 1, 2}});
    // One point is three four-byte floats: t, x and y.
    ASSERT_EQ(good.size(), 12u);
    EXPECT_TRUE(ProgressDatabase::DecodePath(good.data(), good.size()));
    EXPECT_FALSE(ProgressDatabase::DecodePath(good.data(), good.size() - 1));
    // Encoding does not refuse infinity; the check sits in decoding, where damaged files would
    // bring such values in.
    std::string infinite = ProgressDatabase::EncodePath({{0.5f, std::numeric_limits<float>::infinity(), 2}});
    EXPECT_FALSE(ProgressDatabase::DecodePath(infinite.data(), infinite.size()));
    // Little-endian on every machine: 1.0f is 0x3f800000.
    const std::string one = ProgressDatabase::EncodePath({{1.0f, 0, 0}});
    // The length is given because the bytes begin with zeros, at which a plain string literal
    // would end.
    EXPECT_EQ(one.substr(0, 4), std::string("\x00\x00\x80\x3f", 4));
}

}  // namespace
