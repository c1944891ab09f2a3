/*
 * Stores the id before registering, because the manager finds a listed hint by that id. The longer
 * overloads drop their extra arguments, and the qualified calls skip any override in a derived
 * class.
 */
#include "tracing/helper.h"

#include "tracing/helper_manager.h"

namespace ABC::Tracing {

void Helper::ShowHelper(const std::string& helperId) {
    id = helperId;
    if (HelperManager* manager = HelperManager::Instance()) manager->AddHelper(this);
}

void Helper::ShowHelper(const std::string& helperId, bool) { Helper::ShowHelper(helperId); }

void Helper::ShowHelper(const std::string& helperId, engine::Vector2, float) { Helper::ShowHelper(helperId); }

void Helper::ShowHelper(const std::string& helperId, engine::Vector2, engine::Vector2, float) {
    Helper::ShowHelper(helperId);
}

}  // namespace ABC::Tracing
