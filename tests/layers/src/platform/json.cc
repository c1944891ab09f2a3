#include "platform/json.h"
#include "backends/sdl/window.h"
  #  include <scenes/builder.h>
