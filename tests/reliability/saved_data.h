#pragma once
// What a data folder holds that a later start reads: the start count, the analytics rows and the tracing
// record's attempts, read without changing anything.
#include <cstddef>
#include <filesystem>

#include "platform/engine/preference_store.h"
#include "progress/progress_database.h"
#include "progress/progress_store.h"
#include "shell/local_storage.h"
#include "telemetry/analytics_database.h"

namespace reliability {

struct Saved {
    int starts = -1;
    size_t analyticsRows = 0;
    int progressRows = 0;
};

inline Saved ReadSaved(const std::filesystem::path& data) {
    Saved saved;
    engine::PreferenceStore store;
    if (store.Open((data / "prefs.db").string(), engine::PreferenceStore::OpenMode::ReadOnly))
        saved.starts = store.GetInt(LocalStorage::SESSION_COUNTER_KEY, -1);
    saved.analyticsRows = AnalyticsDatabase::ReadRows((data / "analytics.sqlite").string()).size();
    saved.progressRows = progress::ProgressDatabase::Count((data / progress::ProgressStore::FILE_NAME).string(),
                                                           progress::ProgressStore::DEFAULT_CHILD);
    return saved;
}

}  // namespace reliability
