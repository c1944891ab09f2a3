#include "games/game_assets.h"

#include "telemetry/analytics_script.h"

void GameAssets::OnStart() { Load(); }

void GameAssets::Load() { StartRoutine(LoadAssets()); }

engine::Routine GameAssets::LoadAssets() {
    loaded.Invoke();
    co_await engine::NextFrame();
}

// The engine's resource cache holds only names, sizes and file paths (the backend decodes what it draws), so
// there is nothing worth releasing here; a loader that holds heavier assets overrides this.
void GameAssets::Clean() {}

void GameAssets::CountLookUp() {
    if (++cleaner_counter > CLEAN_AFTER) {
        cleaner_counter = 0;
        Clean();
    }
}

void GameAssets::ReportMissing(const std::string& reason, const std::string& name, const char* kind) {
    AnalyticsScript::Instance()->SendError(std::string(ERROR_PREFIX) + reason, name + ", " + kind);
}
