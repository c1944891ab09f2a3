#pragma once
// Marks the app's persistent canvas: the screen-space UI kept for the whole process (the navigation button,
// the fade overlay and its loading pictures). First-wins; see persistent_singleton.h.
#include "shell/persistent_singleton.h"

class DontDestroy_Canvas final : public PersistentSingleton<DontDestroy_Canvas> {};
