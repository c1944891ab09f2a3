#pragma once
// A packaged picture as the engine knows it before any backend decodes it: where it is and how big.
// Shared (std::shared_ptr) between the resource cache and whoever shows it; immutable once loaded.
#include <string>

namespace engine {

struct Picture {
    std::string name;  // last part of the resource path, e.g. "apple" for "Pictures/apple"
    std::string file;  // the file it came from (empty for pictures made in code)
    int width = 0;
    int height = 0;
};

}  // namespace engine
