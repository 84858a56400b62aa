/*
 * Draws a frame by sorting the registered drawables and painting them back to front through one
 * DrawContext, then flushing the renderer. A renderer has to be attached first: without one,
 * render and sceneLoaded return at once and savePng fails. Drawables are held by plain pointer, so
 * one must be removed before it is destroyed. The frame list exists just while a pixel surface is
 * attached, and passes from one frame to the next.
 */
#include "platform/render/render_system.hpp"

#include <SDL.h>

#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <typeinfo>

#include "platform/engine/camera.hpp"
#include "platform/engine/object.hpp"
#include "platform/render/draw_list.hpp"
#include "platform/render/drawable.hpp"
#include "platform/render/sprite.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/render/texture.hpp"
#include "platform/render/texture_data.hpp"

namespace zv {

RenderSystem& RenderSystem::get() {
    return Engine::current().system<RenderSystem>();
}

void RenderSystem::attachRenderer(SDL_Renderer* renderer, ViewRect view, SDL_Surface* pixels) {
    // A new epoch makes uploadTexture forget copies made for an earlier renderer and upload them
    // again to this one.
    beginRendererEpoch();
    renderer_ = renderer;
    pixels_ = pixels;
    // A fresh list on attaching, so that nothing recorded for an earlier surface carries over.
    frames_ = pixels ? std::make_shared<DrawList>() : nullptr;
    setView(view);
}

void RenderSystem::detachRenderer() {
    renderer_ = nullptr;
    pixels_ = nullptr;
    frames_ = nullptr;
    // Textures may outlive the renderer. With the epoch moved on, their destructor leaves alone
    // the SDL copies that are freed with the renderer.
    beginRendererEpoch();
}

std::size_t RenderSystem::lastCopiedDraws() const {
    return frames_ ? frames_->lastCopiedDraws() : 0;
}

void RenderSystem::setView(ViewRect view) {
    view_ = view;
    // An empty view is kept in view_ but not passed on, so Screen holds its last size instead of
    // becoming zero.
    if (view.width > 0 && view.height > 0) Screen::setSize(view.width, view.height);
}

void RenderSystem::addDrawable(Drawable& d) {
    if (d.registered_) return;
    d.registered_ = true;
    // The number rises with every registration, so a drawable removed and added again is drawn
    // after its equals.
    d.registration_ = nextRegistration_++;
    drawables_.push_back(&d);
}

void RenderSystem::removeDrawable(Drawable& d) {
    if (!d.registered_) return;
    // A render under way reads this flag too, because its own list may still hold the pointer.
    d.registered_ = false;
    std::erase(drawables_, &d);
}

std::vector<Drawable*> RenderSystem::drawOrder() {
    struct Keyed {
        Drawable* d;
        int space, layer, order;
        float z;
        unsigned long long reg;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(drawables_.size());
    // Keys are computed once per drawable, not in every comparison. Screen-space drawables get z
    // 0, so depth has no say among them.
    for (Drawable* d : drawables_)
        keyed.push_back({d, d->screenSpace() ? 1 : 0, Drawable::sortingLayerIndex(d->sortingLayerName),
                         d->sortingOrder, d->screenSpace() ? 0.0f : d->transform().position().z,
                         d->registration_});
    // The first key that differs decides: a drawable in layer 0 with order 100 is drawn before one
    // in layer 1 with order 0. Registration numbers are distinct, so the result is the same each
    // frame although std::sort does not keep equal elements in order.
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if (a.space != b.space) return a.space < b.space;
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.z != b.z) return a.z > b.z;  // further away first
        return a.reg < b.reg;
    });
    std::vector<Drawable*> out;
    out.reserve(keyed.size());
    for (const Keyed& k : keyed) out.push_back(k.d);
    return out;
}

