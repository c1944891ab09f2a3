#pragma once
// The promo popup: one promoted app's picture, offered on even-numbered sessions. A caller asks CanShowPromo
// (false on an odd session count, else whether `promos` holds any) and only then calls ShowPromo(GetPromo()).
// The store button (OnClickHandle) opens the app's page ("GoingToMarket Promo") once a grown-up has held the
// hold gate to the end. Close slides it shut and plays the main menu's greeting.
// Newest-wins: the last one created is Instance() until it is destroyed.
#include <string>
#include <vector>

#include "platform/engine/image.h"
#include "platform/engine/ref.h"
#include "promotion/promo_info.h"
#include "ui/slide_popup.h"

class PromoHandler final : public SlidePopup {
public:
    engine::Ref<engine::Image> image;
    std::vector<PromoInfo> promos;
    std::string url;

    static PromoHandler* Instance() { return instance_.Get(); }

    bool CanShowPromo() const;
    // A random entry of `promos` (an empty record when there is none).
    PromoInfo GetPromo() const;
    void ShowPromo(const PromoInfo& promoInfo);
    void OnClickHandle();
    void Close() override;

protected:
    void OnCreate() override;

private:
    static inline engine::Ref<PromoHandler> instance_;
};
