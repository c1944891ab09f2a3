#pragma once
// App-level choice of the shape the Playground scene shows: "CATALOGUE:ID", a catalogue object name and a
// 1-based cell, as the command line's --shape gives it. Read when the scene is built; main thread only.
#include <string>

namespace scenes {

class PlaygroundSettings {
public:
    static constexpr const char* DEFAULT_SHAPE = "UShapesManager:1";

    static void SetShape(std::string shape) { shape_ = std::move(shape); }
    static const std::string& Shape() { return shape_; }

private:
    static inline std::string shape_ = DEFAULT_SHAPE;
};

}  // namespace scenes
