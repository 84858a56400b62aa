#include "platform/render/texture.hpp"

#include <SDL.h>

#include <unordered_map>

#include "platform/engine/assets.hpp"
#include "platform/engine/log.hpp"
#include "platform/render/png_file.hpp"
#include "platform/render/texture_data.hpp"
#include "platform/text/text_layout.hpp"

namespace zv {

namespace {
std::uint64_t g_epoch = 1;
bool g_dropOnUpload = false;
SDL_Renderer* g_epochRenderer = nullptr;
std::unordered_map<std::string, Texture>& cache() {
    static std::unordered_map<std::string, Texture> c;
    return c;
}
const std::vector<std::uint8_t> kNoPixels;
const std::string kNoName;

// `<assets>/art/NAME.png` as RGBA8 bytes, rows packed; empty (with a warning) when it cannot be read.
std::vector<std::uint8_t> decodeArt(const std::string& name, int& width, int& height) {
    RgbaImage image;
    std::string error;
    if (!readPng(Assets::path("art/" + name + ".png"), image, &error)) {
        Log::warning("picture art/" + name + ".png: " + error);
        return {};
    }
    width = image.width;
    height = image.height;
    return std::move(image.pixels);
}
}  // namespace

// Sorts each row as clear, mixed or opaque and finds the longest opaque run of a mixed row (see
// Texture::Data::rowKind and opaqueRun).
void classifyRows(Texture::Data& d) {
    d.rowKind.assign(static_cast<size_t>(d.height), 0);
    d.opaqueRun.assign(static_cast<size_t>(d.height), {0, 0});
    for (int y = 0; y < d.height; ++y) {
        const std::uint8_t* row = d.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(d.width) * 4;
        // The AND and OR of a row's alphas: 255 and 255 when all are opaque, 0 and 0 when all are clear.
        std::uint8_t all = 255, any = 0;
        for (int x = 0; x < d.width; ++x) {
            all &= row[x * 4 + 3];
            any |= row[x * 4 + 3];
        }
        const bool allOpaque = all == 255, anyInk = any != 0;
        d.rowKind[static_cast<size_t>(y)] = allOpaque ? 2 : anyInk ? 1 : 0;
        if (allOpaque || !anyInk) continue;
        std::pair<int, int>& longest = d.opaqueRun[static_cast<size_t>(y)];
        int runStart = 0;
        for (int x = 0; x < d.width; ++x) {
            if (row[x * 4 + 3] != 255)
                runStart = x + 1;
            else if (x + 1 - runStart > longest.second - longest.first)
                longest = {runStart, x + 1};
        }
    }
}

std::uint64_t newTextureStamp() {
    static std::uint64_t last = 0;
    return ++last;
}

const std::vector<std::uint8_t>& pixelsOf(Texture::Data& d) {
    if (d.pixels.empty() && d.fromFile) {
        int w = 0, h = 0;
        std::vector<std::uint8_t> px = decodeArt(d.name, w, h);
        if (w == d.width && h == d.height) {
            d.pixels = std::move(px);
        } else {
            // Damaged, or changed since its size was read: drawn clear, and not read again.
            if (!px.empty()) Log::warning("picture art/" + d.name + ".png changed while the game ran");
            d.fromFile = false;
            d.pixels.assign(static_cast<size_t>(d.width) * static_cast<size_t>(d.height) * 4, 0);
        }
        if (d.rowKind.empty()) classifyRows(d);
    }
    return d.pixels;
}

Texture::Data::~Data() {
    // A copy made for a renderer that is gone was freed with it.
    if (uploaded && epoch == g_epoch) SDL_DestroyTexture(uploaded);
}

void beginRendererEpoch() {
    ++g_epoch;
    g_epochRenderer = nullptr;
}

SDL_Texture* uploadTexture(const Texture& t, SDL_Renderer* renderer) {
    Texture::Data* d = t.data().get();
    if (!d || d->width <= 0 || d->height <= 0) return nullptr;
    if (g_epochRenderer != renderer) {
        if (g_epochRenderer) ++g_epoch;
        g_epochRenderer = renderer;
    }
    if (d->uploaded && d->epoch != g_epoch) d->uploaded = nullptr;
    if (!d->uploaded) {
        d->uploaded = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, d->width,
                                        d->height);
        if (!d->uploaded) return nullptr;
        SDL_SetTextureBlendMode(d->uploaded, SDL_BLENDMODE_BLEND);
        d->epoch = g_epoch;
        d->dirty = true;
    }
    if (d->dirty) {
        const std::vector<std::uint8_t>& px = pixelsOf(*d);
        if (px.empty()) return d->uploaded;  // the file is gone: drawn as it was left
        SDL_UpdateTexture(d->uploaded, nullptr, px.data(), d->width * 4);
        d->dirty = false;
        if (g_dropOnUpload && d->fromFile) std::vector<std::uint8_t>().swap(d->pixels);
    }
    return d->uploaded;
}

Texture Texture::load(const std::string& name) {
    auto it = cache().find(name);
    if (it != cache().end()) return it->second;
    // Only the size is read now: the pixels are decoded when something first draws or reads them, so
    // a picture a scene names but never shows (or a headless attempt that draws nothing) costs no memory.
    Texture t;
    int w = 0, h = 0;
    if (readPngSize(Assets::path("art/" + name + ".png"), w, h)) {
        t.data_ = std::make_shared<Data>();
        t.data_->name = name;
        t.data_->width = w;
        t.data_->height = h;
        t.data_->fromFile = true;
    } else {
        Log::warning("missing picture art/" + name + ".png");
    }
    cache()[name] = t;
    return t;
}

void Texture::dropPixelsOnUpload(bool drop) {
    g_dropOnUpload = drop;
}

Texture Texture::fromPixels(int width, int height, std::vector<std::uint8_t> pixels) {
    if (width <= 0 || height <= 0) return {};
    pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    Texture t;
    t.data_ = std::make_shared<Data>();
    t.data_->width = width;
    t.data_->height = height;
    t.data_->pixels = std::move(pixels);
    classifyRows(*t.data_);
    return t;
}

Texture Texture::fromBitmap(const TextBitmap& bitmap) {
    return fromPixels(bitmap.width, bitmap.height, bitmap.pixels);
}

void Texture::clearCache() {
    cache().clear();
}

void Texture::releaseUnused() {
    std::erase_if(cache(), [](const auto& entry) { return entry.second.data_.use_count() <= 1; });
}

int Texture::width() const {
    return data_ ? data_->width : 0;
}
int Texture::height() const {
    return data_ ? data_->height : 0;
}
const std::string& Texture::name() const {
    return data_ ? data_->name : kNoName;
}
const std::vector<std::uint8_t>& Texture::pixels() const {
    return data_ ? pixelsOf(*data_) : kNoPixels;
}

void Texture::updatePixels(std::vector<std::uint8_t> pixels) {
    if (!data_) return;
    pixels.resize(static_cast<size_t>(data_->width) * static_cast<size_t>(data_->height) * 4, 0);
    data_->fromFile = false;  // no longer the file's picture: kept
    data_->pixels = std::move(pixels);
    classifyRows(*data_);
    data_->dirty = true;
    data_->stamp = newTextureStamp();
}

}  // namespace zv
