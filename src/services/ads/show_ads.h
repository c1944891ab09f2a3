#pragma once
// Switches the banners on for an activity scene that carries it: when it starts, unless this is the app's first
// run or adverts are off. Show() asks again (off, then on), which is how a closed house promotion brings the
// banners back; Hide() only forgets that this one asked. The newest one is `instance` until it is destroyed.
#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace qmk::ads {

class ShowAds final : public engine::Component {
public:
    bool adshown = false;

    static ShowAds* instance() { return instance_.Get(); }

    void Show();
    void Hide();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<ShowAds> instance_;
};

}  // namespace qmk::ads
