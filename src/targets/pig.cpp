#include "targets/pig.hpp"

#include <algorithm>

#include "audio/audio_manager.hpp"
#include "audio/sounds_handler.hpp"
#include "core/game_manager.hpp"
#include "core/global.hpp"
#include "core/panel_text.hpp"
#include "monetization/shop_script.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/registry.hpp"
#include "platform/physics/collider_2d.hpp"
#include "platform/physics/collision_2d.hpp"
#include "platform/physics/polygon_collider_2d.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/tween/tween.hpp"
#include "progress/progress_rules.hpp"
#include "targets/explodable.hpp"
#include "targets/shatter_push.hpp"
#include "text/localized_texts.hpp"

namespace zorvane {

namespace {

bool showing(const zv::Handle<zv::Object>& o) {
    return o && o->activeSelf();
}
void setShown(const zv::Handle<zv::Object>& o, bool shown) {
    if (o) o->setActive(shown);
}

bool isCounted(const zv::Object& bottle) {
    return std::any_of(Global::botList.begin(), Global::botList.end(),
                       [&](const zv::Handle<zv::Object>& h) { return h.get() == &bottle; });
}

// The shop's can skin for a target that looks like `own`. Cans and bottles are dressed in the skin
// of their own kind: a can skin on a bottle becomes its bottle twin ("can_3" -> "bottle_3", same
// colours in the bottle's shape) and a bottle skin on a can its can twin. Any other target (a clay
// pot), or one whose twin does not exist, keeps its picture: a picture never leaves its outline.
zv::Sprite dressedAs(const zv::Sprite& own, const zv::Sprite& skin) {
    auto kindOf = [](const std::string& name) -> std::string {
        if (name.starts_with("can")) return "can";
        if (name.starts_with("bottle")) return "bottle";
        return "";
    };
    const std::string mine = kindOf(own.name()), theirs = kindOf(skin.name());
    if (mine.empty() || theirs.empty()) return own;
    if (mine == theirs) return skin;
    const auto underscore = skin.name().find('_');
    if (underscore == std::string::npos) return own;
    zv::Sprite twin = zv::Sprite::load(mine + skin.name().substr(underscore));
    return twin.valid() ? twin : own;
}

bool isLastLevelOfWorld(int level) {
    return level == 36 || level == 150 || level == 224;
}

}  // namespace

void Pig::start() {
    // Each step stands on its own: a bottle without a sound source still counts and breaks.
    if (ShopScript::selectedCanSprite.valid())
        if (auto* renderer = object().getComponent<zv::SpriteRenderer>())
            renderer->sprite = dressedAs(renderer->sprite, ShopScript::selectedCanSprite);
    invoke("startSound", 2.0f, [this] { startSound(); });
    gameMngr = zv::findObjectOfType<GameManager>();
    audioSource = object().getComponent<zv::AudioSource>();
    if (audioSource) {
        audioSource->setPlayOnAwake(false);
        audioSource->setClip(broke);
    }
    _explodable = object().getComponent<Explodable>();
    // The polygon outline serves only for breaking; the bottle collides through its other collider.
    if (auto* outline = object().getComponent<zv::PolygonCollider2D>()) outline->setEnabled(false);
}

void Pig::startSound() {
    bottleSoundCount = 0;
}

void Pig::onCollisionEnter2D(const zv::Collision2D& collision) {
    const zv::Object& other = collision.gameObject();
    if (other.compareTag("pig")) {
        if (bottleSoundCount <= 3) {
            ++bottleSoundCount;
            if (zv::AudioSource* clink = AudioManager::getEffect(&AudioManager::bottleBottle)) {
                clink->setVolume(std::clamp(2.0f, 0.1f, 4.0f));
                clink->play();
            }
        }
    } else if (other.compareTag("Bird")) {
        AudioManager::playEffect(&AudioManager::ballToBottle);
    } else if (other.compareTag("ground")) {
        const bool soundOn = AudioManager::isSoundOn();
        const bool counted = isCounted(object());
        if (soundOn && !counted && audioSource) audioSource->play();
        if (counted) return;  // counted, sounded and broken once only
        ++Global::count;
        Global::isBottleCollission = true;
        Global::botList.emplace_back(&object());
        if (Global::count >= Global::target && !showing(gameOverPanel)) presentWin(soundOn);
        if (_explodable) invoke("explodebottle", 0.5f, [this] { explodebottle(); });
    }
}

void Pig::presentWin(bool soundOn) {
    if (GameManager::instance) setShown(GameManager::instance->rewardCanvas, false);
    setShown(GameManager::blackBg2, true);
    setShown(gameOverPanel, true);
    if (gameMngr) gameMngr->fireBaseCallComplete();
    if (soundOn) AudioManager::playEffect(&AudioManager::LevClear);
    setShown(pauseBtn, false);
    setShown(replayBtn, false);
    setPanelText(GameManager::txt2, getLevelClearedText());
    const int remaining = Global::TotalbirdCount - Global::birdCount;
    const int earned = GameManager::earnedStars(Global::currentLevel, remaining);
    updateLevelStars(Global::currentLevel, earned);
    ShowStars(earned);
}

void Pig::onTriggerEnter2D(zv::Collider2D& other) {
    if (!other.object().compareTag("water")) return;
    // A bottle already down on the floor is out of play: rolling on into the water afterwards
    // neither fails the level nor puts the failed panel over a win it helped to make.
    if (isCounted(object())) return;
    setPanelText(GameManager::gameFailedMsg2, getLevelFailedText());
    if (showing(GameManager::gameFailed2)) return;
    setShown(GameManager::gameFailed2, true);
    setShown(star0, true);
    AudioManager::playEffect(&AudioManager::LevFail);
    setShown(pauseBtn, false);
    setShown(replayBtn, false);
    if (gameMngr) {
        setShown(gameMngr->blackBg, true);
        setShown(gameMngr->failMenu, true);
        setShown(gameMngr->failRetry, true);
    }
}

void Pig::update() {
    if (Global::count < Global::target || !showing(gameOverPanel)) return;
    if (isLastLevelOfWorld(Global::currentLevel)) setPanelTextStyle(GameManager::txt2, 25, 1.0f);
    if (showing(GameManager::retry2) && !showing(GameManager::levelup2))
        setShown(GameManager::levelup2, true);
}

void Pig::explodebottle() {
    if (!_explodable) return;
    explodeAndPush(*_explodable);
    Global::brokenBotList.push_back(_explodable);
}

void Pig::ShowStars(int count) {
    zv::Log::info("Show Stars" + std::to_string(count));
    for (int i = 0; i < count && i < static_cast<int>(stars.size()); ++i) {
        zv::Object* star = stars[static_cast<size_t>(i)].get();
        if (!star) continue;
        star->setActive(true);
        const float fi = static_cast<float>(i);
        // A look-at rotation towards the screen has no turn about the view axis: the star turns
        // from 0 back to its placed angle.
        const float placed = star->transform().localRotation();
        star->transform().setLocalRotation(0.0f);
        zv::Tween::localRotate(*star, placed, 0.8f)
            .setDelay(0.42f * fi)
            .setEase(zv::Ease::OutBounce)
            .onComplete([] { PlayStarSound(); });  // the bottle has shattered by the time the stars land
        zv::Tween::localMoveY(*star, 500.0f, 1.2f)
            .from()
            .setDelay(0.5f + 0.3f * fi)
            .setEase(zv::Ease::OutBounce);
        zv::Tween::scale(*star, 0.0f, 1.2f).from().setDelay(0.5f + 0.5f * fi).setEase(zv::Ease::OutCirc);
    }
}

void Pig::PlayStarSound() {
    if (AudioManager::isSoundOn() && SoundsHandler::Instance) SoundsHandler::Instance->PlaySource1Clip(0, 0);
}

std::string Pig::getLevelFailedText() {
    return zorvane::getLevelFailedText();
}
std::string Pig::getLevelClearedText() {
    return zorvane::getLevelClearedText();
}
std::string Pig::forestWorldCompletedText() {
    return zorvane::forestWorldCompletedText();
}
std::string Pig::desertWorldCompletedText() {
    return zorvane::desertWorldCompletedText();
}
std::string Pig::snowWorldCompletedText() {
    return zorvane::snowWorldCompletedText();
}

ZV_COMPONENT(Pig, f) {
    f.field("broke", &Pig::broke);
    f.field("gameOverPanel", &Pig::gameOverPanel);
    f.field("pauseBtn", &Pig::pauseBtn);
    f.field("replayBtn", &Pig::replayBtn);
    f.field("star0", &Pig::star0);
    f.field("stars", &Pig::stars);
}

}  // namespace zorvane
