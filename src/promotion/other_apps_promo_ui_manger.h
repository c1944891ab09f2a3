#pragma once
// OtherAppsPromoUIManger: one app's tile in the more-apps panel. LoadPromoImage(texture, storeLink) drops every
// earlier click handler of the tile's button and binds one that opens `storeLink`, and shows `texture` when there
// is one (otherwise the tile keeps its template picture).
// A tap opens the grown-ups' hold gate first (ButtonAnimatorHandler): a child's tap alone never leaves the app.
// Only an https: or market: link with no space or control character is opened; anything else is a trace error
// and opens nothing. The link is opened as it stands, through the device seam.
#include <memory>
#include <string>

#include "platform/engine/button.h"
#include "platform/engine/component.h"
#include "platform/engine/image.h"
#include "platform/engine/picture.h"
#include "platform/engine/ref.h"

class OtherAppsPromoUIManger final : public engine::Component {
public:
    engine::Ref<engine::Image> PromoImage;
    engine::Ref<engine::Button> Button;

    void LoadPromoImage(std::shared_ptr<engine::Picture> texture, const std::string& storeLink);
    const std::string& StoreLinkInUse() const { return storeLink_; }

    static bool IsOpenableLink(const std::string& link);
    // Opens the link when it may be opened (after the gate); true when it was handed to the device.
    static bool OpenStoreLink(const std::string& link);

private:
    void OnTap();

    std::string storeLink_;
};
