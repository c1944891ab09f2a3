#include "shell/first_script.h"

#include "platform/engine/device.h"
#include "platform/engine/preference_store.h"
#include "shell/app_constants.h"
#include "shell/debug_log.h"
#include "shell/local_storage.h"
#include "services/ads/banner_service.h"
#include "services/ads/interestial_service.h"
#include "services/remote/ad_ids.h"
#include "services/remote/songs_activity_constants.h"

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
    // The identifiers before the services: the adapters copy them when they are made.
    SongsActivity::Constants::Initialize();
    AdIds::Initialize();
    qmk::ads::InterestialService::Init();
    qmk::ads::BannerService::Init();
    LocalStorage::UpdateSessionCount();
    return true;
}
