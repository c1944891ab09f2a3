#pragma once
#include <vector>
#include "tracing/game_manager.h"
#include "platform/engine/component.h"
