/*
 * Keeps the machine's settings, hooks and calendar in one DeviceState that the static calls read
 * and write without locking. Requests for an effect are traced and then handed to a hook, with
 * xdg-open standing in when no link opener is set. Pinned time is not stored as a running value:
 * each read adds the engine seconds passed since the pin, so the pinned moment and its engine
 * reading must change together.
 */
#include "platform/engine/device.h"

#include <spawn.h>
#include <sys/types.h>
#include <sys/wait.h>

#include <charconv>
#include <cmath>
#include <optional>
#include <thread>
#include <vector>

#include "platform/engine/trace.h"

// POSIX leaves this declaration to the program; the spawned opener inherits the environment
// through it.
extern char** environ;

namespace engine {
namespace {

struct DeviceState {
    Device::UrlOpener urlOpener;
    bool networkReachable = true;
    int screenWidth = Device::DEFAULT_SCREEN_WIDTH;
    int screenHeight = Device::DEFAULT_SCREEN_HEIGHT;
    float dpi = Device::DEFAULT_DPI;
    int sleepTimeout = Device::SYSTEM_SETTING;
    bool quitRequested = false;
    Device::Hook quitHook;
    Device::Hook backgroundHook;
    bool pinned = false;
    Device::Clock::time_point pinnedAt;  // calendar time when the engine clock read engineAtPin
    double engineAtPin = 0.0;
    // May be empty; engine time then reads as 0 and a pinned calendar stands still.
    std::function<double()> engineTime;
};

DeviceState& State() {
    // Built on first use, so it is ready even for calls made during static initialisation.
    static DeviceState state;
    return state;
}

double EngineSeconds() {
    auto& s = State();
    return s.engineTime ? s.engineTime() : 0.0;
}

void LaunchWithXdgOpen(const std::string& url) {
    std::string program = "xdg-open";
    // The array must end in a null pointer. The whole link is one argument, so spaces or & in it
    // are not split or interpreted.
    std::vector<char*> argv = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid = 0;
    // A failed launch ends quietly here, and OpenURL still returns true: its result means the link
    // was accepted, not opened.
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return;
    // Reap it off the main thread so no zombie stays behind and the frame loop never waits.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
}

bool HasScheme(const std::string& url) {
    // RFC 3986: ALPHA *( ALPHA / DIGIT / "+" / "-" / "." ) ":"
    auto isAlpha = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    if (url.empty() || !isAlpha(url[0])) return false;
    for (size_t i = 1; i < url.size(); ++i) {
        char c = url[i];
        // Something must follow the colon, so "https:" alone is refused. A link such as "a/b:c"
        // fails earlier, at the slash.
        if (c == ':') return i + 1 < url.size();
        if (!isAlpha(c) && !isDigit(c) && c != '+' && c != '-' && c != '.') return false;
    }
    return false;
}

// Reads left to right with pos as the cursor. `number` takes an exact count of digits, and
// `literal` moves on only when its character is there, so it also serves for optional parts.
std::optional<Device::Clock::time_point> ParseIsoUtc(std::string_view text) {
    size_t pos = 0;
    auto number = [&](size_t digits, int& out) {
        if (pos + digits > text.size()) return false;
        // from_chars would accept a minus sign; checking the digits first rules that out and means
        // the conversion cannot fail.
        for (size_t i = 0; i < digits; ++i)
            if (text[pos + i] < '0' || text[pos + i] > '9') return false;
        std::from_chars(text.data() + pos, text.data() + pos + digits, out);
        pos += digits;
        return true;
    };
    auto literal = [&](char c) {
        if (pos >= text.size() || text[pos] != c) return false;
        ++pos;
        return true;
    };
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!number(4, year) || !literal('-') || !number(2, month) || !literal('-') || !number(2, day))
        return std::nullopt;
    if (pos >= text.size() || (text[pos] != 'T' && text[pos] != ' ')) return std::nullopt;
    ++pos;
    if (!number(2, hour) || !literal(':') || !number(2, minute)) return std::nullopt;
    double fraction = 0.0;
    if (literal(':')) {
        if (!number(2, second)) return std::nullopt;
        if (literal('.')) {
            size_t start = pos;
            while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') ++pos;
            // A point with no digits after it, as in "09:00:00.", is an error.
            if (pos == start) return std::nullopt;
            // from_chars ignores the locale, unlike stod.
            const std::string digits = "0." + std::string(text.substr(start, pos - start));
            std::from_chars(digits.data(), digits.data() + digits.size(), fraction);
        }
    }
    // The result is ignored because the Z is optional. An offset such as +02:00 is left over and
    // fails the next check.
    literal('Z');
    if (pos != text.size()) return std::nullopt;

