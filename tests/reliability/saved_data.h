#pragma once
// What a data folder holds that a later start reads (the start count, the analytics rows and the tracing record's
// attempts), and what files a folder holds, read without changing anything.
#include <cstddef>
#include <filesystem>
#include <set>
#include <string>
#include <system_error>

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

// Every file under `root`, as paths relative to it.
inline std::set<std::string> FilesUnder(const std::filesystem::path& root) {
    std::set<std::string> files;
    std::error_code ec;
    for (std::filesystem::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec))
        files.insert(std::filesystem::relative(it->path(), root).string());
    return files;
}

// The names directly in `folder`.
inline std::set<std::string> NamesIn(const std::filesystem::path& folder) {
    std::set<std::string> names;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        names.insert(it->path().filename().string());
    return names;
}

}  // namespace reliability
