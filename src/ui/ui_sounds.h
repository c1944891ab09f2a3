#pragma once
// The three interface sounds a popup makes. They play through the scene's sound-effect pool
// (OtherAudioSources::Instance) unless other players are installed (tests record them this way); with
// neither, or with an empty slot, the call is silent. Main thread only.
#include <functional>

#include "audio/other_audio_sources.h"

class UiSounds {
public:
    struct Players {
        std::function<void()> plopIn;
        std::function<void()> closeButtonClick;
        std::function<void()> buttonClick;
    };

    static void Install(Players players) {
        players_ = std::move(players);
        installed_ = true;
    }
    static void Uninstall() {
        players_ = {};
        installed_ = false;
    }

    static void PlayPlopIn() { Run(players_.plopIn, &OtherAudioSources::PlayPlopIn); }
    static void PlayCloseButtonClick() { Run(players_.closeButtonClick, &OtherAudioSources::PlayCloseButtonClick); }
    static void PlayButtonClick() { Run(players_.buttonClick, &OtherAudioSources::PlayButtonClick); }

private:
    static void Run(const std::function<void()>& fn, void (OtherAudioSources::*pooled)()) {
        if (installed_) {
            if (fn) fn();
        } else if (OtherAudioSources* pool = OtherAudioSources::Instance()) {
            (pool->*pooled)();
        }
    }
    static inline Players players_;
    static inline bool installed_ = false;
};
