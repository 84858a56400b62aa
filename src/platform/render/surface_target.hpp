#pragma once
// An off-screen picture drawn by SDL's software renderer: headless screenshots, tests, benchmarks.
// Needs no video driver.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/viewport.hpp"

struct SDL_Surface;
struct SDL_Renderer;

namespace zv {

class SurfaceTarget {
  public:
    /// Makes a `width` x `height` RGBA surface with a software renderer; throws std::runtime_error.
    SurfaceTarget(int width = 1920, int height = 1080);
    ~SurfaceTarget();
    SurfaceTarget(const SurfaceTarget&) = delete;
    SurfaceTarget& operator=(const SurfaceTarget&) = delete;

    /// Makes the current engine's render system draw here (the whole surface is the game view).
    void attach();
    /// Stops the render system drawing here (also done by the destructor when attached).
    void detach();

    int width() const { return width_; }
    int height() const { return height_; }
    SDL_Renderer* renderer() const { return renderer_; }
    /// The colour at pixel (x, y), y from the top: 0xRRGGBBAA.
    std::uint32_t pixel(int x, int y) const;
    /// Every pixel, RGBA8, rows top to bottom.
    std::vector<std::uint8_t> pixels() const;
    /// Writes the picture as PNG; false (with `error` set) when the file cannot be written.
    bool savePng(const std::string& path, std::string* error = nullptr) const;

  private:
    int width_, height_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    bool attached_ = false;
};

}  // namespace zv
