#pragma once
// What the grown-ups' buttons open in the menus, as slots filled by what the scenes build (and cleared when
// it goes). Each slot carries the operation's own name:
//   IsTrayOpen, TogglePanel   the main scene's options tray (OptionPanel fills both while it is Instance())
//   OnStartRatingProcess      the rate-us flow, started with no completion callback (RateUsProcess)
//   OnEscapePress             a back-key press for the scene's current input handler (UserInput fills it for
//                             its Instance())
// An empty slot is a scene built without that part: the button reports it (trace error) and does nothing.
// Main thread only.
#include <functional>

struct MenuSeams {
    static inline std::function<bool()> IsTrayOpen;
    static inline std::function<void()> TogglePanel;
    static inline std::function<void()> OnStartRatingProcess;
    static inline std::function<void()> OnEscapePress;

    static void Reset() {
        IsTrayOpen = nullptr;
        TogglePanel = nullptr;
        OnStartRatingProcess = nullptr;
        OnEscapePress = nullptr;
    }
};
