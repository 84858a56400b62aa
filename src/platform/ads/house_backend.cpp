// The house network: Zorvane's own advertisements, served from the game's files with no network
// traffic and no tracking. Its creatives are drawn over every canvas from the "house_ads" template
// (a banner strip, a medium rectangle and a full-screen card), which outlives scene changes.
//
// Loads fill after a short delay from a fixed seed. A full-screen card shows a world or a playing
// tip; its close button comes after 2 s. A rewarded "video" plays a throw with a countdown: its
// close button is there at once with a warning that the reward will be lost, and the reward is paid
// when the countdown ends. All of it runs on real time, since game time stands still meanwhile.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <string>

#include "platform/ads/ad_backend.hpp"
#include "platform/ads/ad_network.hpp"
#include "platform/ads/house_copy.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/time.hpp"
#include "platform/render/sprite.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"

namespace zv {

namespace {

constexpr float kCloseAfter = 2.0f;   // seconds before an interstitial's close button shows
constexpr float kVideoLength = 6.0f;  // seconds a rewarded video runs
constexpr float kThrowPeriod = 2.0f;  // seconds of one throw in the video
constexpr float kMargin = 24.0f;      // canvas units between a banner and the screen's edge

/// One creative: a world's look and its words.
struct Creative {
    const char* world;  // art suffix: forest, desert, snow
    HouseText title, body, banner;
};

constexpr std::array<Creative, 4> kCreatives = {{
    {"forest", HouseText::ForestTitle, HouseText::ForestBody, HouseText::ForestBanner},
    {"desert", HouseText::DesertTitle, HouseText::DesertBody, HouseText::DesertBanner},
    {"snow", HouseText::SnowTitle, HouseText::SnowBody, HouseText::SnowBanner},
    {"forest", HouseText::TipTitle, HouseText::TipBody, HouseText::TipBanner},
}};

// The English words, in the order of HouseText.
constexpr std::array<const char*, 18> kEnglish = {
    "The Forest",
    "Fifty levels of planks, boxes and bottles. How many stars can you keep?",
    "Three stars: keep two balls in hand",
    "The Desert",
    "Collect 80 forest stars and the sands open: cans on crates, bottles on dunes.",
    "80 forest stars open the Desert",
    "The Snow",
    "Ice, water and slippery planks. Forty desert stars take you there.",
    "Forty desert stars open the Snow",
    "Playing tip",
    "Pull further back for a harder throw. Hit the lowest plank and let the tower fall.",
    "Tip: aim at the lowest plank",
    "Watch to the end",
    "Your reward is on its way when the countdown ends.",
    "Close now and the reward is lost",
    "Well played!",
    "Reward earned! Close the video to collect it.",
    "Ad",
};
static_assert(kEnglish.size() == static_cast<size_t>(HouseText::AdTag) + 1);

HouseCopy& copyProvider() {
    static HouseCopy copy;
    return copy;
}

Object* child(Object* root, const char* path) {
    if (!root) return nullptr;
    Transform* t = root->transform().find(path);
    return t ? &t->object() : nullptr;
}
template <class T>
T* part(Object* root, const char* path) {
    Object* o = child(root, path);
    return o ? o->getComponent<T>() : nullptr;
}
void setText(Object* root, const char* path, const std::string& value) {
    if (Text* t = part<Text>(root, path)) t->text = value;
}
void setSprite(Object* root, const char* path, const std::string& sprite) {
    if (Image* i = part<Image>(root, path)) i->sprite = Sprite::load(sprite);
}
void setShown(Object* root, const char* path, bool shown) {
    if (Object* o = child(root, path)) o->setActive(shown);
}

// The small "Ad" label, its pill as wide as the word of the player's language needs.
void setTag(Object* root) {
    Object* tag = child(root, "tag");
    Text* label = part<Text>(tag, "label");
    auto* rect = tag ? tag->getComponent<RectTransform>() : nullptr;
    if (!label || !rect) return;
    label->text = houseAdText(HouseText::AdTag);
    label->horizontalOverflow = HorizontalWrapMode::Overflow;
    label->resizeTextForBestFit = false;  // one line at the template's size; the pill follows it
    label->fontSize = label->resizeTextMaxSize;
    rect->setSize({std::max(92.0f, label->preferredSize().x + 32), 52});
}

// Fills a little landscape ("scene" under `root`) with a creative's world.
void paintScene(Object* root, const Creative& c) {
    const std::string w = c.world;
    setSprite(root, "scene/sky", "bg_" + w + "_sky");
    setSprite(root, "scene/far", "bg_" + w + "_far");
    setSprite(root, "scene/near", "bg_" + w + "_near");
}

class HouseBackend : public AdBackend {
  public:
    const char* name() const override { return "house"; }

