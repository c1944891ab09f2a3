/*
 * Keeps a poster hidden and passes calls on to other components through Refs, each tested before
 * use.
 */
#include "promotion/local_promo.h"

#include "platform/engine/random.h"

void LocalPromo::OnCreate() {
    if (engine::GameObject* o = poster.Get()) o->SetActive(false);
    // An empty list gives -1, so the random pick is never asked to choose from nothing.
    currentPromo = promo.empty() ? -1 : engine::Random::Range(0, static_cast<int>(promo.size()));
    Show();
}

bool LocalPromo::Show() { return false; }

void LocalPromo::ParentalClick() {
    if (ShowPromo* s = sp.Get()) s->ClickButton();
}

void LocalPromo::PromoComplete() {
    if (engine::GameObject* o = poster.Get()) o->SetActive(false);
    sp = nullptr;
    qmk::ads::ShowAds* ads = showAds.Get();
    if (!ads) ads = qmk::ads::ShowAds::instance();
    if (ads) ads->Show();
}
