#pragma once
// The house advert's popup, packaged as the template "InternalAd": a dimmed full-screen backdrop, a framed
// card almost as big as the screen, the promoted app's picture filling it (the picture is the button that
// leads, through the grown-ups' hold gate, to the store page), a big red close disc on the card's corner and a
// small "Ad" tag. The hold gate it uses is built beside it, under the same parent, so it draws over the
// advert when it opens.
// Promos: the pictures are packaged (HOUSE_PICTURES, painted by tools/gen_house_ad_pictures.py); the store
// ids are deployment configuration, the settings key "house_promos" (a list of store ids, in the pictures'
// order). A list of the wrong kind, or an id that would not make a store link, is reported and the sample
// ids stand in for it.
#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "promotion/promo_info.h"

namespace scenes {

struct InternalAdTemplate {
    static constexpr const char* TEMPLATE = "InternalAd";
    static constexpr const char* ROOT = "InternalAd";
    static constexpr const char* PICTURE = "InternalAdPicture";
    static constexpr const char* CLOSE_BUTTON = "InternalAdClose";
    static constexpr const char* GATE = "InternalAdGate";
    static constexpr const char* TAG = "Ad";
    static constexpr const char* PROMOS_KEY = "house_promos";
    static constexpr engine::Vector2 CARD_SIZE{1120, 720};
    static constexpr engine::Vector2 PICTURE_SIZE{1040, 650};

    static const std::vector<std::string>& HousePictures();
    static const std::vector<std::string>& SampleStoreIds();
};

// The promos as configured: one per packaged picture that has a usable store id.
std::vector<PromoInfo> HousePromos();

// Registers the template (again is harmless).
void RegisterInternalAdTemplate();

}  // namespace scenes
