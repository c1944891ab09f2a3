#pragma once
// A colour pencil of the tracing scene: its colour is the colour a stroke fills in from the moment it is taken.
#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace ABC::Tracing {

class Pencil : public engine::Component {
public:
    engine::Color value = engine::Color::White();
};

}  // namespace ABC::Tracing
