#pragma once
// The help button: its click plays the button click and shows `message` in an info box headed "Info".
// With no box creator in the scene the click is reported (trace error).
#include <string>

#include "ui/custom_button.h"

class HelpButton : public CustomButton {
public:
    static constexpr const char* HEADLINE = "Info";

    std::string message;

    void OnClickHandle() override;
};