    using namespace std::chrono;
    const year_month_day date{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                              std::chrono::day{static_cast<unsigned>(day)}};
    // ok() catches dates that do not exist, such as 2026-02-30. A leap second written as 60 is
    // refused too.
    if (!date.ok() || hour > 23 || minute > 59 || second > 59) return std::nullopt;
    auto point = sys_days{date} + hours{hour} + minutes{minute} + seconds{second};
    return time_point_cast<Device::Clock::duration>(point) +
           duration_cast<Device::Clock::duration>(duration<double>{fraction});
}

}  // namespace

bool Device::OpenURL(const std::string& url) {
    // Unsigned matters: where char is signed, UTF-8 bytes would be negative and count as control
    // characters.
    for (unsigned char c : url) {
        // Checked before the scheme, whose error message quotes the link, so no line break can
        // reach that message.
        if (c < 0x20 || c == 0x7f) {
            Trace::Error("Device: refused a link with control characters");
            return false;
        }
    }
    if (url.empty()) {
        Trace::Error("Device: refused an empty link");
        return false;
    }
    if (!HasScheme(url)) {
        Trace::Error("Device: refused a link without a scheme: " + url);
        return false;
    }
    Trace::Emit("url", {{"url", url}});
    auto& s = State();
    if (s.urlOpener) {
        // A copy, so an opener that replaces itself does not pull the rug from under its own call.
        auto opener = s.urlOpener;
        opener(url);
    } else {
        LaunchWithXdgOpen(url);
    }
    return true;
}

void Device::SetUrlOpener(UrlOpener opener) { State().urlOpener = std::move(opener); }

bool Device::IsNetworkReachable() { return State().networkReachable; }
void Device::SetNetworkReachable(bool reachable) { State().networkReachable = reachable; }

std::string Device::Version() { return "2.41"; }
std::string Device::ProductName() { return "ABC Tracing"; }

int Device::ScreenWidth() { return State().screenWidth; }
int Device::ScreenHeight() { return State().screenHeight; }
float Device::Dpi() { return State().dpi; }
void Device::SetScreenSize(int width, int height) {
    State().screenWidth = width;
    State().screenHeight = height;
}
void Device::SetDpi(float dpi) { State().dpi = dpi; }

int Device::SleepTimeout() { return State().sleepTimeout; }
void Device::SetSleepTimeout(int seconds) { State().sleepTimeout = seconds; }

void Device::Quit() {
    auto& s = State();
    if (s.quitRequested) return;
    // Set before the hook runs, so a hook that calls Quit again returns at once.
    s.quitRequested = true;
    Trace::Emit("quit");
    if (s.quitHook) {
        // Copied for the same reason as the link opener: the hook may replace itself while
        // running.
        auto hook = s.quitHook;
        hook();
    }
}

bool Device::QuitRequested() { return State().quitRequested; }
void Device::SetQuitHook(Hook hook) { State().quitHook = std::move(hook); }

void Device::MoveToBackground() {
    Trace::Emit("background");
    if (State().backgroundHook) {
        auto hook = State().backgroundHook;
        hook();
    }
}

void Device::SetBackgroundHook(Hook hook) { State().backgroundHook = std::move(hook); }

Device::Clock::time_point Device::Now() {
    auto& s = State();
    if (!s.pinned) return Clock::now();
    // Pinned at 09:00:00 when the engine read 5 s, the calendar shows 09:00:10 once it reads 15 s.
    const double elapsed = EngineSeconds() - s.engineAtPin;
    return s.pinnedAt + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>{elapsed});
}

bool Device::PinNow(std::string_view iso) {
    auto parsed = ParseIsoUtc(iso);
    if (!parsed) {
        Trace::Error("Device: cannot read the time '" + std::string(iso) +
                     "' (expected UTC like 2026-01-01T09:00:00)");
        return false;
    }
    auto& s = State();
    s.pinned = true;
    s.pinnedAt = *parsed;
    s.engineAtPin = EngineSeconds();
    return true;
}

void Device::UnpinNow() { State().pinned = false; }
bool Device::IsNowPinned() { return State().pinned; }

void Device::SetEngineTimeSource(std::function<double()> source) {
    auto& s = State();
    // Order matters: the old source is read for the last time here, then the new one gives the new
    // starting point. If the old reads 15 and the new 0, elapsed restarts at 0 from the moment
    // already reached.
    if (s.pinned) s.pinnedAt = Now();
    s.engineTime = std::move(source);
    s.engineAtPin = EngineSeconds();
}

// Also drops the hooks, the link opener and the engine time source, so they must be installed
// again afterwards.
void Device::Reset() { State() = DeviceState{}; }

}  // namespace engine
