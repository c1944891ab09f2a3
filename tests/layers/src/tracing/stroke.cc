#include "tracing/stroke.h"
#include "stroke.h"
#include "platform/engine/engine.h"
#include <SDL2/SDL.h>
#include "platform/backends/headless/script.h"
#  include "SDL_mixer.h"
#include "shell/scene_changer.h"
