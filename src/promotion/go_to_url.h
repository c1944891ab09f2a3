#pragma once
// A web button (the maker's page): a click plays the button click and, once a grown-up has held the
// hold-to-confirm gate to the end, opens `url`. Only https: links are opened; anything else is refused with a
// trace error before the gate shows, as the link may come from configuration.
#include <string>

#include "ui/custom_button.h"

class GoToURL final : public CustomButton {
public:
    std::string url;

    void OnClickHandle() override;

    // An https: link with a host and no spaces or control characters.
    static bool IsWebLink(const std::string& link);
};
