/*
 * Drives one app tile, from loading its picture and link to opening the store. A tap goes through
 * the hold gate, and the link is checked only afterwards, in OpenStoreLink.
 */
#include "promotion/other_apps_promo_ui_manger.h"

#include <cctype>

#include "platform/engine/device.h"
#include "platform/engine/event.h"
#include "platform/engine/sprite.h"
#include "platform/engine/trace.h"
#include "ui/button_animator_handler.h"

namespace {

bool StartsWithNoCase(const std::string& text, const char* prefix) {
    size_t i = 0;
    for (; prefix[i]; ++i)
        if (i >= text.size() || std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return text.size() > i;
}

}  // namespace

bool OtherAppsPromoUIManger::IsOpenableLink(const std::string& link) {
    for (unsigned char c : link)
        if (c <= 0x20 || c == 0x7f) return false;
    return StartsWithNoCase(link, "https://") || StartsWithNoCase(link, "market://");
}

bool OtherAppsPromoUIManger::OpenStoreLink(const std::string& link) {
    if (!IsOpenableLink(link)) {
        engine::Trace::Error("more-apps store link " + engine::Trace::Quoted(link, 300) +
                             " is not an https: or market: link; not opened");
        return false;
    }
    return engine::Device::OpenURL(link);
}

void OtherAppsPromoUIManger::LoadPromoImage(std::shared_ptr<engine::Picture> texture, const std::string& storeLink) {
    storeLink_ = storeLink;
    if (engine::Button* button = Button.Get()) {
        // Tiles can be loaded again; without the clearing, one tap would run a handler for each
        // load.
        button->onClick.Clear();
        button->onClick.Add(engine::Delegate<>::Owned(gameObject(), [this] { OnTap(); }));
    }
    if (texture)
        if (engine::Image* image = PromoImage.Get()) image->sprite = engine::Sprite::FromPicture(texture);
}

void OtherAppsPromoUIManger::OnTap() {
    // The copy lets the gate's callback run without this tile, and a reload during the hold does
    // not change which link opens.
    const std::string link = storeLink_;
    ButtonAnimatorHandler::OpenBehind([link] { OpenStoreLink(link); },
                                      "more-apps tile: no grown-ups' gate in this scene; the store link stays closed");
}
