/*
 * Animates a panel's elements in when it is enabled, and out before it hides itself. An entry
 * reads each sliding element's place, moves the element away and tweens it back; an exit tweens it
 * away by the same distance and starts a timed routine that ends in OnCompleteTween. The exit
 * leaves the elements displaced, and exitPending_ records this until either OnCompleteTween or
 * onDisable puts them back, exactly once. Since places are read from the elements and not stored,
 * an entry must begin with them at rest.
 */
#include "progress/ui_base.hpp"

#include <array>

#include "platform/engine/object.hpp"
#include "platform/engine/registry.hpp"
#include "platform/engine/routine.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/tween/tween.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/method_registry.hpp"

namespace zorvane {

namespace {
// Seconds the panel stays after the summed group times, which leaves room for fades that start
// outDelay late.
constexpr float kHideAfterExit = 0.2f;

// A pointer to member names the group, so one loop serves all four sides on any UIBase.
struct Directional {
    UiElementSet UIBase::*group;
    zv::Vec3 direction;
};
// The four sliding groups and the way each element leaves (and enters from).
constexpr std::array<Directional, 4> kDirectional{{
    {&UIBase::topElements, {0, 1, 0}},
    {&UIBase::bottomElements, {0, -1, 0}},
    {&UIBase::leftElements, {-1, 0, 0}},
    {&UIBase::rightElements, {1, 0, 0}},
}};

// Every opacity under an element, pictures and texts of the UI and sprites alike, inactive ones
// included so that they look right when they are shown later.
template <class Fn>
void forEachOpacity(zv::Object& element, Fn fn) {
    // The callbacks are used by tweens long after this loop has ended, so they hold a handle by
    // value. If the graphic is gone by then, reading gives 0 and writing does nothing.
    for (zv::Graphic* g : element.getComponentsInChildren<zv::Graphic>(true)) {
        zv::Handle<zv::Graphic> h(g);
        fn(
            g->object(), [h] { return h ? h->color.a : 0.0f; },
            [h](float a) {
                if (h) h->color.a = a;
            });
    }
    for (zv::SpriteRenderer* s : element.getComponentsInChildren<zv::SpriteRenderer>(true)) {
        zv::Handle<zv::SpriteRenderer> h(s);
        fn(
            s->object(), [h] { return h ? h->color.a : 0.0f; },
            [h](float a) {
                if (h) h->color.a = a;
            });
    }
}
}  // namespace

// The pulse has to start second: the entry kills all tweens on its sliding elements, and would end
// the pulse of an element that is also in AnimElements.
void UIBase::onEnable() {
    TweenInAllElements();
    ScaleLoopObjects();
}

// The panel's needFade overrules the groups: a sliding group fades only if its own flag is set as
// well.
void UIBase::fadeIn(zv::Object& element, float delay, float duration) {
    if (!needFade) return;
    forEachOpacity(element, [&](zv::Object& owner, auto getter, auto setter) {
        // Set at once and not by the tween, so the element stays invisible during its delay. The
        // fade ends at full opacity, whatever the opacity was before.
        setter(0.0f);
        zv::Tween::to(getter, setter, 1.0f, duration)
            .setDelay(delay)
            .setEase(momentEaseIn)
            .setUnscaledTime()
            .setTarget(owner);
    });
}

// Fades from the present opacity and leaves it at 0; the next fadeIn sets its own start and end.
// The slide of the same exit does not wait for outDelay.
void UIBase::fadeOut(zv::Object& element, float duration) {
    if (!needFade) return;
    forEachOpacity(element, [&](zv::Object& owner, auto getter, auto setter) {
        zv::Tween::to(getter, setter, 0.0f, duration)
            .setDelay(outDelay)
            .setEase(momentEaseOut)
            .setUnscaledTime()
            .setTarget(owner);
    });
}

void UIBase::TweenInAllElements() {
    for (const Directional& d : kDirectional) {
        const UiElementSet& set = this->*d.group;
        for (size_t i = 0; i < set.elements.size(); ++i) {
            zv::Object* element = set.elements[i].get();
            if (!element) continue;
            // The delay goes by position in the list, so an empty slot still uses up its index.
            const float delay = set.delayOf(static_cast<int>(i));
            // An entry cut short by a disable first lands, so its place is read right.
            zv::Tween::killAll(*element, true);
            // Has to follow the kill above: a fade's target is the object that owns the graphic,
            // which can be this very element, and the kill would end the new fade.
            if (set.needFade) fadeIn(*element, delay, set.time);
            // For a top element at y 100 with a distance of 300, the place is 100; it jumps to 400
            // and slides back to 100.
            const zv::Vec3 place = element->transform().localPosition();
            element->transform().setLocalPosition(place + d.direction * set.distance);
            zv::Tween::localMove(*element, place, set.time)
                .setDelay(delay)
                .setEase(momentEaseIn)
                .setUnscaledTime();
        }
    }
    for (size_t i = 0; i < onlyFadeElements.elements.size(); ++i)
        if (zv::Object* element = onlyFadeElements.elements[i].get())
            fadeIn(*element, onlyFadeElements.delayOf(static_cast<int>(i)), onlyFadeElements.time);
    for (size_t i = 0; i < scaleElements.elements.size(); ++i) {
        zv::Object* element = scaleElements.elements[i].get();
        if (!element) continue;
        // Starts from nothing and grows to scale 1 on each axis, so a different scale set in the
        // template is not kept.
        element->transform().setLocalScale({0, 0, 0});
        zv::Tween::scale(*element, 1.0f, scaleElements.time)
            .setDelay(scaleElements.delayOf(static_cast<int>(i)))
            .setEase(momentEaseIn)
            .setUnscaledTime();
    }
}

void UIBase::TweenOutAllElements() {
    for (const Directional& d : kDirectional) {
        const UiElementSet& set = this->*d.group;
        for (const auto& handle : set.elements) {
            zv::Object* element = handle.get();
            if (!element) continue;
            if (set.needFade) fadeOut(*element, set.time);
            // The same offset that putElementsBack subtracts later: from y 100 with a distance of
            // 300 to 400, then back to 100.
            const zv::Vec3 away = element->transform().localPosition() + d.direction * set.distance;
            zv::Tween::localMove(*element, away, set.time).setEase(momentEaseOut).setUnscaledTime();
        }
    }
    for (const auto& handle : onlyFadeElements.elements)
        if (zv::Object* element = handle.get()) fadeOut(*element, onlyFadeElements.time);
    // Without this, the wait of an earlier call could hide the panel before the new exit has run
    // its time.
    if (exitRoutine_) stopRoutine(exitRoutine_);
    exitPending_ = true;
    exitRoutine_ = startRoutine(hideAfterExit(exitDuration()));
}

// Waits in real time like the tweens, so the panel also hides while game time stands still. The
// number is cleared first, as this routine is about to end and must not be stopped by a later
// exit.
zv::Routine UIBase::hideAfterExit(float seconds) {
    co_await zv::WaitForSecondsRealtime{seconds};
    exitRoutine_ = 0;
    OnCompleteTween();
}

void UIBase::onDisable() {
    // Hidden before its exit was over: put the elements back now, so the next entry starts from
    // their places.
    if (!exitPending_) return;
    // Cleared here as in OnCompleteTween, so the offset is taken off only once per exit.
    exitPending_ = false;
    exitRoutine_ = 0;
    // Completing the tweens lands each element at the full distance, which putElementsBack relies
    // on. One caught at 250 on its way from 100 to 400 goes to 400 first and then back to 100;
    // without the landing it would end at -50.
    for (const Directional& d : kDirectional)
        for (const auto& handle : (this->*d.group).elements)
            if (zv::Object* element = handle.get()) zv::Tween::killAll(*element, true);
    putElementsBack();
}

// Subtracts the whole distance from wherever the element stands, so it is right only after a
// finished slide and only once; both callers check exitPending_ first.
void UIBase::putElementsBack() {
    for (const Directional& d : kDirectional) {
        const UiElementSet& set = this->*d.group;
        for (const auto& handle : set.elements)
            if (zv::Object* element = handle.get())
                element->transform().setLocalPosition(element->transform().localPosition() -
                                                      d.direction * set.distance);
    }
}

float UIBase::exitDuration() const {
    float total = 0;
    for (const Directional& d : kDirectional)
        if ((this->*d.group).hasElements()) total += (this->*d.group).time;
    if (onlyFadeElements.hasElements()) total += onlyFadeElements.time;
    return total + kHideAfterExit;
}

void UIBase::OnCompleteTween() {
    // The flag is cleared before the panel is deactivated, because that leads to onDisable, which
    // would otherwise put the elements back a second time. With no exit pending, the panel is just
    // hidden.
    if (exitPending_) {
        exitPending_ = false;
        putElementsBack();
    }
    object().setActive(false);
}

void UIBase::ScaleLoopObjects() {
    if (!IsScaleAnim) return;
    for (const auto& handle : AnimElements.elements)
        if (zv::Object* element = handle.get())
            zv::Tween::punchScale(*element, {0.1f, 0.1f, 0.1f}, 1.0f, 1, 1.0f).setLoops(-1).setUnscaledTime();
}

// Does not look at IsScaleAnim, so the pulse can be stopped after the flag is cleared. It ends
// every tween on these elements, including a slide or a growth if they are in other groups too.
void UIBase::StopScaleLoopObjects() {
    for (const auto& handle : AnimElements.elements)
        if (zv::Object* element = handle.get()) zv::Tween::killAll(*element, true);
}

namespace {
// Relies on fail not returning: the lines after each check read the string and the found easing
// without testing again.
void readEase(zv::Ease& ease, const zv::Json& j, zv::LoadContext& c) {
    if (!j.is_string()) c.fail("expected an easing name, found " + zv::excerpt(j));
    auto found = zv::findEase(j.get<std::string>());
    if (!found) c.fail("unknown easing '" + j.get<std::string>() + "'");
    ease = *found;
}
}  // namespace

// The easings are stored by name and need readEase; the other fields load directly. The exit's
// routine number and flag are left out, since they describe only a running exit.
ZV_COMPONENT(UIBase, f) {
    f.field("topElements", &UIBase::topElements);
    f.field("bottomElements", &UIBase::bottomElements);
    f.field("leftElements", &UIBase::leftElements);
    f.field("rightElements", &UIBase::rightElements);
    f.field("onlyFadeElements", &UIBase::onlyFadeElements);
    f.field("AnimElements", &UIBase::AnimElements);
    f.field("scaleElements", &UIBase::scaleElements);
    f.custom("momentEaseIn",
             [](UIBase& u, const zv::Json& j, zv::LoadContext& c) { readEase(u.momentEaseIn, j, c); });
    f.custom("momentEaseOut",
             [](UIBase& u, const zv::Json& j, zv::LoadContext& c) { readEase(u.momentEaseOut, j, c); });
    f.field("outDelay", &UIBase::outDelay);
    f.field("needFade", &UIBase::needFade);
    f.field("IsScaleAnim", &UIBase::IsScaleAnim);
}

// OnCompleteTween is not registered, so by name an exit can only be started, and the panel then
// hides itself.
ZV_METHODS(UIBase, m) {
    m.method("TweenInAllElements", &UIBase::TweenInAllElements);
    m.method("TweenOutAllElements", &UIBase::TweenOutAllElements);
    m.method("ScaleLoopObjects", &UIBase::ScaleLoopObjects);
    m.method("StopScaleLoopObjects", &UIBase::StopScaleLoopObjects);
}

}  // namespace zorvane
