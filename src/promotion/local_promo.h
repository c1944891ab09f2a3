#pragma once
// The local poster: when created it hides `poster`, picks one of `promo` at random and reports through Show()
// that it has nothing to show, so the poster stays hidden. ParentalClick hands on to `sp`; PromoComplete hides
// the poster, forgets `sp` and asks `showAds` (or the newest ShowAds) to bring the banners back.
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/engine/ref.h"
#include "promotion/promo.h"
#include "promotion/show_promo.h"
#include "services/ads/show_ads.h"

class LocalPromo final : public engine::Component {
public:
    engine::Ref<engine::GameObject> poster;
    engine::Ref<engine::Image> promoIcon;
    std::vector<Promo> promo;
    int32_t currentPromo = -1;
    engine::Ref<ShowPromo> sp;
    engine::Ref<qmk::ads::ShowAds> showAds;

    bool Show();
    void ParentalClick();
    void PromoComplete();

protected:
    void OnCreate() override;
};
