/*
 * Owns a surface in memory and a software renderer that draws into it, and lends both to the
 * render system between attach and detach. Frames are then drawn by the render system as usual,
 * and the reading methods take their bytes straight from the surface. The render system keeps
 * plain pointers to both, so they must stay alive while attached.
 */
#include "platform/render/surface_target.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "platform/engine/engine.hpp"
#include "platform/render/render_system.hpp"

namespace zv {

SurfaceTarget::SurfaceTarget(int width, int height) : width_(width), height_(height) {
    if (width <= 0 || height <= 0) throw std::runtime_error("picture size must be positive");
    // RGBA32 means the bytes R, G, B, A in memory order on any machine, which pixel and pixels
    // rely on.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface_) throw std::runtime_error(std::string("cannot make a picture: ") + SDL_GetError());
    renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) {
        // A destructor does not run when its constructor throws, so the surface is freed here.
        SDL_FreeSurface(surface_);
        throw std::runtime_error(std::string("cannot make a software renderer: ") + SDL_GetError());
    }
}

SurfaceTarget::~SurfaceTarget() {
    // The render system lets go first, then the renderer is destroyed before the surface it draws
    // into.
    detach();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
}

void SurfaceTarget::attach() {
    // The picture shows what a window of its size shows: the 16:9 view with black bars.
    RenderSystem::get().attachRenderer(renderer_, fitLetterbox(width_, height_), surface_);
    attached_ = true;
}

void SurfaceTarget::detach() {
    if (!attached_) return;
    attached_ = false;
    if (Engine::exists()) {
        // Looked up instead of calling RenderSystem::get, which would create a system just to
        // detach from it.
        if (auto* rs = Engine::current().findSystem<RenderSystem>()) rs->detachRenderer();
    }
}

std::uint32_t SurfaceTarget::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    const auto* p = static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
    // Bytes 255, 128, 0, 255 give 0xFF8000FF.
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

std::vector<std::uint8_t> SurfaceTarget::pixels() const {
    std::vector<std::uint8_t> out(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
    // Copied row by row because the pitch may be more than width * 4; the result has no padding.
    for (int y = 0; y < height_; ++y)
        SDL_memcpy(out.data() + static_cast<size_t>(y) * static_cast<size_t>(width_) * 4,
                   static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch,
                   static_cast<size_t>(width_) * 4);
    return out;
}

bool SurfaceTarget::savePng(const std::string& path, std::string* error) const {
    // Written beside the target and renamed into place, so a failed write leaves no half file.
    std::string tmp = path + ".part";
    if (IMG_SavePNG(surface_, tmp.c_str()) != 0) {
        if (error) *error = std::string("cannot write ") + path + ": " + IMG_GetError();
        std::remove(tmp.c_str());
        return false;
    }
    std::error_code ec;
    // This form reports failure in ec instead of throwing.
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        if (error) *error = "cannot write " + path + ": " + ec.message();
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}

}  // namespace zv
