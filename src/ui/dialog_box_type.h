#pragma once
// The kind of a dialog; it only picks the dialog's template (headline and picture). 0 is not a kind.
#include <cstdint>

enum class DialogBoxType : int32_t {
    Settings = 1,
    Info = 2,
    ParentalControls = 3,
    Feedback = 4,
    Thanks = 5,
};
