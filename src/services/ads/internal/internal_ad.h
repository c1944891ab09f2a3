#pragma once
// The house advert: a full-screen popup with a picture of one of our other apps, reused for every showing.
// One for the whole process: the first to be created is Instance() and its object is kept across scene loads;
// a later one removes only its own component.
//
//   ShowAd()     a promo drawn uniformly at random, its first picture in `whiteImage`, the popup opened
//   OnClose()    the popup closes (it stays in the scene, parked), then `onClose` runs, once per showing
//   OnClicked()  the picture: a grown-up has to pass the hold-to-confirm gate first, then the store page of the
//                promo on screen opens; the popup stays open either way
// A popup whose object goes while it is open still runs `onClose` once, so whoever waits for its end is
// always answered (not at the end of the process, when the whole persistent canvas goes).
// A promo list that is empty, or a promo without a picture, is reported and not shown.
#include <cstdint>
#include <vector>

#include "platform/engine/event.h"
#include "platform/engine/image.h"
#include "platform/engine/ref.h"
#include "promotion/promo_info.h"
#include "ui/button_animator_handler.h"
#include "ui/slide_popup.h"

class InternalAd : public SlidePopup {
public:
    engine::Ref<engine::Image> whiteImage;
    std::vector<PromoInfo> promos;
    engine::Event<> onClose;
    int32_t currentElement = 0;
    // The gate in front of the store link; when unset (or gone) the scene's gate, ButtonAnimatorHandler::Instance().
    engine::Ref<ButtonAnimatorHandler> gate;

    static InternalAd* Instance() { return instance_.Get(); }

    void ShowAd();
    void OnClose();
    void OnClicked();

    // From ShowAd until its OnClose (or the end of its object).
    bool IsShowing() const { return showing_; }

    static void ResetForTests() { instance_.Reset(); }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    ButtonAnimatorHandler* Gate() const;
    void OpenAfterGate();

    static inline engine::Ref<InternalAd> instance_;
    bool showing_ = false;
};
