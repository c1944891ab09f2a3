/*
 * Registers the newest panel as the instance and follows its opening with the voice prompt.
 */
#include "promotion/more_apps_panel.h"

#include "audio/talker.h"

void MoreAppsPanel::OnCreate() {
    instance_ = this;
    SlidePopup::OnCreate();
}

void MoreAppsPanel::Open(IPanelManager* panelManager) {
    SlidePopup::Open(panelManager);
    if (Talker* talker = Talker::Instance()) talker->PlayMoreAppsAudio();
}
