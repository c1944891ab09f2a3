#pragma once
// The local poster's store link: ClickButton opens `promo`'s store page (reported as None) and then calls
// `complete`. A child's tap alone opens nothing: the page waits for the grown-ups' gate, `parental` when the
// poster carries one, else the scene's hold gate; a gate left unfinished opens nothing and completes nothing.
#include <functional>

#include "platform/engine/button.h"
#include "platform/engine/component.h"
#include "platform/engine/image.h"
#include "platform/engine/ref.h"
#include "promotion/promo.h"
#include "promotion/promo_parental.h"

class ShowPromo final : public engine::Component {
public:
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Image> image;
    engine::Ref<PromoParental> parental;
    Promo promo;
    std::function<void()> complete;

    void ClickButton();

private:
    void OpenStore();
};
