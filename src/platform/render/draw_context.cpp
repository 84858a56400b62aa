/*
 * Draws textured triangles, quads, fills and sprites for one view, taking y-up view coordinates to
 * y-down output pixels. There are two paths: when the constructor gets a suitable pixel surface,
 * draws are collected in the list kept_ and finish() plays them into the pixels; otherwise they
 * become SDL renderer calls. Sprites go through drawQuad, which picks a rectangle copy, a fill or
 * drawTriangles. The two paths may mix, so finish() has to run before the renderer draws over
 * collected work, and the destructor runs it at the end. Clips nest, and a cover probe walks the
 * same draws without producing any.
 */
#include "platform/render/draw_context.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/camera.hpp"
#include "platform/engine/object.hpp"
#include "platform/render/draw_list.hpp"
#include "platform/render/pixel_blit.hpp"
#include "platform/render/texture_data.hpp"

namespace zv {

namespace {
Uint8 channel(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}
SDL_Color toSdl(Color c) {
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

constexpr int kMinRun = 8;  // shorter runs of rows are drawn as mixed rows with their neighbours

// Copies `src` of a texture onto `dst` in runs of rows: clear rows are skipped and, when the copy is
// fully opaque, opaque rows are copied without blending. Run edges are whole output rows, so the
// runs meet without gaps.
void copyRows(SDL_Renderer* renderer, SDL_Texture* tex, const Texture::Data& d, SDL_Rect src, SDL_FRect dst,
              SDL_Color c, int flip) {
    struct Run {
        int begin, end, kind;
    };
    static thread_local std::vector<Run> runs;
    runs.clear();
    for (int y = src.y; y < src.y + src.h;) {
        auto kindOf = [&](int row) {
            // Rows without a recorded kind count as mixed (1), which is blended and so right for
            // any content.
            int k = row >= 0 && row < static_cast<int>(d.rowKind.size()) ? d.rowKind[static_cast<size_t>(row)]
                                                                         : 1;
            // A see-through tint makes opaque rows need blending, so kind 2 falls back to 1.
            return (k == 2 && c.a != 255) ? 1 : k;
        };
        int k = kindOf(y), end = y + 1;
        while (end < src.y + src.h && kindOf(end) == k) ++end;
        // Say rows 0 to 9 are clear, 10 to 13 opaque and 14 to 39 mixed. The 4 opaque rows are
        // fewer than kMinRun, become kind 1 and join the mixed ones, leaving two runs: 0 to 10
        // skipped and 10 to 40 blended.
        if (end - y < kMinRun) k = 1;
        if (!runs.empty() && runs.back().kind == k)
            runs.back().end = end;
        else
            runs.push_back({y, end, k});
        y = end;
    }
    SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(tex, c.a);
    const bool flipV = (flip & SDL_FLIP_VERTICAL) != 0;
    const int top = static_cast<int>(std::lround(dst.y)),
              bottom = static_cast<int>(std::lround(dst.y + dst.h));
    const int left = static_cast<int>(std::lround(dst.x)),
              right = static_cast<int>(std::lround(dst.x + dst.w));
    auto rowAt = [&](int srcRow) {  // the output row where a source row boundary lands
        // For 64 source rows drawn from top 10 to bottom 42, row 16 lands at 10 + 8 = 18, or at 10
        // + 24 = 34 when flipped. Neighbouring runs share a boundary row and so get the same
        // result.
        float t = static_cast<float>(srcRow - src.y) / static_cast<float>(src.h);
        if (flipV) t = 1 - t;
        return top + static_cast<int>(std::lround(t * static_cast<float>(bottom - top)));
    };
    for (const Run& run : runs) {
        if (run.kind == 0) continue;
        int y0 = rowAt(run.begin), y1 = rowAt(run.end);
        // A vertical flip maps the run's first row below its last one.
        if (y1 < y0) std::swap(y0, y1);
        if (y1 <= y0 || right <= left) continue;
        SDL_Rect part{src.x, run.begin, src.w, run.end - run.begin};
        SDL_Rect out{left, y0, right - left, y1 - y0};
        SDL_SetTextureBlendMode(tex, run.kind == 2 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        if (flip == SDL_FLIP_NONE)
            SDL_RenderCopy(renderer, tex, &part, &out);
        else
            SDL_RenderCopyEx(renderer, tex, &part, &out, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
    }
    // The texture's blend mode and tint outlive this call, so they are reset; drawTriangles uses
    // the texture without setting them and would otherwise inherit the last run's.
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
}
}  // namespace

DrawContext::DrawContext(SDL_Renderer* renderer, ViewRect view, SDL_Surface* pixels, DrawList* frames)
    : renderer_(renderer), view_(view) {
    // One scale serves both axes: a view 960 pixels wide on a screen 1920 units wide gives 0.5.
    scale_ = static_cast<float>(view.width) / static_cast<float>(Screen::width());
    // Direct copies need the surface's pixels where they are, in the byte order of our textures.
    if (renderer && pixels && pixels->format->format == SDL_PIXELFORMAT_RGBA32 && !SDL_MUSTLOCK(pixels)) {
        direct_ = true;
        output_ = {0, 0, pixels->w, pixels->h};
        pixels_ = static_cast<std::uint8_t*>(pixels->pixels);
        pitch_ = pixels->pitch;
        // Without a list from the caller the context owns one. The renderer path below sets no
        // list, and finish() returns at once when there is none.
        if (!frames) ownList_ = std::make_unique<DrawList>();
        kept_ = frames ? frames : ownList_.get();
    } else if (renderer) {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        output_ = {0, 0, w, h};
    }
}

// The renderer, the pixels and a list passed in must outlive the context, because draws still
// collected are played here.
DrawContext::~DrawContext() {
    finish();
}

void DrawContext::finish() {
    if (!kept_ || kept_->empty()) return;
    SDL_RenderFlush(renderer_);  // the renderer's own calls made before them land first
    const PixelTarget out{pixels_, output_.width, output_.height, pitch_};
    if (frameStart_)
        kept_->playFrame(out);
    else
        kept_->play(out);
    // Only a finish() that had something to play uses up the frame start; later batches go through
    // play().
    frameStart_ = false;
}

void DrawContext::markCovered() {
    if (kept_ && !probing_) kept_->markCovered(currentClip());
}

Affine2 DrawContext::worldToView(const Camera* camera) {
    if (!camera) return {};
    Vec3 c = camera->transform().position();
    float size = camera->orthographicSize > 1e-6f ? camera->orthographicSize : 1e-6f;
    // A screen 1080 high with size 5 gives 108 pixels per unit. With a width of 1920 and the
    // camera at x = 2, tx is 960 - 216 = 744, so world x 2 lands at 960, the middle. The camera's
    // rotation plays no part.
    float ppu = static_cast<float>(Screen::height()) / (2.0f * size);
    Affine2 m;
    m.a = ppu;
    m.d = ppu;
    m.tx = static_cast<float>(Screen::width()) * 0.5f - c.x * ppu;
    m.ty = static_cast<float>(Screen::height()) * 0.5f - c.y * ppu;
    return m;
}

void DrawContext::drawTriangles(const Texture& texture, std::span<const Vertex> vertices,
                                std::span<const int> indices) {
    if (!renderer_ || probing_ || vertices.empty()) return;
    int count = indices.empty() ? static_cast<int>(vertices.size()) : static_cast<int>(indices.size());
    // An incomplete last triangle is left out of the count: 8 indices give 6, and fewer than 3
    // draw nothing.
    count -= count % 3;
    if (count == 0) return;
    const float h = static_cast<float>(Screen::height());
    // A vertex's place in the output's pixels (y down).
    auto toOutput = [&](Vec2 p) {
        return SDL_FPoint{static_cast<float>(view_.x) + p.x * scale_,
                          static_cast<float>(view_.y) + (h - p.y) * scale_};
    };
    if (direct_) {
        // Straight into the pixels: SDL's software triangles go through a generic per-pixel path.
        static thread_local std::vector<PixelVertex> px;
        px.resize(vertices.size());
        for (size_t i = 0; i < vertices.size(); ++i) {
            const Vertex& v = vertices[i];
            const SDL_Color c = toSdl(v.color);
            const SDL_FPoint at = toOutput(v.position);
            px[i] = {at.x, at.y, {c.r, c.g, c.b, c.a}, v.uv.x, v.uv.y};
        }
        if (texture.valid()) pixelsOf(*texture.data());
        if (canBlitTriangles(texture.data().get(), px)) {
            kept_->addTriangles(texture.data(), px,
                                indices.subspan(0, indices.empty() ? 0 : static_cast<size_t>(count)),
                                currentClip());
            triangles_ += count / 3;
            return;
        }
        finish();  // the renderer draws these: what was drawn before them lands first
    }
    static thread_local std::vector<SDL_Vertex> sdl;
    sdl.resize(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vertex& v = vertices[i];
        sdl[i].position = toOutput(v.position);
        sdl[i].color = toSdl(v.color);
        sdl[i].tex_coord = {v.uv.x, v.uv.y};
    }
    SDL_Texture* tex = uploadTexture(texture, renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, tex, sdl.data(), static_cast<int>(sdl.size()),
                       indices.empty() ? nullptr : indices.data(), indices.empty() ? 0 : count);
    triangles_ += count / 3;
}

// In an unmirrored quad the corners run bottom left, bottom right, top right, top left. The tests
// for an upright quad compare exactly, so even a slightly rotated one goes to the triangles at the
// end.
void DrawContext::drawQuad(const Texture& texture, const std::array<Vertex, 4>& q) {
    // An upright rectangle of one colour showing an upright part of the texture goes through the
    // renderer's copy call: much cheaper than two triangles on the software renderer.
    const bool upright = q[0].position.y == q[1].position.y && q[2].position.y == q[3].position.y &&
                         q[0].position.x == q[3].position.x && q[1].position.x == q[2].position.x &&
                         q[0].uv.y == q[1].uv.y && q[2].uv.y == q[3].uv.y && q[0].uv.x == q[3].uv.x &&
                         q[1].uv.x == q[2].uv.x;
    const bool oneColour = q[0].color == q[1].color && q[0].color == q[2].color && q[0].color == q[3].color;
    if (renderer_ && texture.valid() && upright && oneColour) {
        float u0 = q[0].uv.x, u1 = q[1].uv.x, vTop = q[3].uv.y, vBottom = q[0].uv.y;
        float x0 = q[0].position.x, x1 = q[1].position.x, yb = q[0].position.y, yt = q[3].position.y;
        int flip = SDL_FLIP_NONE;
        // A mirror is needed only if one of texture and position runs backwards; when both do,
        // they cancel out. v grows downwards in the texture, so vBottom > vTop together with yt >
        // yb is the unflipped case.
        if ((u1 < u0) != (x1 < x0)) flip |= SDL_FLIP_HORIZONTAL;
        if ((vBottom < vTop) != (yt < yb)) flip |= SDL_FLIP_VERTICAL;
        const float tw = static_cast<float>(texture.width()), th = static_cast<float>(texture.height());
        float su0 = std::min(u0, u1), su1 = std::max(u0, u1), sv0 = std::min(vTop, vBottom),
              sv1 = std::max(vTop, vBottom);
        // The small excess over 1 allows for rounding in the coordinates. Anything further outside
        // is not a plain part of the texture, which a rectangle copy needs, so it goes to
        // drawTriangles.
        if (su0 >= 0 && su1 <= 1.0001f && sv0 >= 0 && sv1 <= 1.0001f) {
            SDL_Rect src{static_cast<int>(std::lround(su0 * tw)), static_cast<int>(std::lround(sv0 * th)),
                         static_cast<int>(std::lround((su1 - su0) * tw)),
                         static_cast<int>(std::lround((sv1 - sv0) * th))};
            const float h = static_cast<float>(Screen::height());
            float left = std::min(x0, x1), right = std::max(x0, x1), top = std::max(yb, yt),
                  bottom = std::min(yb, yt);
            // dst starts at the top edge: with a height of 1080, scale 0.5, view_.y 0, top 900 and
            // bottom 700, y is 90 and the height 100.
            SDL_FRect dst{static_cast<float>(view_.x) + left * scale_,
                          static_cast<float>(view_.y) + (h - top) * scale_, (right - left) * scale_,
                          (top - bottom) * scale_};
            if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0) return;
            const SDL_Color c = toSdl(q[0].color);
            if (!probing_) triangles_ += 2;
            if (c.a == 0) return;
            if (direct_) {
                // Whole output pixels, rounded the same way as the renderer's copies below.
                const int l = static_cast<int>(std::lround(dst.x)),
                          r = static_cast<int>(std::lround(dst.x + dst.w));
                const int t = static_cast<int>(std::lround(dst.y)),
                          b = static_cast<int>(std::lround(dst.y + dst.h));
                if (probing_) {
                    const bool plain = c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255;
                    // Only an untinted, opaque copy can count as cover. One such quad that covers
                    // the clip is enough, since covered_ stays true for the rest of the probe;
                    // pixelsOf runs before blitCoversClip looks at the data.
                    covered_ = covered_ || (plain && (pixelsOf(*texture.data()), true) &&
                                            blitCoversClip({pixels_, output_.width, output_.height, pitch_},
                                                           *texture.data(), {src.x, src.y, src.w, src.h},
                                                           {l, t, r - l, b - t}, currentClip()));
                    return;
                }
                pixelsOf(*texture.data());
                std::shared_ptr<const Texture::Data> source = texture.data();
                Tint8 tint{c.r, c.g, c.b, c.a};
                // When the tint is already in the copy's pixels it must not be applied again, so
                // it is reset. Without a copy the original goes into the list along with its tint.
                if (auto copy = tintedCopy(*source, tint)) {
                    source = std::move(copy);
                    tint = {};
                }
                kept_->addCopy(std::move(source), {src.x, src.y, src.w, src.h}, {l, t, r - l, b - t},
                               currentClip(), tint, (flip & SDL_FLIP_HORIZONTAL) != 0,
                               (flip & SDL_FLIP_VERTICAL) != 0);
                return;
            }
            if (SDL_Texture* tex = uploadTexture(texture, renderer_))
                copyRows(renderer_, tex, *texture.data(), src, dst, c, flip);
            return;
        }
    }
    if (renderer_ && !texture.valid() && upright && oneColour) {
        // An untextured rectangle (a dimmer, a panel's fill) is a fill, not two triangles.
        const float left = std::min(q[0].position.x, q[1].position.x),
                    bottom = std::min(q[0].position.y, q[3].position.y);
        fillRect({left, bottom, std::abs(q[1].position.x - q[0].position.x),
                  std::abs(q[3].position.y - q[0].position.y)},
                 q[0].color);
        return;
    }
    static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
    drawTriangles(texture, q, kQuad);
}

void DrawContext::fillRect(ViewRectF r, Color color) {
    // A fill is ignored during a probe, so it never counts as cover.
    if (!renderer_ || probing_ || r.width <= 0 || r.height <= 0) return;
    SDL_Color c = toSdl(color);
    const float h = static_cast<float>(Screen::height());
    SDL_FRect dst{static_cast<float>(view_.x) + r.x * scale_,
                  static_cast<float>(view_.y) + (h - r.y - r.height) * scale_, r.width * scale_,
                  r.height * scale_};
    if (direct_) {
        // SDL's software fill blends through a slow generic path; whole pixels, rounded as copies are.
        const int left = static_cast<int>(std::lround(dst.x)),
                  right = static_cast<int>(std::lround(dst.x + dst.w));
        const int top = static_cast<int>(std::lround(dst.y)),
                  bottom = static_cast<int>(std::lround(dst.y + dst.h));
        kept_->addFill({left, top, right - left, bottom - top}, currentClip(), {c.r, c.g, c.b, c.a});
        triangles_ += 2;
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectF(renderer_, &dst);
    triangles_ += 2;
}

namespace {
// Texture coordinates of a sprite's rectangle: left, right, top, bottom.
std::array<float, 4> spriteUv(const Sprite& s) {
    PixelRect r = s.rect();
    float tw = static_cast<float>(std::max(1, s.texture().width())),
          th = static_cast<float>(std::max(1, s.texture().height()));
    return {static_cast<float>(r.x) / tw, static_cast<float>(r.x + r.width) / tw,
            static_cast<float>(r.y) / th, static_cast<float>(r.y + r.height) / th};
}
}  // namespace

void DrawContext::drawSprite(const Sprite& sprite, ViewRectF rect, Color color, bool sliced,
                             float borderScale) {
    if (!sprite.valid()) return;
    auto [u0, u1, v0, v1] = spriteUv(sprite);
    auto quad = [&](float x0, float y0, float x1, float y1, float qu0, float qv1, float qu1, float qv0) {
        if (x1 <= x0 || y1 <= y0) return;
        drawQuad(sprite.texture(),
                 {Vertex{{x0, y0}, color, {qu0, qv1}}, Vertex{{x1, y0}, color, {qu1, qv1}},
                  Vertex{{x1, y1}, color, {qu1, qv0}}, Vertex{{x0, y1}, color, {qu0, qv0}}});
    };
    if (!sliced || !sprite.hasBorder()) {
        quad(rect.x, rect.y, rect.x + rect.width, rect.y + rect.height, u0, v1, u1, v0);
        return;
    }
    auto b = sprite.border();  // left, top, right, bottom in sprite pixels
    const float tw = static_cast<float>(sprite.texture().width()),
                th = static_cast<float>(sprite.texture().height());
    // Corners shrink together when the rectangle is smaller than the two borders.
    float fx = std::min(1.0f, rect.width / std::max(1e-3f, (b[0] + b[2]) * borderScale));
    float fy = std::min(1.0f, rect.height / std::max(1e-3f, (b[1] + b[3]) * borderScale));
    float xs[4] = {rect.x, rect.x + b[0] * borderScale * fx, rect.x + rect.width - b[2] * borderScale * fx,
                   rect.x + rect.width};
    float ys[4] = {rect.y, rect.y + b[3] * borderScale * fy, rect.y + rect.height - b[1] * borderScale * fy,
                   rect.y + rect.height};
    // Texture cuts ignore borderScale and the shrinking, so a corner shows its whole border and
    // only its size on screen changes.
    float us[4] = {u0, u0 + b[0] / tw, u1 - b[2] / tw, u1};
    float vs[4] = {v1, v1 - b[3] / th, v0 + b[1] / th, v0};  // bottom to top
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            quad(xs[i], ys[j], xs[i + 1], ys[j + 1], us[i], vs[j], us[i + 1], vs[j + 1]);
}

void DrawContext::drawSprite(const Sprite& sprite, const Affine2& toView, Color color, bool flipX,
                             bool flipY) {
    if (!sprite.valid() || color.a <= 0) return;
    auto [u0, u1, v0, v1] = spriteUv(sprite);
    Vec2 mn = sprite.boundsMin(), mx = sprite.boundsMax();
    // Mirrors about the sprite's local origin, not its middle: an extent of -20 to 80 becomes 20
    // to -80. The texture coordinates stay put, and drawQuad finds the flip from the reversed
    // corners.
    if (flipX) {
        mn.x = -mn.x;
        mx.x = -mx.x;
    }
    if (flipY) {
        mn.y = -mn.y;
        mx.y = -mx.y;
    }
    drawQuad(sprite.texture(), {Vertex{toView.apply({mn.x, mn.y}), color, {u0, v1}},
                                Vertex{toView.apply({mx.x, mn.y}), color, {u1, v1}},
                                Vertex{toView.apply({mx.x, mx.y}), color, {u1, v0}},
                                Vertex{toView.apply({mn.x, mx.y}), color, {u0, v0}}});
}

// Between beginCoverProbe and endCoverProbe the draw calls record nothing and only test for cover.
// This needs the pixels of the direct path; false means no probe was started.
bool DrawContext::beginCoverProbe() {
    if (!direct_) return false;
    probing_ = true;
    covered_ = false;
    return true;
}

bool DrawContext::endCoverProbe() {
    probing_ = false;
    return covered_;
}

void DrawContext::pushClip(ViewRectF r) {
    const float h = static_cast<float>(Screen::height());
    // Rounds outwards so that partly covered pixels stay inside: at scale 1, x 10.3 and width 5
    // give 10 to 16.
    int x0 = view_.x + static_cast<int>(std::floor(r.x * scale_));
    int y0 = view_.y + static_cast<int>(std::floor((h - r.y - r.height) * scale_));
    int x1 = view_.x + static_cast<int>(std::ceil((r.x + r.width) * scale_));
    int y1 = view_.y + static_cast<int>(std::ceil((h - r.y) * scale_));
    // A nested clip can only narrow the one around it. Without overlap the size becomes 0, not
    // negative.
    if (!clips_.empty()) {
        const ViewRect& o = clips_.back();
        x0 = std::max(x0, o.x);
        y0 = std::max(y0, o.y);
        x1 = std::min(x1, o.x + o.width);
        y1 = std::min(y1, o.y + o.height);
    }
    clips_.push_back({x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)});
    SDL_Rect c{clips_.back().x, clips_.back().y, clips_.back().width, clips_.back().height};
    if (renderer_) SDL_RenderSetClipRect(renderer_, &c);
}

void DrawContext::popClip() {
    if (clips_.empty()) return;
    clips_.pop_back();
    if (!renderer_) return;
    // The outer clip was stored already intersected, so restoring it needs no new calculation; a
    // null rectangle turns clipping off.
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
    } else {
        SDL_Rect c{clips_.back().x, clips_.back().y, clips_.back().width, clips_.back().height};
        SDL_RenderSetClipRect(renderer_, &c);
    }
}

}  // namespace zv
