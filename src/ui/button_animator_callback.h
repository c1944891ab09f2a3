#pragma once
// Sits beside the hold button's animator and hands the end of its hold state to the gate above
// (ButtonAnimatorHandler::OnComplete). Other states' ends are not its business.
#include <string>

#include "platform/engine/component.h"

class ButtonAnimatorCallback : public engine::Component {
public:
    void OnComplete();

protected:
    void OnCreate() override;

private:
    void OnStateEnd(const std::string& state);
};
