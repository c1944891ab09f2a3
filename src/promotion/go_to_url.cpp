/*
 * Checks a web button's link first and only then passes a copy of it to the hold gate.
 */
#include "promotion/go_to_url.h"

#include "platform/engine/device.h"
#include "platform/engine/game_object.h"
#include "platform/engine/trace.h"
#include "promotion/go_to_market_url.h"
#include "ui/ui_sounds.h"

bool GoToURL::IsWebLink(const std::string& link) {
    static constexpr std::string_view SCHEME = "https://";
    if (link.size() <= SCHEME.size() || link.size() > 2048 || link.compare(0, SCHEME.size(), SCHEME) != 0)
        return false;
    if (link[SCHEME.size()] == '/') return false;  // no host
    // Read as unsigned, so bytes of 0x80 and above do not turn negative and count as control
    // characters.
    for (unsigned char c : link)
        if (c <= ' ' || c == 0x7f || c == '"' || c == '\\') return false;
    return true;
}

void GoToURL::OnClickHandle() {
    UiSounds::PlayButtonClick();
    if (!IsWebLink(url)) {
        engine::Trace::Error("web button " + gameObject()->name + ": \"" + url + "\" is not an https: link");
        return;
    }
    const std::string link = url;
    OpenBehindHoldGate("web button " + gameObject()->name, [link] { engine::Device::OpenURL(link); });
}
