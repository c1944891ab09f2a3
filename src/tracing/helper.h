#pragma once
// Base of the hint components: remembers which hint id it shows and puts itself on the hint manager's list of
// hints on screen. The overloads with places and sizes only register here; Helper2D and Helper3D give them
// their looks.
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace ABC::Tracing {

class Helper : public engine::Component {
public:
    std::string id;

    virtual void HideHelper() {}
    virtual void ShowHelper(const std::string& helperId);
    virtual void ShowHelper(const std::string& helperId, bool shouldMove);
    virtual void ShowHelper(const std::string& helperId, engine::Vector2 start, float scale);
    virtual void ShowHelper(const std::string& helperId, engine::Vector2 start, engine::Vector2 end, float scale);
};

}  // namespace ABC::Tracing