bool RenderSystem::savePng(const std::string& path, std::string* error) const {
    auto fail = [&](const std::string& why) {
        if (error) *error = "cannot write " + path + ": " + why;
        return false;
    };
    if (!renderer_) return fail("nothing is drawn");
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return fail(SDL_GetError());
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shot) return fail(SDL_GetError());
    const std::string tmp = path + ".part";
    bool ok =
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0 &&
        IMG_SavePNG(shot, tmp.c_str()) == 0;
    // Copied before the clean-up below, since later SDL calls may replace the error text.
    std::string why = ok ? "" : SDL_GetError();
    SDL_FreeSurface(shot);
    std::error_code ec;
    if (ok) std::filesystem::rename(tmp, path, ec);
    if (!ok || ec) {
        std::remove(tmp.c_str());
        // If ok is still true the rename failed and the reason is in ec; otherwise it is the text
        // kept from SDL.
        return fail(ok ? ec.message() : why);
    }
    return true;
}

void RenderSystem::sceneLoaded() {
    if (!renderer_) return;
    if (frames_) frames_->clear();  // it holds the pictures the last frame drew
    // A picture held by the texture cache and one cached sprite has a use count of 2; dropping the
    // sprite leaves 1, which lets the next call drop the picture.
    Sprite::releaseUnused();        // first: a cached sprite holds its picture
    Texture::releaseUnused();
}

void RenderSystem::render() {
    if (!renderer_ || !drawing_) return;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    // Black bars around the game view; a view that fills the output needs no clearing.
    int ow = 0, oh = 0;
    SDL_GetRendererOutputSize(renderer_, &ow, &oh);
    // A 1920x1080 view at (0, 60) in a 1920x1200 output leaves bars and is cleared; at (0, 0) in a
    // 1920x1080 output it is not.
    if (view_.x > 0 || view_.y > 0 || view_.width < ow || view_.height < oh) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }
    DrawContext ctx(renderer_, view_, pixels_, frames_.get());
    // Nothing of the world or the UI reaches the bars: every drawable is clipped to the view.
    ctx.pushClip({0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
    Camera* camera = Camera::main();
    const Affine2 world = DrawContext::worldToView(camera);
    const Affine2 screen;
    // The reference keeps the returned vector alive to the end of the function. It is a snapshot,
    // so removing drawables while drawing does not disturb the loops.
    const std::vector<Drawable*>& order = drawOrder();
    // Where a sprite covers the whole view with opaque pixels (a level's sky), nothing drawn before
    // it can show: drawing starts there. Sprites only, whose drawing changes nothing but pixels.
    std::size_t first = 0;
    bool covered = false;
    // Goes from the topmost drawable down, to find the cover that hides the most. The test comes
    // before the step, so index 0 is tried and an empty list does not wrap round.
    for (std::size_t i = order.size(); i-- > 0;) {
        Drawable* d = order[i];
        // The exact type is compared, so a class derived from SpriteRenderer is not probed.
        if (typeid(*d) != typeid(SpriteRenderer) || (!d->screenSpace() && !camera)) continue;
        ctx.setWorldToView(d->screenSpace() ? screen : world);
        if (!ctx.beginCoverProbe()) break;
        d->draw(ctx);
        if (ctx.endCoverProbe()) {
            // With ten drawables and the cover at index 3, the loop below draws 3 to 9 and leaves
            // out 0 to 2.
            first = i;
            covered = true;
            break;
        }
    }
    if (!covered) {
        ctx.fillRect(
            {0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())},
            camera ? Color{camera->backgroundColor.r, camera->backgroundColor.g, camera->backgroundColor.b, 1}
                   : Color::black());
        ctx.markCovered();
    }
    for (std::size_t i = first; i < order.size(); ++i) {
        Drawable* d = order[i];
        // A drawable may disable others while drawing: skip what left the list meanwhile.
        if (!d->registered_) continue;
        if (!d->screenSpace() && !camera) continue;
        ctx.setWorldToView(d->screenSpace() ? screen : world);
        d->draw(ctx);
        if (covered && i == first) ctx.markCovered();  // the sprite that covers the view
    }
    ctx.popClip();
    ctx.finish();
    SDL_RenderSetClipRect(renderer_, nullptr);
    // SDL queues its draws; flushing carries them out now, so a software renderer's surface holds
    // the frame without a present.
    SDL_RenderFlush(renderer_);
    lastTriangles_ = ctx.trianglesDrawn();
}

}  // namespace zv