    void initialize(AdNetwork& net, std::function<void(const AdapterStatusMap&)> done) override {
        net.after(0.3f, [done] { done({{"house", 1}}); });
    }

    void load(AdNetwork& net, const std::shared_ptr<AdUnit>& unit) override {
        std::uniform_real_distribution<float> delay(0.4f, 1.2f);
        net.answerLoad(unit, true, delay(rng_));
    }

    void show(AdNetwork& net, const std::shared_ptr<AdUnit>& unit) override {
        Object* overlay = ensureOverlay();
        if (!overlay) return net.post(unit, AdEvent::FailedToShow, 0, "the house creatives are missing");
        showing_ = unit;
        shownAt_ = Time::unscaledTime();
        rewarded_ = unit->format == AdFormat::Rewarded || unit->format == AdFormat::RewardedInterstitial;
        paid_ = false;
        const Creative& c = kCreatives[next_++ % kCreatives.size()];
        Object* frame = child(overlay, "card/frame");
        paintScene(frame, c);
        setText(frame, "ribbon/title", houseAdText(rewarded_ ? HouseText::VideoTitle : c.title));
        setText(frame, "body", houseAdText(rewarded_ ? HouseText::VideoBody : c.body));
        setText(frame, "warning", houseAdText(HouseText::VideoWarning));
        setTag(frame);
        setShown(frame, "warning", rewarded_);
        setShown(frame, "countdown", rewarded_);
        setShown(overlay, "card/close", rewarded_);
        setShown(overlay, "card", true);
        animate(0);
        net.post(unit, AdEvent::Opening);
    }

    void frame(AdNetwork& net) override {
        net_ = &net;
        // Banners follow the network's view of what is shown.
        std::shared_ptr<AdUnit> top, medium;
        for (auto& b : net.visibleBanners()) (b->size == BannerSize::Standard ? top : medium) = b;
        if ((top || medium) && !ensureOverlay()) return;
        Object* overlay = overlay_.get();
        if (!overlay) return;
        placeBanner(child(overlay, "banner"), top, false);
        placeBanner(child(overlay, "mrec"), medium, true);

        auto unit = showing_.lock();
        if (!unit) {
            setShown(overlay, "card", false);
            return;
        }
        const float t = Time::unscaledTime() - shownAt_;
        animate(t);
        if (!rewarded_) {
            if (t >= kCloseAfter) setShown(overlay, "card/close", true);
            return;
        }
        Object* frame = child(overlay, "card/frame");
        const float left = std::max(0.0f, kVideoLength - t);
        if (Image* fill = part<Image>(frame, "countdown/fill"))
            fill->fillAmount = std::min(1.0f, t / kVideoLength);
        setText(frame, "countdown/seconds",
                left > 0 ? std::to_string(static_cast<int>(std::ceil(left))) : "OK");
        if (left <= 0 && !paid_) {
            paid_ = true;
            setShown(frame, "warning", false);
            setText(frame, "ribbon/title", houseAdText(HouseText::VideoDoneTitle));
            setText(frame, "body", houseAdText(HouseText::VideoDoneBody));
            net.post(unit, AdEvent::EarnedReward);
        }
    }

  private:
    // The overlay, made on first use and kept over every scene; null when its template is missing.
    Object* ensureOverlay() {
        if (overlay_) return overlay_.get();
        if (triedOverlay_) return nullptr;
        triedOverlay_ = true;
        try {
            Object& o = Prefab::load("house_ads").instantiate();
            Object::dontDestroyOnLoad(o);
            overlay_ = Handle<Object>(&o);
            if (Button* close = part<Button>(&o, "card/close"))
                close->onClick.addListener([this] { closeClicked(); });
        } catch (const std::exception& e) {
            Log::warning(std::string("house ads: no creatives (") + e.what() + ")");
        }
        return overlay_.get();
    }

