/*
 * Checks the stored counters, flags, rating offer and start times against a real preference file
 * in a temporary folder. LocalStorage works on whichever store is set as current, so the fixture
 * opens one, makes it current and takes it away again before closing it. Tests write through
 * LocalStorage and read the raw values from the store, or the other way round, which pins down the
 * stored form as well as the result. Reopen() drops the store without saving, so what is still
 * there afterwards had already reached the disk. The time tests add a chosen time zone, which
 * belongs to the whole process and has to be restored.
 */
#include "shell/local_storage.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/device.h"
#include "platform/engine/engine.h"
#include "platform/engine/preference_store.h"
#include "shell/app_constants.h"
#include "shell/my_user_settings.h"
#include "support/trace_capture.h"

namespace {

namespace fs = std::filesystem;
using engine::PreferenceStore;

// A preference store in a fresh folder, as on a fresh install; Reopen() is the next run of the app.
class LocalStorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X's in place and needs a writable buffer, so the string
        // itself takes the folder's final name.
        std::string pattern = (fs::path(::testing::TempDir()) / "local_storage_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        Reopen();
    }
    void TearDown() override {
        // The current pointer is cleared before the store is destroyed, so it never points at a
        // dead object, and the store is closed before its folder is removed. The device reset
        // undoes a pinned clock.
        PreferenceStore::SetCurrent(nullptr);
        store.reset();
        engine::Device::Reset();
        fs::remove_all(dir);
    }
    // Drops the open store without saving (as a killed app would) and opens the file again.
    void Reopen() {
        PreferenceStore::SetCurrent(nullptr);
        store = std::make_unique<PreferenceStore>();
        ASSERT_TRUE(store->Open((dir / "prefs.db").string()));
        PreferenceStore::SetCurrent(store.get());
    }
    // The app starts `count` more times, each start counted as start-up does.
    void Start(int count = 1) {
        for (int i = 0; i < count; ++i) LocalStorage::UpdateSessionCount();
    }

    fs::path dir;
    std::unique_ptr<PreferenceStore> store;
    testsupport::TraceCapture capture;
};

TEST_F(LocalStorageTest, FreshInstallCountsTheFirstStartAndOffersRatingFromTheFifth) {
    EXPECT_EQ(LocalStorage::GetSessionCount(), 0);
    EXPECT_FALSE(LocalStorage::GetBool(AppConstants::HAS_RATED_APP));
    for (int start = 1; start <= 6; ++start) {
        Start();
        EXPECT_EQ(LocalStorage::GetSessionCount(), start);
        EXPECT_EQ(LocalStorage::IsRateUsApplicable(), start >= 5) << "start " << start;
    }
    // The threshold of 5 comes from the reading side; a key appears when the offer is put off.
    EXPECT_FALSE(store->HasKey(LocalStorage::RATE_US_COUNTER_KEY)) << "the default 5 is never written";

    engine::Engine e;
    // The settings are attached over the same store, where none of their keys has been written, so
    // the three values are the defaults.
    auto* settings = MyUserSettings::AttachTo(*e.CreateObject("persistent"));
    ASSERT_NE(settings, nullptr);
    EXPECT_TRUE(settings->GetSoundsVal());
    EXPECT_TRUE(settings->GetBGMusicVal());
    EXPECT_TRUE(settings->GetAutoPlayVal());
}

TEST_F(LocalStorageTest, LaterAtStartSevenMakesTheOfferDueFromStartTwentySeven) {
    Start(7);
    // The delay is added to the current count: 7 + 20 = 27.
    LocalStorage::SetNextRateUsCount(20);
    EXPECT_EQ(store->GetInt(LocalStorage::RATE_US_COUNTER_KEY), 27);
    EXPECT_FALSE(LocalStorage::IsRateUsApplicable()) << "at start 7 itself";
    // Each round counts the start first and then asks, so start 26 still says no and start 27 is
    // the first to say yes.
    for (int start = 8; start <= 28; ++start) {
        Start();
        EXPECT_EQ(LocalStorage::IsRateUsApplicable(), start >= 27) << "start " << start;
    }
}

TEST_F(LocalStorageTest, OnceRatedTheOfferIsNeverDueWhateverTheCounts) {
    LocalStorage::SetIsAppRated(true);
    EXPECT_EQ(store->GetInt(AppConstants::HAS_RATED_APP, -1), 1);
    EXPECT_TRUE(LocalStorage::GetBool(AppConstants::HAS_RATED_APP));
    // The start count runs on between the rounds: the first covers 0 to 39, the next two begin at
    // 40 and 80, well past their due values. The rated flag alone must hold the offer back.
    for (int due : {0, 5, 27}) {
        LocalStorage::SetCounter(LocalStorage::RATE_US_COUNTER_KEY, due);
        for (int start = 0; start < 40; ++start) {
            EXPECT_FALSE(LocalStorage::IsRateUsApplicable()) << "due " << due << ", start " << start;
            Start();
        }
    }
    Reopen();
    EXPECT_FALSE(LocalStorage::IsRateUsApplicable()) << "the rated flag reached the disk at once";
    // By now 120 starts are counted and the due value is 27, so taking the flag away makes the
    // offer due at once. This shows that the flag was what blocked it.
    LocalStorage::SetIsAppRated(false);
    EXPECT_TRUE(LocalStorage::IsRateUsApplicable());
}

