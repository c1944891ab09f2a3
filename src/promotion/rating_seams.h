#pragma once
// What the rating flow asks of the menus, as slots the scenes fill in when they are built (and clear when they
// go), named after the operations they stand for:
//   ShowRateUs          the main menu's rate-us button (MainButton::ShowRateUs); empty: no menu, nothing to hide
//   OpenButtonHandler   a stand-in for the grown-ups' hold-to-confirm gate; its callback gets true only when the
//                       hold went to the end. Empty: the scene's ButtonAnimatorHandler; with neither,
//                       RateUsParental refuses (trace error) rather than start a grown-up flow ungated.
// Main thread only.
#include <functional>

struct RatingSeams {
    static inline std::function<void(bool)> ShowRateUs;
    static inline std::function<void(std::function<void(bool)>)> OpenButtonHandler;

    static void Reset() {
        ShowRateUs = nullptr;
        OpenButtonHandler = nullptr;
    }
};
