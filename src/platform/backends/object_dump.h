#pragma once
// The live object tree as JSON (the runner's `dump FILE.json`): names, tags, active flags, component types,
// local and world positions, children in order. Hidden engine objects are left out.
#include <nlohmann/json.hpp>

#include "platform/engine/engine.h"

namespace backends {

nlohmann::json DumpObjects(engine::Engine& engine);
std::string ComponentTypeName(const engine::Component& c);

}  // namespace backends
