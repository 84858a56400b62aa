/*
 * Builds sprites as handles to shared data that stays unchanged once built, either from an art
 * name with its metadata or from a texture and explicit values. Loading goes through a cache by
 * name that holds a handle of its own, which is why the use count tells whether a sprite is still
 * needed. The accessors answer with defaults for an empty sprite, so callers may ask without
 * testing it first. The field codecs at the end turn scene values into sprites and textures
 * through the same loading.
 */
#include "platform/render/sprite.hpp"

#include <fstream>
#include <unordered_map>

#include "platform/engine/assets.hpp"
#include "platform/engine/log.hpp"

namespace zv {

struct Sprite::Data {
    std::string name;
    Texture texture;
    PixelRect rect;
    float pixelsPerUnit = 200;
    Vec2 pivot{0.5f, 0.5f};
    std::vector<Vec2> outline;
    std::array<float, 4> border{0, 0, 0, 0};
};

namespace {
std::unordered_map<std::string, Sprite>& cache() {
    // Built on the first call, so it is ready even for a load during static initialisation.
    static std::unordered_map<std::string, Sprite> c;
    return c;
}
// The accessors return references, so their fallbacks must be objects that outlive the call.
const std::string kNoName;
const Texture kNoTexture;
const std::vector<Vec2> kNoOutline;

// Reads the picture's metadata; a damaged file is reported and ignored (the sprite keeps defaults).
void readMetadata(const std::string& name, Sprite::Data& d) {
    std::ifstream in(Assets::path("art/" + name + ".json"));
    if (!in) return;
    // With exceptions off, bad JSON comes back as a discarded value, which the next line tests.
    Json j = Json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::warning("art/" + name + ".json is not a JSON object; using default sprite settings");
        return;
    }
    // What was read before an exception stays: a bad outline point keeps the pivot and the points
    // before it, while the border is left at zero.
    try {
        if (j.contains("pixelsPerUnit")) d.pixelsPerUnit = j["pixelsPerUnit"].get<float>();
        if (j.contains("pivot")) d.pivot = {j["pivot"][0].get<float>(), j["pivot"][1].get<float>()};
        if (j.contains("outline"))
            for (const Json& p : j["outline"]) d.outline.push_back({p[0].get<float>(), p[1].get<float>()});
        if (j.contains("border"))
            for (size_t i = 0; i < 4; ++i) d.border[i] = j["border"][i].get<float>();
    } catch (const Json::exception& e) {
        Log::warning("art/" + name + ".json: " + e.what());
    }
    // Sprite::size divides by this, so zero or a negative value goes back to 200.
    if (!(d.pixelsPerUnit > 0)) d.pixelsPerUnit = 200;
}
}  // namespace

Sprite Sprite::load(const std::string& name) {
    auto it = cache().find(name);
    if (it != cache().end()) return it->second;
    Sprite s;
    Texture t = Texture::load(name);
    if (t.valid()) {
        auto d = std::make_shared<Data>();
        d->name = name;
        d->texture = t;
        d->rect = {0, 0, t.width(), t.height()};
        readMetadata(name, *d);
        s.data_ = d;
    }
    // A missing picture is cached as an empty sprite, so the next load does not look for the file
    // again until the entry is dropped.
    cache()[name] = s;
    return s;
}

Sprite Sprite::create(Texture texture, PixelRect rect, Vec2 pivot, float pixelsPerUnit) {
    auto d = std::make_shared<Data>();
    // Must come before the move below, after which the texture can no longer be asked for its
    // size.
    if (rect.width <= 0 || rect.height <= 0) rect = {0, 0, texture.width(), texture.height()};
    d->texture = std::move(texture);
    d->rect = rect;
    d->pivot = pivot;
    d->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 200;
    Sprite s;
    s.data_ = d;
    return s;
}

void Sprite::clearCache() {
    cache().clear();
}

void Sprite::releaseUnused() {
    // A count of 1 is the cache's own handle; 0 is the empty sprite of a missing picture, which is
    // dropped as well.
    std::erase_if(cache(), [](const auto& entry) { return entry.second.data_.use_count() <= 1; });
}

const std::string& Sprite::name() const {
    return data_ ? data_->name : kNoName;
}
const Texture& Sprite::texture() const {
    return data_ ? data_->texture : kNoTexture;
}
PixelRect Sprite::rect() const {
    return data_ ? data_->rect : PixelRect{};
}
float Sprite::pixelsPerUnit() const {
    return data_ ? data_->pixelsPerUnit : 200;
}
Vec2 Sprite::pivot() const {
    return data_ ? data_->pivot : Vec2{0.5f, 0.5f};
}
Vec2 Sprite::size() const {
    if (!data_) return {};
    // A 400x200 rect at 200 pixels per unit is 2x1 world units.
    return {static_cast<float>(data_->rect.width) / data_->pixelsPerUnit,
            static_cast<float>(data_->rect.height) / data_->pixelsPerUnit};
}
const std::vector<Vec2>& Sprite::outline() const {
    return data_ ? data_->outline : kNoOutline;
}
std::array<float, 4> Sprite::border() const {
    return data_ ? data_->border : std::array<float, 4>{0, 0, 0, 0};
}
bool Sprite::hasBorder() const {
    auto b = border();
    return b[0] > 0 || b[1] > 0 || b[2] > 0 || b[3] > 0;
}
Vec2 Sprite::boundsMin() const {
    Vec2 s = size(), p = pivot();
    // The pivot is the local origin: a 2x1 sprite with pivot (0.5, 0) reaches from (-1, 0) here to
    // (1, 1) in boundsMax.
    return {-p.x * s.x, -p.y * s.y};
}
Vec2 Sprite::boundsMax() const {
    Vec2 s = size(), p = pivot();
    return {(1 - p.x) * s.x, (1 - p.y) * s.y};
}

void FieldCodec<Sprite>::read(const Json& j, Sprite& v, LoadContext& c) {
    if (j.is_null()) {
        v = Sprite();
        return;
    }
    if (!j.is_string()) c.fail("expected an art name or null, found " + excerpt(j));
    v = Sprite::load(j.get<std::string>());
    if (!v.valid()) c.fail("no picture art/" + j.get<std::string>() + ".png");
}

void FieldCodec<Texture>::read(const Json& j, Texture& v, LoadContext& c) {
    if (j.is_null()) {
        v = Texture();
        return;
    }
    if (!j.is_string()) c.fail("expected an art name or null, found " + excerpt(j));
    // Loaded without a Sprite, so the picture's JSON metadata is not read.
    v = Texture::load(j.get<std::string>());
    if (!v.valid()) c.fail("no picture art/" + j.get<std::string>() + ".png");
}

}  // namespace zv