TEST_F(LocalStorageTest, CountersReachTheDiskAtOnceAndEmptyKeysDoNothing) {
    LocalStorage::IncreaseCounter("stars", 3);
    LocalStorage::IncreaseCounter("stars", 4);
    LocalStorage::SetCounter("level", 9);
    Start(2);
    LocalStorage::SetNextRateUsCount(30);
    // An empty key must neither create an entry nor leave the store with something to save.
    LocalStorage::IncreaseCounter("", 5);
    LocalStorage::SetCounter("", 5);
    EXPECT_FALSE(store->HasKey(""));
    EXPECT_FALSE(store->HasUnsavedChanges());

    // Nothing is saved by hand before this, so the values below come from the writes themselves: 3
    // + 4 = 7 stars, and a due start of 2 + 30 = 32.
    Reopen();
    EXPECT_EQ(LocalStorage::GetCounter("stars"), 7);
    EXPECT_EQ(LocalStorage::GetCounter("level"), 9);
    EXPECT_EQ(LocalStorage::GetSessionCount(), 2);
    EXPECT_EQ(store->GetInt(LocalStorage::RATE_US_COUNTER_KEY), 32);
    EXPECT_EQ(LocalStorage::GetCounter("never"), 0);
}

TEST_F(LocalStorageTest, CountsStopAtTheLargestIntegerInsteadOfWrappingRound) {
    // One below the limit, so adding 5 would overflow a signed int, which is undefined behaviour
    // in C++; the sum has to be capped before it is formed. The session count and the due value,
    // INT_MAX + 20, follow the same rule.
    LocalStorage::SetCounter("big", INT_MAX - 1);
    LocalStorage::IncreaseCounter("big", 5);
    EXPECT_EQ(LocalStorage::GetCounter("big"), INT_MAX);
    LocalStorage::SetCounter(LocalStorage::SESSION_COUNTER_KEY, INT_MAX);
    LocalStorage::UpdateSessionCount();
    EXPECT_EQ(LocalStorage::GetSessionCount(), INT_MAX);
    LocalStorage::SetNextRateUsCount(20);
    EXPECT_EQ(store->GetInt(LocalStorage::RATE_US_COUNTER_KEY), INT_MAX);
}

TEST_F(LocalStorageTest, BoolsAreTrueOnlyForOne) {
    // The 2 and the -1 show that the test is "equals one" and not "is not zero". The empty
    // optional stands for a key that is absent.
    const std::pair<std::optional<int>, bool> cases[] = {{std::nullopt, false}, {0, false}, {1, true}, {2, false},
                                                         {-1, false}};
    for (const auto& [stored, expected] : cases) {
        store->DeleteKey("flag");
        if (stored) store->SetInt("flag", *stored);
        EXPECT_EQ(LocalStorage::GetBool("flag"), expected) << (stored ? std::to_string(*stored) : "absent");
    }
    LocalStorage::SetBool("flag", true);
    EXPECT_EQ(store->GetInt("flag"), 1);
    LocalStorage::SetBool("flag", false);
    // The fallback of -1 tells a stored 0 from a missing key, so false is written and not merely
    // deleted.
    EXPECT_EQ(store->GetInt("flag", -1), 0);
}

TEST_F(LocalStorageTest, DeleteFolderRemovesTheTreeAndLeavesEverythingElseAlone) {
    const fs::path cache = dir / "MoreAppsData";
    fs::create_directories(cache / "pictures");
    std::ofstream(cache / "MoreAppData.json") << "{}";
    std::ofstream(cache / "pictures" / "a.png") << "png";
    const fs::path outside = dir / "outside";
    fs::create_directories(outside);
    std::ofstream(outside / "keep.txt") << "keep";
    // The link leads to a folder with a file in it, so following it would show up as the loss of
    // keep.txt.
    fs::create_directory_symlink(outside, dir / "link");
    std::ofstream(dir / "plain.txt") << "file";

    LocalStorage::DeleteFolder(cache.string());
    EXPECT_FALSE(fs::exists(cache));
    LocalStorage::DeleteFolder(cache.string());  // missing now: nothing, no report
    LocalStorage::DeleteFolder((dir / "link").string());
    LocalStorage::DeleteFolder((dir / "plain.txt").string());
    EXPECT_TRUE(capture.errors.empty());
    EXPECT_TRUE(fs::exists(outside / "keep.txt")) << "a link is not followed";
    EXPECT_TRUE(fs::exists(dir / "plain.txt")) << "a file is not a folder";

    // Run from inside a sandbox, so a refusal that failed could cost no more than the sandbox.
    const fs::path sandbox = dir / "sandbox";
    fs::create_directories(sandbox / "sub");
    std::ofstream(sandbox / "keep.txt") << "keep";
    const fs::path cwd = fs::current_path();
    // Seen from here, the paths below name either the current folder or one above it, once their
    // ".." parts are worked out. "sub/../.." comes down to "..", the sandbox.
    fs::current_path(sandbox / "sub");
    for (const char* refused : {"", ".", "./", "..", "../sub/..", "sub/../.."}) {
        LocalStorage::DeleteFolder(refused);
        EXPECT_EQ(capture.errors.size(), 1u) << "'" << refused << "' is refused with a report";
        // Cleared each round, so that the count of 1 holds for each path by itself.
        capture.errors.clear();
    }
    // The working folder belongs to the whole process; it is put back before TearDown removes the
    // tree it was in.
    fs::current_path(cwd);
    EXPECT_TRUE(fs::exists(sandbox / "sub"));
    EXPECT_TRUE(fs::exists(sandbox / "keep.txt"));
}

