#pragma once
// The round promo popup: one promoted app (`chosenPromo`) for grown-ups. Open reports "RoundPromo Button
// Clicked RoundPromo", picks a random picture of the app and opens the hold gate; only a completed hold slides
// the popup open. Its store button (OnClickHandle) reports "GoingToMarket RoundPromo" and opens the app's page,
// which reports "GoingToMarket Promo". ScrollPromo shows the app's next picture, the first after the last.
// Newest-wins: the last one created is Instance() until it is destroyed.
#include <string>

#include "platform/engine/image.h"
#include "platform/engine/ref.h"
#include "promotion/promo_info.h"
#include "ui/slide_popup.h"

class RoundPromo final : public SlidePopup {
public:
    engine::Ref<engine::Image> image;
    std::string url;
    PromoInfo chosenPromo;

    static RoundPromo* Instance() { return instance_.Get(); }

    void Open(IPanelManager* panelManager) override;
    void Close() override;
    void OnClickHandle();
    void ScrollPromo();

protected:
    void OnCreate() override;

private:
    static inline engine::Ref<RoundPromo> instance_;
};
