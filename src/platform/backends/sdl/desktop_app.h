#pragma once
// The desktop app: an SDL window ("ABC Tracing", resizable, options.width x options.height, --fullscreen for
// full-screen desktop mode, F11 toggles) drawn by SceneRenderer, sound through SdlAudioDevice, input through
// SdlInput.
//   interactive  the engine runs on real time at the display's rate (vsync; paced by sleeping when the
//                renderer cannot wait for the display), dt clamped to MAX_DT after a stall
//   scripted     with --script, --seconds or --screenshot: ScriptRunner steps a fixed 1/fps a frame, still
//                polling window events and presenting every frame; pointer and keys from the person at the
//                machine are ignored so runs repeat. It ends when the script does.
// Each frame: events, Engine::Step, render, present. The engine's screen is the drawable in pixels (larger than
// the window on high-DPI screens); resizing updates Device::SetScreenSize. Closing the window, or the app's own
// quit, goes through Device::Quit (trace line, engine Quit) and ends the loop. Device::MoveToBackground
// minimises the window; the OS taking the app to the background (mobile) pauses engine and sound.
// Exit status: the script's (0 or 1) or 0 interactive; 2 when it cannot start, including "no display" (SDL
// found only its offscreen or dummy video driver and SDL_VIDEODRIVER did not ask for it).
#include "platform/backends/launch_options.h"
#include "platform/backends/script_runner.h"

namespace backends::sdl {

constexpr float MAX_DT = 0.1f;
constexpr const char* WINDOW_TITLE = "ABC Tracing";

int RunDesktop(const LaunchOptions& options, const RunnerHooks& hooks);

}  // namespace backends::sdl
