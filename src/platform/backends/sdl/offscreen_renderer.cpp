/*
 * Draws the engine's current frame into a surface in memory, with no window, and saves it as a PNG
 * or reads single pixels back. The constructor builds surface, renderer and scene in that order
 * and stops at the first failure, leaving the reason in error_. RenderScreenshot runs the whole
 * path for one picture: check the size, construct, render, save.
 */
#include "platform/backends/sdl/offscreen_renderer.h"

#include <SDL_image.h>

#include <algorithm>

#include "platform/backends/whole_file.h"

namespace backends::sdl {
namespace {

// A write-only SDL stream that appends to a string, so the PNG is encoded in memory and written in one checked go.
SDL_RWops* StringStream(std::string& bytes) {
    SDL_RWops* stream = SDL_AllocRW();
    if (!stream) return nullptr;
    stream->type = SDL_RWOPS_UNKNOWN;
    // Only the address is kept, so the string must outlive the stream.
    stream->hidden.unknown.data1 = &bytes;
    stream->size = [](SDL_RWops* self) -> Sint64 {
        return static_cast<Sint64>(static_cast<std::string*>(self->hidden.unknown.data1)->size());
    };
    stream->seek = [](SDL_RWops* self, Sint64 offset, int whence) -> Sint64 {
        const auto end = static_cast<Sint64>(static_cast<std::string*>(self->hidden.unknown.data1)->size());
        // A seek by 0 is how SDL asks for the current position; as writes only append, that is
        // always the end.
        if (offset == 0 && (whence == RW_SEEK_CUR || whence == RW_SEEK_END)) return end;
        return SDL_SetError("the PNG stream only appends");
    };
    stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    stream->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
        static_cast<std::string*>(self->hidden.unknown.data1)->append(static_cast<const char*>(data), size * count);
        // SDL counts objects, not bytes: 10 objects of 4 bytes append 40 bytes and return 10.
        return count;
    };
    stream->close = [](SDL_RWops* self) -> int {
        SDL_FreeRW(self);
        return 0;
    };
    return stream;
}

}  // namespace

OffscreenRenderer::OffscreenRenderer(int width, int height) : width_(std::max(1, width)), height_(std::max(1, height)) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) {
        error_ = std::string("cannot make a ") + std::to_string(width_) + "x" + std::to_string(height_) +
                 " surface: " + SDL_GetError();
        // With scene_ still null, Render does nothing and the destructor skips what was not made.
        return;
    }
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        error_ = std::string("cannot make a software renderer: ") + SDL_GetError();
        return;
    }
    scene_ = std::make_unique<SceneRenderer>(renderer_);
    scene_->FillShapesInto(surface_);
}

OffscreenRenderer::~OffscreenRenderer() {
    scene_.reset();  // its textures belong to the renderer
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void OffscreenRenderer::Render(engine::Engine& engine) {
    if (!scene_) return;
    scene_->Render(engine, width_, height_);
    SDL_RenderPresent(renderer_);  // the software renderer flushes its queue into the surface here
}

bool OffscreenRenderer::SavePng(const std::string& file, std::string& error) const {
    if (!surface_) {
        error = error_;
        return false;
    }
    std::string png;
    SDL_RWops* stream = StringStream(png);
    // The 1 makes SDL_image close the stream itself, on failure too, so it is not closed here.
    if (!stream || IMG_SavePNG_RW(surface_, stream, 1) != 0) {
        error = "cannot encode \"" + file + "\": " + IMG_GetError();
        return false;
    }
    return WriteWholeFile(file, png, error);
}

SDL_Color OffscreenRenderer::Pixel(int x, int y) const {
    // Outside the picture, or without a surface, the answer is transparent black.
    if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    // The pitch is in bytes and may exceed width times 4, so the row is found through a byte
    // pointer before it is read as 32-bit pixels.
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch);
    SDL_Color c;
    SDL_GetRGBA(row[x], surface_->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

bool RenderScreenshot(engine::Engine& engine, const std::string& file, int width, int height, std::string& error) {
    // Checked here because the constructor raises sizes below 1 to 1 and would yield a one-pixel
    // picture instead of an error.
    if (width <= 0 || height <= 0) {
        error = "the screen has no area (" + std::to_string(width) + "x" + std::to_string(height) + ")";
        return false;
    }
    OffscreenRenderer offscreen(width, height);
    if (!offscreen.Ok()) {
        error = offscreen.Error();
        return false;
    }
    offscreen.Render(engine);
    return offscreen.SavePng(file, error);
}

}  // namespace backends::sdl
