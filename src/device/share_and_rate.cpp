/*
 * Handles the share, rate and privacy buttons. OnAndroidTextSharingClick() opens the share panel
 * through a routine, and the panel's three ways of sharing draw on the same subject and body,
 * which awake() completes before any click.
 */
#include "device/share_and_rate.hpp"

#include "audio/audio_manager.hpp"
#include "device/store_links.hpp"
#include "platform/device/links.hpp"
#include "platform/device/share.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/registry.hpp"
#include "platform/ui/method_registry.hpp"
#include "platform/ui/text.hpp"
#include "text/localized_texts.hpp"

namespace zorvane {

namespace {
const char* const kShareTitle = "Share Via";
constexpr float kStatusTime = 1.5f;

void setText(const zv::Handle<zv::Text>& t, const std::string& s) {
    // Labels are optional: an unset one is skipped.
    if (t) t->text = s;
}

void playClick() {
    AudioManager::playEffect(&AudioManager::ClickSound);
}
}  // namespace

void ShareAndRate::awake() {
    // A body set beforehand is kept; an empty one becomes the store's web link.
    if (body.empty()) body = storeWebLink();
    setText(shareTitle, kShareTitle);
    setText(copyLabel, getShareCopyText());
    setText(emailLabel, getShareEmailText());
    setText(storeLabel, getShareStorePageText());
    setText(statusLine, "");
}

std::string ShareAndRate::sharedText() const {
    return subject + "\n" + body;
}

void ShareAndRate::OnAndroidTextSharingClick() {
    playClick();
    startRoutine(shareRoutine());
}

zv::Routine ShareAndRate::shareRoutine() {
    // The panel opens only once the frame of the click has ended, with the old status text cleared
    // first.
    co_await zv::EndOfFrame();
    if (!sharePanel) {
        zv::Log::info("nothing to share with: this scene has no share panel");
        co_return;
    }
    setText(statusLine, "");
    sharePanel->setActive(true);
}

void ShareAndRate::RateUs() {
    playClick();
    // The store app's link opens only where the system knows it; a desktop gets the web page.
    const std::string page = storePageLink();
    zv::openLink(zv::isOpenableLink(page) ? page : storeWebLink());
}

void ShareAndRate::showPrivacy() {
    playClick();
    zv::openLink(privacyLink());
}

void ShareAndRate::shareByCopy() {
    playClick();
    // If the clipboard refuses the text, no success message is shown.
    if (!zv::setClipboardText(sharedText())) return;
    setText(statusLine, getShareCopiedText());
    // The earlier timer is dropped first. Without this, a second copy 1.0 s after the first would
    // lose its message after 0.5 s instead of the full 1.5 s.
    cancelInvoke("clearStatus");
    invoke("clearStatus", kStatusTime, [this] { setText(statusLine, ""); });
}

void ShareAndRate::shareByEmail() {
    playClick();
    // The panel closes only if the mail could be started; otherwise it stays open for another
    // choice. shareByStorePage() does the same.
    if (zv::composeMail(subject, body)) closeShare();
}

void ShareAndRate::shareByStorePage() {
    playClick();
    if (zv::openLink(storeWebLink())) closeShare();
}

void ShareAndRate::closeShare() {
    if (sharePanel) sharePanel->setActive(false);
}

ZV_COMPONENT(ShareAndRate, f) {
    f.field("subject", &ShareAndRate::subject);
    f.field("body", &ShareAndRate::body);
    f.field("sharePanel", &ShareAndRate::sharePanel);
    f.field("shareTitle", &ShareAndRate::shareTitle);
    f.field("copyLabel", &ShareAndRate::copyLabel);
    f.field("emailLabel", &ShareAndRate::emailLabel);
    f.field("storeLabel", &ShareAndRate::storeLabel);
    f.field("statusLine", &ShareAndRate::statusLine);
}

// The methods are registered under these strings, so a string must stay the same for whatever
// looks the method up by name.
ZV_METHODS(ShareAndRate, m) {
    m.method("OnAndroidTextSharingClick", &ShareAndRate::OnAndroidTextSharingClick);
    m.method("RateUs", &ShareAndRate::RateUs);
    m.method("showPrivacy", &ShareAndRate::showPrivacy);
    m.method("shareByCopy", &ShareAndRate::shareByCopy);
    m.method("shareByEmail", &ShareAndRate::shareByEmail);
    m.method("shareByStorePage", &ShareAndRate::shareByStorePage);
    m.method("closeShare", &ShareAndRate::closeShare);
}

}  // namespace zorvane