// Start times in a chosen time zone (TZ), put back afterwards.
class StartTimeTest : public LocalStorageTest {
protected:
    void SetUp() override {
        LocalStorageTest::SetUp();
        // Copied into a string because a later setenv may invalidate the pointer. It stays empty
        // if TZ was not set, so TearDown can tell whether to restore the variable or remove it.
        if (const char* tz = std::getenv("TZ")) oldZone = tz;
    }
    void TearDown() override {
        if (oldZone)
            setenv("TZ", oldZone->c_str(), 1);
        else
            unsetenv("TZ");
        // The C library keeps the zone it last read, so changing the variable has to be followed
        // by tzset.
        tzset();
        LocalStorageTest::TearDown();
    }
    static void UseZone(const char* zone) {
        setenv("TZ", zone, 1);
        tzset();
    }
    std::optional<std::string> oldZone;
};

TEST_F(StartTimeTest, AStartTimeIsStoredAsLocalTimeAndReadBack) {
    UseZone("XYZ-2");  // two hours east of UTC, no summer time
    // The pinned time is UTC, so in this zone it is stored as 14:05:09, with the 0.75 s cut off.
    ASSERT_TRUE(engine::Device::PinNow("2026-12-23T12:05:09.75"));
    LocalStorage::SetStartTime("ALPHABET");
    EXPECT_EQ(store->GetString("ALPHABET"), "2026-12-23T14:05:09");
    auto read = LocalStorage::GetStartTime("ALPHABET");
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(engine::Device::Now() - *read, std::chrono::milliseconds(750)) << "whole seconds are kept";

    LocalStorage::DeleteStartTime("ALPHABET");
    EXPECT_FALSE(store->HasKey("ALPHABET"));
    EXPECT_FALSE(LocalStorage::GetStartTime("ALPHABET").has_value());
}

TEST_F(StartTimeTest, TimesRoundTripInSummerAndWinter) {
    // One hour ahead of UTC, two in summer, from the last Sunday of March to the last Sunday of
    // October.
    UseZone("CET-1CEST,M3.5.0,M10.5.0/3");
    for (const char* text : {"2026-01-15T08:30:00", "2026-07-15T08:30:00", "1999-12-31T23:59:59",
                             "2024-02-29T00:00:00"}) {
        auto time = LocalStorage::ParseTime(text);
        ASSERT_TRUE(time.has_value()) << text;
        EXPECT_EQ(LocalStorage::FormatTime(*time), text);
    }
    auto winter = LocalStorage::ParseTime("2026-01-15T08:30:00");
    auto summer = LocalStorage::ParseTime("2026-07-15T08:30:00");
    // A round trip would also succeed if parsing and formatting shared the same wrong offset.
    // These fixed UTC seconds catch that: the same 08:30 lies one hour from UTC in winter and two
    // in summer.
    EXPECT_EQ(std::chrono::system_clock::to_time_t(*winter), 1768462200) << "07:30 UTC";
    EXPECT_EQ(std::chrono::system_clock::to_time_t(*summer), 1784097000) << "06:30 UTC";
}

TEST_F(StartTimeTest, AStoredTextThatIsNotTheFixedFormReadsAsNone) {
    UseZone("UTC0");
    // Most of these are near misses. mktime would turn 30 February into 2 March and hour 24 into
    // the next midnight without complaint, so the ranges need a check of their own. A sign or a
    // trailing character could slip past a lenient number reader.
    const char* unreadable[] = {
        "",  "yesterday", "2026-12-23 14:05:09", "2026-12-23T14:05", "2026-12-23T14:05:09Z",
        "2026-12-23T14:05:09.5", "23/12/2026 14:05:09", "2026-02-30T10:00:00", "2026-12-23T24:00:00",
        "2026-13-01T10:00:00", "2026-12-23T14:60:00", "+026-12-23T14:05:09", "2026-12-23T14:05:0x",
    };
    for (const char* text : unreadable) {
        store->SetString("NUMBERS", text);
        EXPECT_FALSE(LocalStorage::GetStartTime("NUMBERS").has_value()) << "'" << text << "'";
    }
    // The key now holds a number, which must read as no time, just like a missing key.
    store->SetInt("NUMBERS", 5);
    EXPECT_FALSE(LocalStorage::GetStartTime("NUMBERS").has_value()) << "not a text at all";
    EXPECT_FALSE(LocalStorage::GetStartTime("never").has_value());
}

}  // namespace
