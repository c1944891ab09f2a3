#pragma once
// Renders frames with SceneRenderer into a memory surface through SDL's software renderer: no display, window
// or GPU needed, so the headless runner, tests and benchmarks get the very pixels the window would show.
// One OffscreenRenderer keeps its surface and texture caches between frames; RenderScreenshot makes a
// throw-away one for a single PNG.
#include <SDL.h>

#include <memory>
#include <string>

#include "platform/backends/sdl/scene_renderer.h"
#include "platform/engine/engine.h"

namespace backends::sdl {

class OffscreenRenderer {
public:
    // width x height pixels (at least 1 each). Check Ok() before use.
    OffscreenRenderer(int width, int height);
    ~OffscreenRenderer();
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

    bool Ok() const { return scene_ != nullptr; }
    const std::string& Error() const { return error_; }
    void Render(engine::Engine& engine);
    // Whole or not at all (whole_file.h): an existing file is only replaced by a complete PNG.
    bool SavePng(const std::string& file, std::string& error) const;

    int Width() const { return width_; }
    int Height() const { return height_; }
    // Straight-alpha RGBA of pixel (x, y), y counted from the top as in the PNG.
    SDL_Color Pixel(int x, int y) const;
    SDL_Surface* Surface() const { return surface_; }
    SceneRenderer& Scene() { return *scene_; }

private:
    int width_, height_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SceneRenderer> scene_;
    std::string error_;
};

// Renders the engine's current frame at width x height into a PNG. False with a reason in `error`.
bool RenderScreenshot(engine::Engine& engine, const std::string& file, int width, int height, std::string& error);

}  // namespace backends::sdl
