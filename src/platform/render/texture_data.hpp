#pragma once
// Internal to the render module: a texture's pixels and its copy on the renderer.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/render/texture.hpp"

struct SDL_Texture;
struct SDL_Renderer;

namespace zv {

/// A number no texture's pixels have carried before (see Texture::Data::stamp).
std::uint64_t newTextureStamp();

struct Texture::Data {
    std::string name;
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;  // empty until first wanted, and while dropped (see dropPixelsOnUpload)
    bool fromFile = false;             // loaded by name: the pixels can be decoded again
    // The renderer's copy; valid only while `epoch` equals the render system's current renderer epoch.
    SDL_Texture* uploaded = nullptr;
    std::uint64_t epoch = 0;
    bool dirty = true;
    // Per row (filled when the pixels are first decoded): 0 every pixel clear, 1 mixed, 2 every pixel opaque
    // (kept up to date with the pixels). Copies skip clear rows and draw opaque ones without blending, which
    // the software renderer does far faster.
    std::vector<std::uint8_t> rowKind;
    // Per row: the longest run of opaque texels, [first, second) in texels. A copy of a part of the
    // row inside it (the middle of a nine-sliced panel) needs no blending either.
    std::vector<std::pair<int, int>> opaqueRun;
    // Names these pixels for as long as the program runs: a new Data, and new pixels in one, get a
    // stamp never used before, so what is kept for a stamp (a tinted copy) can never be stale.
    std::uint64_t stamp = newTextureStamp();
    ~Data();
};

/// Works out `rowKind` and `opaqueRun` of `d` from its pixels.
void classifyRows(Texture::Data& d);
/// The SDL texture of `t` on `renderer`, uploaded or refreshed on demand; null for an empty texture.
SDL_Texture* uploadTexture(const Texture& t, SDL_Renderer* renderer);
/// The pixels of `d`, decoded from its file again when they were dropped; empty when that fails.
const std::vector<std::uint8_t>& pixelsOf(Texture::Data& d);
/// Counts a new renderer: every uploaded copy made for the previous one is forgotten.
void beginRendererEpoch();

}  // namespace zv
