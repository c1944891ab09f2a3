#pragma once
#include <SDL.h>
#include "tracing/game_manager.h"
