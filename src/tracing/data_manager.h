#pragma once
// Forgets everything the app stored (pencil choice, switches, counters): every entry of the preference store.
#include "platform/engine/preference_store.h"

namespace ABC::Tracing {

class DataManager {
public:
    DataManager() = delete;

    static void ResetGame() { engine::PreferenceStore::Current().DeleteAll(); }
};

}  // namespace ABC::Tracing
