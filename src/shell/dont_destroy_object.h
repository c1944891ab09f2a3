#pragma once
// Marks the app's persistent object: the home of the long-lived services (the scene-hook registry, the user
// settings, analytics). First-wins; see persistent_singleton.h.
#include "shell/persistent_singleton.h"

class DontDestroy_Object final : public PersistentSingleton<DontDestroy_Object> {};
