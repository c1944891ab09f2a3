#pragma once
#include "platform/engine/routine.h"
