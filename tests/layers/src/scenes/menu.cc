#include "tracing/stroke.h"
#include "ui/panel.h"
#include "platform/engine/engine.h"
