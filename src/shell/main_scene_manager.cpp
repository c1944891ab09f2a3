/*
 * Turns a menu tap into a scene change and leaves behind the state the next scene depends on, such
 * as the chosen type and panel token in AppConstants. The tap handlers share catSelected: the
 * first tap sets it and nothing here clears it, so later taps cannot start a second change. Each
 * handler also stores a start time, from which the time spent in the activity can be worked out
 * later.
 */
#include "shell/main_scene_manager.h"

#include <string>

#include "audio/other_audio_sources.h"
#include "platform/engine/trace.h"
#include "services/ads/banner_service.h"
#include "shell/app_constants.h"
#include "shell/game_scene_changer.h"
#include "shell/local_storage.h"
#include "telemetry/analytics_script.h"
#include "tracing/shapes_manager.h"

namespace {

// Without a scene changer only the error is written, and the caller carries on with its click and
// start time.
void RequestScene(const char* scene) {
    if (GameSceneChanger* changer = GameSceneChanger::Instance()) changer->ChangeScene(scene, false);
    else engine::Trace::Error(std::string("no scene changer to open \"") + scene + "\"");
}

void PlayClick() {
    if (OtherAudioSources* pool = OtherAudioSources::Instance()) pool->PlayButtonClick();
}

// A null button becomes an empty name, so the callers can parse and report it like any other.
std::string NameOf(const engine::GameObject* button) { return button ? button->name : std::string(); }

}  // namespace

void MainSceneManager::OnCreate() { qmk::ads::BannerService::SetBannerActive(false); }

// Claims the one tap this menu accepts. In a quick double tap the first call gives true and the
// second false, so it must come before a handler changes any shared state.
bool MainSceneManager::Take() {
    if (catSelected) return false;
    catSelected = true;
    return true;
}

void MainSceneManager::OnButtonClicked(const engine::GameObject* categoryName) {
    if (!Take()) return;
    const std::string name = NameOf(categoryName);
    const std::optional<CategoryType> type = ParseCategoryType(name);
    if (!type) {
        engine::Trace::Error("menu button \"" + name + "\" is no category");
        return;
    }
    AppConstants::selectedCategoryType = *type;
    std::string value;
    switch (*type) {
        case CategoryType::ALPHABET: AppConstants::Panels = MenuStateTokens::MAIN_SCENE_ALPHABET; break;
        case CategoryType::NUMBERS: AppConstants::Panels = MenuStateTokens::MAIN_SCENE_NUMBER; break;
        case CategoryType::SHAPE:
            AppConstants::Panels = MenuStateTokens::MAIN_SCENE_SHAPE;
            // Only the shape category sends a value with its event, the count as decimal text; the
            // other two send it empty.
            value = std::to_string(AnalyticsScript::GetCountForEvent(VIDEO_COUNT));
            break;
    }
    RequestScene(SceneNames::CATEGORIES);
    PlayClick();
    if (IAnalytics* analytics = AnalyticsScript::Instance()) analytics->SendEvent(MAIN_ACTIVITY_EVENT, name, value);
    // The key is the type's name, not the button's, so whoever reads the time back must build it
    // from the type as well.
    LocalStorage::SetStartTime(CategoryTypeName(*type));
}

void MainSceneManager::OnAlphabetSubCategoryClicked(const engine::GameObject* categoryName) {
    SubCategoryClicked(categoryName, true);
}

void MainSceneManager::OnNumberSubCategoryClicked(const engine::GameObject* categoryName) {
    SubCategoryClicked(categoryName, false);
}

void MainSceneManager::SubCategoryClicked(const engine::GameObject* button, bool letters) {
    if (!Take()) return;
    const std::string name = NameOf(button);
    const std::optional<SubCategoryType> type = ParseSubCategoryType(name);
    if (!type) {
        engine::Trace::Error("menu button \"" + name + "\" is no sub-category");
        return;
    }
    // Uppercase, lowercase and number all open the same tracing scene, so the scene name alone
    // does not say which was tapped; this value does.
    AppConstants::selectedSubCategoryType = *type;
    if (letters && (*type == SubCategoryType::UPPERCASE || *type == SubCategoryType::LOWERCASE)) {
        RequestScene(SceneNames::TRACING_MAIN);
        PlayClick();
    } else if (letters && *type == SubCategoryType::WORD) {
        // The game scene is opened for words by way of these two statics, so both are set before
        // the scene is asked for.
        ABC::Tracing::ShapesManager::shapeManagerReference = WORD_CATALOGUE;
        ABC::Tracing::TableShape::selectedShape = tempTableShape;
        RequestScene(SceneNames::GAME);
        PlayClick();
    } else if (!letters && *type == SubCategoryType::NUMBER) {
        RequestScene(SceneNames::TRACING_MAIN);
        PlayClick();
    }
    LocalStorage::SetStartTime(SubCategoryTypeName(*type));
}

// Does not use Take, because its last line has to run on repeated taps too. With 3 tapped first
// and 5 after it, selectedWorkSheetType stays 3 and both calls write the start time under "3".
void MainSceneManager::ShowCategoryWorkSheet(int32_t worksheetValue) {
    if (!catSelected) {
        catSelected = true;
        AppConstants::selectedWorkSheetType = worksheetValue;
        if (std::optional<std::string_view> token = MenuStateTokens::ForWorkSheet(worksheetValue)) {
            RequestScene(SceneNames::WORKSHEETS);
            AppConstants::Panels = std::string(*token);
            PlayClick();
        }
    }
    // Also after the first tap: the set chosen first gets its start time again.
    LocalStorage::SetStartTime(std::to_string(AppConstants::selectedWorkSheetType));
}
