/*
 * Builds the skip and continue popups from templates and wires their buttons in code. Start
 * prepares the continue popup hidden; update then watches two flags in Global and answers each
 * once, guarded by a latch of its own. A press on the skip button swaps it for its popup, closing
 * swaps them back, and the watch buttons hand over to AdScript.
 */
#include "monetization/pop_up_manager.hpp"

#include "core/global.hpp"
#include "monetization/ad_script.hpp"
#include "monetization/rewarded_ads_loading.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/registry.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/time.hpp"
#include "platform/engine/transform.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/method_registry.hpp"

namespace zorvane {

namespace {
void setShown(const zv::Handle<zv::Object>& o, bool shown) {
    if (o) o->setActive(shown);
}

// Runs `fn` when the button on `o` is clicked (the popups live below their manager, so `fn` may
// refer to it).
void onClick(zv::Object* o, std::function<void()> fn) {
    if (o)
        if (auto* b = o->getComponent<zv::Button>()) b->onClick.addListener(std::move(fn));
}

zv::Object* child(const zv::Handle<zv::Object>& o, std::string_view path) {
    zv::Transform* t = o ? o->transform().find(path) : nullptr;
    return t ? &t->object() : nullptr;
}
}  // namespace

// Gives null after logging a failed load; child, onClick and setShown all accept that, so a
// missing template costs only its own button or popup.
zv::Object* PopUpManager::create(const std::string& templateName) {
    try {
        return &zv::Prefab::load(templateName).instantiate(&object());
    } catch (const zv::LoadError& e) {
        zv::Log::warning("popups: no '" + templateName + "': " + e.what());
        return nullptr;
    }
}

void PopUpManager::start() {
    zv::Time::setTimeScale(1.0f);
    continueVideoPup = create(continueVideoPopUp);
    onClick(child(continueVideoPup, "box/watchBtn"), [this] { watchContinueRewardVideo(); });
    onClick(child(continueVideoPup, "box/closeBtn"), [] { setShown(continueVideoPup, false); });
    setShown(continueVideoPup, false);
}

void PopUpManager::update() {
    if (Global::isSkipActive && !skipActive) {
        skipbtn = create(skipButton);
        if (skipbtn) skipbtn->transform().setLocalScale({1, 1, 1});
        onClick(skipbtn.get(), [this] { skipBtnClick(); });
        watchVideoPup = create(watchVideoPopUp);
        // The popup's loader names its own close and watch buttons.
        if (watchVideoPup)
            if (auto* loader = watchVideoPup->getComponent<RewardedAdsLoading>()) {
                onClick(loader->closeBtn.get(), [this] { closePopUp(); });
                onClick(loader->watchVideoBtn.get(), [this] { watchRewardVideo(); });
            }
        // Hidden once its listeners are attached. RewardedAdsLoading fills its static instance in
        // start, which waits until the popup is first shown.
        setShown(watchVideoPup, false);
        // Set even if a template failed to load; otherwise the creation, and its warning, would
        // repeat on every frame while the Global flag stays set.
        skipActive = true;
    }
    // The popup exists since start and is only shown here. Once the player closes it, the latch
    // keeps it closed even if the flag is still set.
    if (Global::isContinuePopActive && !continuePopActive) {
        setShown(continueVideoPup, true);
        continuePopActive = true;
    }
}

void PopUpManager::skipBtnClick() {
    setShown(watchVideoPup, true);
    setShown(skipbtn, false);
}

void PopUpManager::closePopUp() {
    setShown(watchVideoPup, false);
    setShown(skipbtn, true);
}

void PopUpManager::watchRewardVideo() {
    // The loader takes the place of callbacks here; ShopScript does the reverse, passing no loader
    // but a name and two callbacks.
    if (AdScript* ads = AdScript::instance.get())
        ads->RequestRewarded(RewardedAdsLoading::instance, false, "", nullptr, nullptr);
    else if (RewardedAdsLoading* l = RewardedAdsLoading::instance.get())
        l->AdFailedToLoaded();  // no ad service in this run: the popup says so
}

void PopUpManager::watchContinueRewardVideo() {
    AdScript::call(&AdScript::watchContinueRewardedVideo);
}

ZV_COMPONENT(PopUpManager, f) {
    f.field("skipButton", &PopUpManager::skipButton);
    f.field("watchVideoPopUp", &PopUpManager::watchVideoPopUp);
    f.field("continueVideoPopUp", &PopUpManager::continueVideoPopUp);
}

ZV_METHODS(PopUpManager, m) {
    m.method("skipBtnClick", &PopUpManager::skipBtnClick);
    m.method("closePopUp", &PopUpManager::closePopUp);
    m.method("watchRewardVideo", &PopUpManager::watchRewardVideo);
    m.method("watchContinueRewardVideo", &PopUpManager::watchContinueRewardVideo);
}

}  // namespace zorvane
