/*
 * Keeps the app's small persistent facts in the preference store as integers and short texts, and
 * removes folders on disk. Counters, the start count and the rate-us schedule all go through
 * SetCounter, which saves. The rate-us offer compares two of those integers, the starts so far and
 * the start at which it is next due. Start times pass through FormatTime on the way in and
 * ParseTime on the way out, so the two must agree on one text form.
 */
#include "shell/local_storage.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>

#include "platform/engine/preference_store.h"
#include "platform/engine/trace.h"
#include "shell/app_constants.h"

namespace {

engine::PreferenceStore& Store() { return engine::PreferenceStore::Current(); }

// "YYYY-MM-DDTHH:MM:SS": the positions of the separators and the digit fields.
constexpr size_t TIME_TEXT_LENGTH = 19;

// Builds the number digit by digit: "2026" gives 2, 20, 202, 2026. The caller must have checked
// the length first, since nothing here stops at the end of the text. On a non-digit, out holds a
// partial value and must not be used.
bool ReadDigits(std::string_view text, size_t at, size_t count, int& out) {
    out = 0;
    for (size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        out = out * 10 + (text[i] - '0');
    }
    return true;
}

}  // namespace

void LocalStorage::IncreaseCounter(std::string_view key, int val) {
    if (key.empty()) return;
    // Added in 64 bits because the int sum could overflow before the clamp sees it: 2147483647
    // plus 1 is stored as 2147483647. A negative val counts down and stops at INT_MIN.
    const long long sum = static_cast<long long>(GetCounter(key)) + val;
    SetCounter(key, static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX)));
}

void LocalStorage::SetCounter(std::string_view key, int val) {
    if (key.empty()) return;
    Store().SetInt(key, val);
    // The save is for the whole store, so flags and start times written earlier go to disk with
    // it.
    Store().Save();
}

int LocalStorage::GetCounter(std::string_view key) { return Store().GetInt(key, 0); }

void LocalStorage::UpdateSessionCount() { IncreaseCounter(SESSION_COUNTER_KEY, 1); }

int LocalStorage::GetSessionCount() { return GetCounter(SESSION_COUNTER_KEY); }

// A rated app is never offered again, whatever the schedule says. Otherwise the due start itself
// counts: with no schedule stored, the fourth start gives false and the fifth gives true.
bool LocalStorage::IsRateUsApplicable() {
    if (Store().GetInt(AppConstants::HAS_RATED_APP, 0) == 1) return false;
    return GetSessionCount() >= Store().GetInt(RATE_US_COUNTER_KEY, DEFAULT_RATE_US_COUNT);
}

void LocalStorage::SetNextRateUsCount(int days) {
    // Counted from the present start: 3 asked for at start 7 stores 10, so starts 8 and 9 stay
    // quiet and 10 offers again.
    const long long due = static_cast<long long>(days) + GetSessionCount();
    SetCounter(RATE_US_COUNTER_KEY, static_cast<int>(std::clamp<long long>(due, INT_MIN, INT_MAX)));
}

void LocalStorage::SetIsAppRated(bool isTrue) { SetCounter(AppConstants::HAS_RATED_APP, isTrue ? 1 : 0); }

bool LocalStorage::GetBool(std::string_view key) { return Store().GetInt(key, 0) == 1; }

void LocalStorage::SetBool(std::string_view key, bool val) { Store().SetInt(key, val ? 1 : 0); }

void LocalStorage::DeleteFolder(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // Only a named folder: never a root, "." or "..", whatever way they are spelled.
    fs::path folder = fs::path(path).lexically_normal();
    // A trailing slash leaves the normalised path without a last name, so "data/" is checked as
    // "data". A root has no name even then, and "a/.." has become ".", so the test below refuses
    // both.
    if (!folder.has_filename()) folder = folder.parent_path();
    if (path.empty() || folder.filename().empty() || folder.filename() == "." || folder.filename() == "..") {
        engine::Trace::Error("LocalStorage: refused to delete the folder \"" + path + "\"");
        return;
    }
    // symlink_status looks at the link itself, not its target, so a link to a folder does not
    // count as a folder here.
    if (!fs::is_directory(fs::symlink_status(path, ec))) return;
    fs::remove_all(path, ec);
    if (ec) engine::Trace::Error("LocalStorage: could not delete the folder \"" + path + "\": " + ec.message());
}

void LocalStorage::SetStartTime(std::string_view key) { Store().SetString(key, FormatTime(engine::Device::Now())); }

std::optional<LocalStorage::TimePoint> LocalStorage::GetStartTime(std::string_view key) {
    return ParseTime(Store().GetString(key));
}

void LocalStorage::DeleteStartTime(std::string_view key) { Store().DeleteKey(key); }

std::string LocalStorage::FormatTime(TimePoint time) {
    // Rounded down to the whole second first, so 14:05:09.900 is written as 14:05:09.
    const std::time_t seconds =
        std::chrono::system_clock::to_time_t(std::chrono::floor<std::chrono::seconds>(time));
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    return text;
}

std::optional<LocalStorage::TimePoint> LocalStorage::ParseTime(std::string_view text) {
    // The length test comes first, which keeps every fixed index below inside the text; an empty
    // text ends here too.
    if (text.size() != TIME_TEXT_LENGTH || text[4] != '-' || text[7] != '-' || text[10] != 'T' ||
        text[13] != ':' || text[16] != ':')
        return std::nullopt;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!ReadDigits(text, 0, 4, year) || !ReadDigits(text, 5, 2, month) || !ReadDigits(text, 8, 2, day) ||
        !ReadDigits(text, 11, 2, hour) || !ReadDigits(text, 14, 2, minute) || !ReadDigits(text, 17, 2, second))
        return std::nullopt;
    const std::chrono::year_month_day date{std::chrono::year{year}, std::chrono::month{unsigned(month)},
                                           std::chrono::day{unsigned(day)}};
    // mktime would accept 30 February and quietly turn it into a day in March, so impossible dates
    // and times are turned away before it.
    if (!date.ok() || hour > 23 || minute > 59 || second > 59) return std::nullopt;

    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    local.tm_isdst = -1;  // let the zone rules say whether summer time applied then
    errno = 0;
    const std::time_t seconds = std::mktime(&local);
    // -1 is also the valid time one second before the epoch, so only errno, cleared just before
    // the call, tells a failure apart.
    if (seconds == static_cast<std::time_t>(-1) && errno != 0) return std::nullopt;
    return std::chrono::system_clock::from_time_t(seconds);
}
