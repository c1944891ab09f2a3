/*
 * Opens the panel chosen in the main menu: OnCreate() gives the navigation button its main-back
 * action, and OnStart() then shows the panel and turns the banner off.
 */
#include "shell/category_selector.h"

#include "services/ads/banner_service.h"
#include "shell/app_constants.h"
#include "shell/game_scene_changer.h"

void CategorySelector::OnCreate() {
    instance_ = this;
    if (GameSceneChanger* changer = GameSceneChanger::Instance()) changer->SetMainBack();
}

void CategorySelector::OnStart() {
    PanelActivate();
    qmk::ads::BannerService::SetBannerActive(false);
}

void CategorySelector::PanelActivate() {
    if (!AppConstants::Panels) return;
    const std::string& token = *AppConstants::Panels;
    engine::GameObject* panel = nullptr;
    if (token == MenuStateTokens::MAIN_SCENE_ALPHABET) panel = Alphabets.Get();
    else if (token == MenuStateTokens::MAIN_SCENE_NUMBER) panel = Numbers.Get();
    else if (token == MenuStateTokens::MAIN_SCENE_SHAPE) panel = Shapes.Get();
    // A token of another kind, such as "Categories_Number", leaves panel null and no panel is
    // switched on.
    if (panel) panel->SetActive(true);
}
