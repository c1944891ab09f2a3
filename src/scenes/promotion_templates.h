#pragma once
// The main menu's promotion surfaces, built in code:
//   "RoundPromoButton"  a round icon in the bottom-left corner that shows our apps in turn (PROMO_DELAY s each);
//                       a tap opens "RoundPromoCard", the app's big poster for the child to look at, with the
//                       grown-ups' store button "RoundPromoStore" and the maker's web page "MakerPage" (both
//                       through the hold gate); a tap on the poster opens "RoundPromo" behind the hold gate
//   "RoundPromo"        the grown-ups' popup of one app: its poster (tap for the next picture) and "RoundPromoGet"
//   "PromoHandler"      the promo popup: one app's poster and "PromoGet" (through the hold gate), closed with
//                       "PromoClose"; offered by "PromoOffer" (below)
// Store ids are those of the house advert's posters (settings "house_promos"); the web page is the maker's site
// (settings "visit_us_url").
//
// The promo popup's moment: once a process, on the first opening of the main menu, when the menu has been up
// OFFER_DELAY s and the voice has finished the welcome (waiting at most VOICE_WAIT s for it), on an
// even-numbered session. A menu showing the first-run tutorial offers nothing that session: the tutorial has
// the child's attention, and the tutorial hides the round promo button while it is up. Nor does a menu the
// child has already pressed on before that moment: the offer never covers what the child opened.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/game_object.h"
#include "platform/engine/math.h"
#include "promotion/promo_handler.h"
#include "promotion/round_promo.h"
#include "promotion/round_promo_info.h"
#include "promotion/round_promo_panel.h"

namespace scenes {

struct PromotionNames {
    static constexpr const char* ROUND_BUTTON = "RoundPromoButton";
    static constexpr const char* ROUND_CARD = "RoundPromoCard";
    static constexpr const char* ROUND_PICTURE = "RoundPromoPicture";
    static constexpr const char* ROUND_STORE = "RoundPromoStore";
    static constexpr const char* ROUND_CARD_CLOSE = "RoundPromoCardClose";
    static constexpr const char* MAKER_PAGE = "MakerPage";
    static constexpr const char* ROUND_POPUP = "RoundPromo";
    static constexpr const char* ROUND_POPUP_IMAGE = "RoundPromoImage";
    static constexpr const char* ROUND_POPUP_GET = "RoundPromoGet";
    static constexpr const char* ROUND_POPUP_CLOSE = "RoundPromoClose";
    static constexpr const char* PROMO_POPUP = "PromoHandler";
    static constexpr const char* PROMO_IMAGE = "PromoImage";
    static constexpr const char* PROMO_GET = "PromoGet";
    static constexpr const char* PROMO_CLOSE = "PromoClose";
    static constexpr const char* OFFER = "PromoOffer";
    static constexpr float OFFER_DELAY = 1.5f;
    static constexpr float VOICE_WAIT = 8.0f;
    static constexpr float ROUND_BUTTON_SIDE = 150;
};

// The round icons (content/pictures/promotions, cut from the posters by tools/gen_promo_icons.py), in the
// order of the house advert's posters.
const std::vector<std::string>& RoundPromoIcons();
// The round promo button's apps: the house promos with their round icons and posters.
std::vector<RoundPromoInfo> RoundPromos();

RoundPromoPanel* BuildRoundPromoButton(engine::GameObject* canvas);
RoundPromo* BuildRoundPromoPopup(engine::GameObject* canvas);
PromoHandler* BuildPromoPopup(engine::GameObject* canvas);

// Everything above on the main menu's canvas, with the promo popup's offer.
void BuildPromotionSurfaces(engine::GameObject* canvas);

}  // namespace scenes
