#pragma once
// The tracing-table scene's choice of table: upper case, lower case or numbers by the chosen sub-category. Any
// other sub-category (words, shapes, worksheets) has no table here, and the scene gives way to "MainScene" at
// once, without the fade. The banner stays hidden, once more half a second in (an advert network may show it
// late). Build the object inactive and activate it once its panels are set. Main thread only.
#include "platform/engine/component.h"
#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"

class TracingCatSelectedManager final : public engine::Component {
public:
    static constexpr float BANNER_RECHECK = 0.5f;

    engine::Ref<engine::GameObject> upperCase;
    engine::Ref<engine::GameObject> lowerCase;
    engine::Ref<engine::GameObject> number;

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    engine::Routine HideBannerLater();
};
