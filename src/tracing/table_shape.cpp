#include "tracing/table_shape.h"

#include <charconv>

#include "platform/engine/game_object.h"
#include "platform/engine/trace.h"

namespace ABC::Tracing {

int32_t TableShape::IdFromName(std::string_view name) {
    const size_t dash = name.find('-');
    if (dash == std::string_view::npos) return UNSET_ID;
    std::string_view digits = name.substr(dash + 1);
    digits = digits.substr(0, digits.find('-'));
    int32_t id = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), id);
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) return UNSET_ID;
    return id;
}

void TableShape::OnStart() {
    if (ID != UNSET_ID) return;
    ID = IdFromName(gameObject()->name);
    // A cell without a number in its name cannot be chosen: the tracing scene would find no shape for it.
    if (ID == UNSET_ID) engine::Trace::Error("table cell \"" + gameObject()->name + "\" has no ID in its name");
}

}  // namespace ABC::Tracing