    void closeClicked() {
        auto unit = showing_.lock();
        if (!unit || !net_) return;
        showing_.reset();
        if (Object* overlay = overlay_.get()) setShown(overlay, "card", false);
        if (unit->format == AdFormat::RewardedInterstitial && paid_) net_->post(unit, AdEvent::Paid);
        net_->post(unit, AdEvent::Closed);
    }

    // A banner's creative and place: the strip at the top, the rectangle at its unit's position.
    void placeBanner(Object* banner, const std::shared_ptr<AdUnit>& unit, bool medium) {
        if (!banner) return;
        banner->setActive(unit != nullptr);
        if (!unit) return;
        // A creative is dressed once per load (in the language of that moment), placed every frame.
        Dressed& dressed = dressed_[medium ? 1 : 0];
        if (dressed.unit.lock() != unit || dressed.ticket != unit->ticket) {
            dressed = {unit, unit->ticket};
            const Creative& c = kCreatives[(unit->ticket + (medium ? 1 : 0)) % kCreatives.size()];
            setTag(banner);
            if (medium) {
                paintScene(banner, c);
                setText(banner, "headline", houseAdText(c.title));
                setText(banner, "body", houseAdText(c.body));
            } else {
                setText(banner, "headline", "Zorvane");
                setText(banner, "body", houseAdText(c.banner));
            }
        }
        if (medium) {
            auto* rect = banner->getComponent<RectTransform>();
            if (!rect) return;
            Vec2 a{0.5f, 0.5f};
            switch (unit->position) {
                case AdPosition::Top:
                    a = {0.5f, 1};
                    break;
                case AdPosition::Bottom:
                    a = {0.5f, 0};
                    break;
                case AdPosition::TopLeft:
                    a = {0, 1};
                    break;
                case AdPosition::TopRight:
                    a = {1, 1};
                    break;
                case AdPosition::BottomLeft:
                    a = {0, 0};
                    break;
                case AdPosition::BottomRight:
                    a = {1, 0};
                    break;
                case AdPosition::Center:
                    break;
            }
            rect->anchorMin = rect->anchorMax = rect->pivot = a;
            rect->setAnchoredPosition({(0.5f - a.x) * 2 * kMargin, (0.5f - a.y) * 2 * kMargin});
        }
    }

    // The video's throw: the ball leaves the slingshot on an arc towards the bottles, which rock as
    // it arrives; the cards without a video keep the ball in the slingshot's pouch.
    void animate(float t) {
        Object* frame = child(overlay_.get(), "card/frame");
        auto* ball = part<RectTransform>(frame, "scene/ball");
        if (!ball) return;
        const Vec2 from{-480, 318}, to{330, 200};
        if (!rewarded_) {
            ball->setAnchoredPosition(from);
            return;
        }
        const float u = std::fmod(t, kThrowPeriod) / kThrowPeriod;
        const float x = from.x + (to.x - from.x) * u;
        const float y = from.y + (to.y - from.y) * u + 260 * std::sin(u * 3.14159265f);
        ball->setAnchoredPosition({x, y});
        ball->object().transform().setLocalRotation(-u * 720);
        const float rock = u > 0.85f ? std::sin((u - 0.85f) * 60) * 12 * (1 - u) / 0.15f : 0;
        for (const char* name : {"scene/bottle1", "scene/bottle2", "scene/can"})
            if (Object* b = child(frame, name)) b->transform().setLocalRotation(rock);
    }

    std::mt19937 rng_{20261224u};
    Handle<Object> overlay_;
    bool triedOverlay_ = false;
    AdNetwork* net_ = nullptr;
    std::weak_ptr<AdUnit> showing_;
    struct Dressed {
        std::weak_ptr<AdUnit> unit;
        std::uint64_t ticket = 0;
    };
    std::array<Dressed, 2> dressed_;  // the strip and the rectangle
    float shownAt_ = 0;
    bool rewarded_ = false;
    bool paid_ = false;
    size_t next_ = 0;
};

}  // namespace

void setHouseAdCopy(HouseCopy copy) {
    copyProvider() = std::move(copy);
}

std::string houseAdText(HouseText id) {
    if (const HouseCopy& copy = copyProvider()) {
        std::string words = copy(id);
        if (!words.empty()) return words;
    }
    return kEnglish[static_cast<size_t>(id)];
}

std::unique_ptr<AdBackend> makeHouseBackend() {
    return std::make_unique<HouseBackend>();
}

}  // namespace zv
