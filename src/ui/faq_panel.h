#pragma once
// The FAQ popup: a slide popup with the grown-ups' questions and answers. Newest-wins singleton (Instance).
#include "platform/engine/ref.h"
#include "ui/slide_popup.h"

class FAQPanel : public SlidePopup {
public:
    static FAQPanel* Instance() { return instance_.Get(); }

protected:
    void OnCreate() override;

private:
    static inline engine::Ref<FAQPanel> instance_;
};
