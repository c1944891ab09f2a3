#pragma once
// A one-call message with a headline. Made by DialogBoxCreator at scale zero, shown 0.2 s after Open,
// destroyed 0.2 s after Close. It reports nothing: a control of its template (its close button) closes it.
#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/image.h"
#include "platform/engine/ref.h"
#include "platform/engine/text.h"
#include "ui/slide_popup.h"

class InfoBox final : public SlidePopup {
public:
    engine::Ref<engine::Text> messageBody;
    engine::Ref<engine::Text> headlineText;
    engine::Ref<engine::Image> image;
    engine::Ref<engine::GameObject> imageObj;
    float maxHeight = 450;

    void SetUpInfoBox(const std::string& body, const std::string& headline) {
        if (messageBody) messageBody->text = body;
        if (headlineText) headlineText->text = headline;
    }

    void Close() override { CloseBox(); }

protected:
    void OnCreate() override {}
    engine::Routine PopupOpen() override { return BoxOpen(); }
    engine::Routine RunPopupDestroy() override { return BoxDestroy(); }
};
