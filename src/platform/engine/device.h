#pragma once
// The device seam: the app's view of the machine it runs on. A static facade with process-wide state,
// main thread only. Backends fill in what they know (screen, reachability, engine time) and install hooks for
// the effects (opening a link, quitting, going to the background); feature code only reads and asks.
// Every outward effect emits its trace line here, before the hook runs, so every backend traces alike.
// Reset() puts everything back to the start-up state (tests).
#include <chrono>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Device {
public:
    using Clock = std::chrono::system_clock;
    using UrlOpener = std::function<void(const std::string& url)>;
    using Hook = std::function<void()>;

    // Sleep time-out values besides a number of seconds.
    static constexpr int NEVER_SLEEP = -1;
    static constexpr int SYSTEM_SETTING = -2;

    static constexpr int DEFAULT_SCREEN_WIDTH = 1280;
    static constexpr int DEFAULT_SCREEN_HEIGHT = 800;
    static constexpr float DEFAULT_DPI = 96.0f;

    // Emits {"ev":"url","url":…} and hands the link to the opener. With no opener installed the desktop one
    // runs `xdg-open URL` (posix_spawnp, argv only, never a shell). A link that is empty, has control
    // characters or does not start with a scheme ("https:", "market:", …) is refused with Trace::Error and
    // returns false; the scheme rule also keeps a link from reading as an option to the opener.
    static bool OpenURL(const std::string& url);
    // Replaces the launch (the headless runner installs one that does nothing); nullptr restores xdg-open.
    static void SetUrlOpener(UrlOpener opener);

    static bool IsNetworkReachable();
    static void SetNetworkReachable(bool reachable);

    static std::string Version();      // "2.41"
    static std::string ProductName();  // "ABC Tracing"

    // Set by the backend when the window or surface changes.
    static int ScreenWidth();
    static int ScreenHeight();
    static float Dpi();
    static void SetScreenSize(int width, int height);
    static void SetDpi(float dpi);

    // Seconds of no input before the screen may dim, or NEVER_SLEEP / SYSTEM_SETTING.
    static int SleepTimeout();
    static void SetSleepTimeout(int seconds);

    // First call emits {"ev":"quit"} and runs the quit hook (the engine stops its loop); later calls do nothing.
    static void Quit();
    static bool QuitRequested();
    static void SetQuitHook(Hook hook);

    // Emits {"ev":"background"} and runs the background hook, each call.
    static void MoveToBackground();
    static void SetBackgroundHook(Hook hook);

    // Calendar time. The real clock unless pinned; pinned time moves on with engine time, so a headless run
    // of 10 s moves the pinned calendar 10 s.
    static Clock::time_point Now();
    // Pins the calendar at an ISO-8601 UTC time: 2026-01-01T09:00:00 (also with a space for "T", ":SS"
    // left out, a fraction of a second, or a trailing "Z"). Bad text: Trace::Error, returns false, no change.
    static bool PinNow(std::string_view iso);
    static void UnpinNow();
    static bool IsNowPinned();
    // Engine seconds since start; the pinned calendar follows it. Changing the source keeps Now() where it is.
    static void SetEngineTimeSource(std::function<double()> source);

    static void Reset();
};

}  // namespace engine
