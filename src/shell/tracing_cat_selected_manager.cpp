/*
 * Activates one of three tables according to the sub-category held in AppConstants, or loads the
 * main scene when none fits. The choice falls at creation; the start hides the banner and launches
 * a routine that hides it again after a delay.
 */
#include "shell/tracing_cat_selected_manager.h"

#include "platform/engine/engine.h"
#include "services/ads/banner_service.h"
#include "shell/app_constants.h"

void TracingCatSelectedManager::OnCreate() {
    engine::GameObject* table = nullptr;
    switch (AppConstants::selectedSubCategoryType) {
        case SubCategoryType::UPPERCASE: table = upperCase.Get(); break;
        case SubCategoryType::LOWERCASE: table = lowerCase.Get(); break;
        case SubCategoryType::NUMBER: table = number.Get(); break;
        default:
            engine::Engine::Current().Scenes().LoadScene(SceneNames::MAIN_SCENE);
            return;
    }
    // A table reference left unset activates nothing and causes no scene change.
    if (table) table->SetActive(true);
}

void TracingCatSelectedManager::OnStart() {
    qmk::ads::BannerService::SetBannerActive(false);
    StartRoutine(HideBannerLater());
}

engine::Routine TracingCatSelectedManager::HideBannerLater() {
    co_await engine::Seconds(BANNER_RECHECK);
    qmk::ads::BannerService::SetBannerActive(false);
}
