#include "platform/engine/widget.h"
#include "../../shell/scene_changer.h"
#include <SDL.h>
#include "platform/backends/sdl/window.h"
// #include "tracing/commented_out.h"
#include "../engine/widget.h"
