#include "shell/first_script.h"

#include "platform/engine/device.h"
#include "platform/engine/preference_store.h"
#include "shell/app_constants.h"
#include "shell/debug_log.h"
#include "shell/local_storage.h"
#include "shell/start_up_seams.h"

void FirstScript::OnCreate() { RunStartUpSequence(); }

bool FirstScript::RunStartUpSequence() {
    if (started_) return false;
    started_ = true;
    DebugLog::logEnabled = false;
    engine::PreferenceStore& store = engine::PreferenceStore::Current();
    AppConstants::IS_FIRST_TIME = !store.HasKey(AppConstants::FIRST_TIME_KEY);
    // Reaches the disk with the start count below, which is written at once.
    store.SetInt(AppConstants::FIRST_TIME_KEY, 1);
    engine::Device::SetSleepTimeout(NEVER_SLEEP);
    StartUpSeams::Run(StartUpSeams::ConstantsInitialize);
    StartUpSeams::Run(StartUpSeams::AdIdsInitialize);
    StartUpSeams::Run(StartUpSeams::InterestialServiceInit);
    StartUpSeams::Run(StartUpSeams::BannerServiceInit);
    LocalStorage::UpdateSessionCount();
    return true;
}
