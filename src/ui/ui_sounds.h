#pragma once
// The three interface sounds a popup makes. The sound-effect pool is wired in by whoever owns it (Install);
// until then, and whenever a slot is empty, the call is silent. Main thread only.
#include <functional>

class UiSounds {
public:
    struct Players {
        std::function<void()> plopIn;
        std::function<void()> closeButtonClick;
        std::function<void()> buttonClick;
    };

    static void Install(Players players) { players_ = std::move(players); }
    static void Uninstall() { players_ = {}; }

    static void PlayPlopIn() { Run(players_.plopIn); }
    static void PlayCloseButtonClick() { Run(players_.closeButtonClick); }
    static void PlayButtonClick() { Run(players_.buttonClick); }

private:
    static void Run(const std::function<void()>& fn) {
        if (fn) fn();
    }
    static inline Players players_;
};
