#pragma once
#include "../platform/backends/sdl/window.h"
#include "../tracing/stroke.h"
