#pragma once
// The base of the app's buttons: takes the click of the Button on its object (adding one when there is none)
// and hands it to OnClickHandle, which plays the button click.
// Build the object inactive and activate it once configured: the click is bound at creation.
#include "platform/engine/button.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"

class CustomButton : public engine::Component {
public:
    virtual void OnClickHandle();

    engine::Button* button() const { return button_.Get(); }

protected:
    void OnCreate() override;

private:
    engine::Ref<engine::Button> button_;
};
