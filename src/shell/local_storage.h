#pragma once
// Typed access to the preference store (PreferenceStore::Current()): counters, the start count, the rate-us
// schedule, boolean flags, activity start times, and removing a folder of downloaded files. Static operations
// only, main thread only, except the time-text pair FormatTime/ParseTime, which are pure and thread-safe.
//
// - Counters (IncreaseCounter, SetCounter and what builds on them) reach the disk at once; an empty key does
//   nothing. Counting stops at the largest 32-bit integer instead of wrapping round.
// - SetBool and the start times are ordinary writes: they reach the disk when the store is next saved.
// - Start times are stored as text in one fixed form, ISO 8601 local time without zone or fraction
//   ("2026-12-23T14:05:09"), taken from the device clock (the headless runner pins it with --now). A stored
//   text that is not exactly that form reads as none.
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/device.h"

class LocalStorage {
public:
    using TimePoint = engine::Device::Clock::time_point;

    LocalStorage() = delete;

    static constexpr const char* SESSION_COUNTER_KEY = "SessionCounter";
    static constexpr const char* RATE_US_COUNTER_KEY = "RateUsCounter_";
    // The start count from which the rate-us offer is first due.
    static constexpr int DEFAULT_RATE_US_COUNT = 5;
    static constexpr const char* GAME_VERSION_KEY = "GameVersion";
    static constexpr int GAME_VERSION = 241;

    static void IncreaseCounter(std::string_view key, int val);
    static void SetCounter(std::string_view key, int val);
    // The integer under key, 0 when absent.
    static int GetCounter(std::string_view key);

    static void UpdateSessionCount();
    static int GetSessionCount();

    static bool IsRateUsApplicable();
    // Due again `days` app starts from now (the argument counts starts, not days).
    static void SetNextRateUsCount(int days);
    static void SetIsAppRated(bool isTrue);

    // True when the integer under key is 1.
    static bool GetBool(std::string_view key);
    static void SetBool(std::string_view key, bool val);

    // Removes the folder with everything below it; a missing folder (or a file, or a link) is left alone. Refuses
    // an empty path, a root, "." and ".." (Trace::Error), so a bad caller cannot wipe more than one folder.
    static void DeleteFolder(const std::string& path);

    // The one pair through which start times are written and read back. SetStartTime stores the device clock's
    // local time under key; GetStartTime gives it back, or nothing when absent, empty or unreadable.
    static void SetStartTime(std::string_view key);
    static std::optional<TimePoint> GetStartTime(std::string_view key);
    static void DeleteStartTime(std::string_view key);

    // The text form of start times (and of analytics row times): local time, whole seconds.
    static std::string FormatTime(TimePoint time);
    static std::optional<TimePoint> ParseTime(std::string_view text);
};
