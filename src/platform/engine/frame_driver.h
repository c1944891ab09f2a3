#pragma once
// What a scripted driver (the headless runner) offers to code that acts out input over several frames, such
// as tracing a shape the way a child would: step one frame at the runner's rate. Input is fed through
// Engine::Current().input() before each step.
namespace engine {

class FrameDriver {
public:
    virtual ~FrameDriver() = default;
    // Runs one frame; false once the run must end (time limit reached, or the app quit).
    virtual bool StepFrame() = 0;
    virtual float FrameDelta() const = 0;
};

}  // namespace engine
