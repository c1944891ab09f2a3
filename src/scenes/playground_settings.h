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

    // Why the Playground built last could not show the chosen shape (and showed another); empty when it could.
    static void SetShapeProblem(std::string why) { shapeProblem_ = std::move(why); }
    static const std::string& ShapeProblem() { return shapeProblem_; }

private:
    static inline std::string shape_ = DEFAULT_SHAPE;
    static inline std::string shapeProblem_;
};

}  // namespace scenes
