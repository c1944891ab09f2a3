/*
 * Runs the slide popup's own set-up, then registers the newest popup as the instance.
 */
#include "ui/faq_panel.h"

void FAQPanel::OnCreate() {
    SlidePopup::OnCreate();
    instance_ = this;
}
