#pragma once
// The round promo button and its big picture. When it starts it takes the first of `allPromoData` and changes
// the icon at once and every AppConstants::PROMO_DELAY seconds after: `roundPromoImage` shows the next entry's
// round icon, back to the first after the last. ShowPromo() reports "RoundPromo Button Clicked RoundPromo" and
// shows a random large picture of the app on the icon in `mainImage` (opening `bigPicture` when set).
// OnClickHandle(), the big picture's store button, reports "GoingToMarket RoundPromo" and opens the hold gate;
// the store page opens only once a grown-up has held it to the end.
// Newest-wins: the last one created is Instance() until it is destroyed.
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/image.h"
#include "platform/engine/ref.h"
#include "promotion/round_promo_info.h"
#include "ui/slide_popup.h"

class RoundPromoPanel final : public engine::Component {
public:
    static constexpr const char* ICON_CHANGE = "RoundPromoIcon";
    static constexpr const char* CLICKED_EVENT = "RoundPromo Button Clicked ";

    engine::Ref<engine::Image> roundPromoImage;
    engine::Ref<engine::Image> mainImage;
    engine::Ref<SlidePopup> bigPicture;
    std::vector<RoundPromoInfo> allPromoData;
    RoundPromoInfo chosenPromo;
    int32_t currentElement = 0;
    std::string marketUrl;

    static RoundPromoPanel* Instance() { return instance_.Get(); }

    void OnClickHandle();
    void ShowPromo();

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void ChangeIcon();

    static inline engine::Ref<RoundPromoPanel> instance_;
};
