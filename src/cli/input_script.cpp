/*
 * Plays a parsed script against the running game. runPlay calls advance() once a frame, and the
 * call does one frame's worth of the step at next_, feeding input that the game meets in its next
 * frame. phase_ and stepStart_ hold the place within a step that spans frames; both are reset when
 * it is done, so steps run strictly in order. Waits for an object, scene, ball or result panel
 * return Running until the condition holds or the time is up, and then fail() sets the message for
 * error().
 */
#include "cli/input_script.hpp"

#include "cli/args.hpp"
#include "core/level_runner.hpp"

#include <array>
#include <cctype>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "platform/app/gamepads.hpp"
#include "platform/engine/engine.hpp"
#include "platform/engine/input.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/scene.hpp"
#include "platform/engine/time.hpp"
#include "platform/render/render_system.hpp"
#include "platform/ui/event_system.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/rect_transform.hpp"

namespace zorvane {

namespace {

constexpr float kTapWait = 10.0f;  // seconds a tap waits for its object to appear
constexpr int kDragFrames = 10;    // frames a pull takes from the ball to the release point

constexpr float kPadSettle = 0.25f;  // seconds from plugging in the virtual pad to its first press

}  // namespace

// Needs next_ to be the failing step, since the line number comes from it. next_ stays put, so
// another advance() would try the same step again.
InputScript::Status InputScript::fail(const std::string& message) {
    error_ = source_ + ":" + std::to_string(steps_[next_].line) + ": " + message;
    return Status::Failed;
}

InputScript::Status InputScript::advance() {
    if (next_ >= steps_.size()) return Status::Finished;
    const Step& step = steps_[next_];
    const float now = zv::Time::unscaledTime();
    if (stepStart_ < 0) stepStart_ = now;
    // Negative while the delay runs, then the seconds spent on the step itself, so time-outs do
    // not include the delay. A delay of 2.5 first seen at 10.0 gives -0.5 at 12.0, and the step
    // starts at 12.5.
    const float waited = now - stepStart_ - step.delay;
    if (phase_ == 0 && waited < 0) return Status::Running;

    bool done = false;
    switch (step.kind) {
        case Step::Kind::Tap:
            if (phase_ == 0) {
                zv::Object* o = zv::findObject(step.target);
                zv::RectTransform* rect = o ? o->getComponent<zv::RectTransform>() : nullptr;
                if (!rect) {
                    if (waited < kTapWait) return Status::Running;
                    return fail("no active UI object '" + step.target + "' to tap in scene '" +
                                zv::SceneManager::activeSceneName() + "'");
                }
                const auto c = rect->screenCorners();
                const zv::Vec2 centre{(c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f};
                // A player's press lands on whatever is on top: wait while something (a loading
                // overlay, a panel fading out) covers the object.
                zv::Graphic* hit = zv::EventSystem::get().raycast(centre);
                zv::Object* under = hit ? &hit->object() : nullptr;
                while (under && under != o) under = under->parent();
                // Climbing through the parents lets a hit on a child count, such as a label inside
                // the tapped button. It ends at null when the hit lies outside the object or
                // nothing was hit.
                if (!under) {
                    // Shares its 10 s with the wait for the object to appear: one that shows up
                    // after 8 s has 2 s left to become uncovered.
                    if (waited < kTapWait) return Status::Running;
                    return fail("'" + step.target + "' is covered by '" +
                                (hit ? hit->object().path() : "nothing") + "' in scene '" +
                                zv::SceneManager::activeSceneName() + "'");
                }
                tapX_ = centre.x;
                tapY_ = centre.y;
                zv::InputFeed::pointerMove({tapX_, tapY_});
                zv::InputFeed::pointerDown({tapX_, tapY_});
                phase_ = 1;
            } else {
                zv::InputFeed::pointerUp({tapX_, tapY_});
                done = true;
            }
            break;
        case Step::Kind::Key:
        case Step::Kind::Pad: {
            const bool pad = step.kind == Step::Kind::Pad;
            zv::Key key = zv::Key::Escape;
            zv::PadButton button = zv::PadButton::South;
            // parse() has already refused unknown names, so the lookup results are ignored here.
            if (pad)
                padButtonNamed(step.target, button);
            else
                keyNamed(step.target, key);
            if (phase_ == 0) {
                // padReadyAt_ is not reset between steps, so later pad steps neither plug in a
                // second pad nor wait for it to settle.
                if (pad && padReadyAt_ < 0) {
                    if (!zv::Gamepads::attachVirtual()) return fail("cannot plug in a virtual gamepad");
                    padReadyAt_ = now + kPadSettle;
                }
                if (pad && now < padReadyAt_) return Status::Running;
                if (pad)
                    zv::Gamepads::setVirtualButton(button, true);
                else
                    zv::InputFeed::keyDown(key);
                // The hold counts from the press, not from the start of the step. Even with hold 0
                // the release waits for the next call, so the game gets a frame with the button
                // down.
                pressedAt_ = now;
                phase_ = 1;
            } else if (now - pressedAt_ >= step.hold) {
                if (pad)
                    zv::Gamepads::setVirtualButton(button, false);
                else
                    zv::InputFeed::keyUp(key);
                done = true;
            }
            break;
        }
        case Step::Kind::WaitScene:
            if (zv::SceneManager::activeSceneName() == step.target) {
                done = true;
            } else if (waited > step.timeout) {
                return fail("scene '" + step.target + "' did not become active within " +
                            std::to_string(static_cast<int>(step.timeout)) + " s (active: '" +
                            zv::SceneManager::activeSceneName() + "')");
            }
            break;
        case Step::Kind::Pull:
            if (phase_ == 0) {
                if (!ballReadyToPull()) {
                    if (waited < step.timeout) return Status::Running;
                    return fail("no ball ready at the slingshot to pull in scene '" +
                                zv::SceneManager::activeSceneName() + "'");
                }
                // The whole drag is fixed at the press: point 0 now, points 1 to 10 in the next
                // ten calls, then the release, twelve calls in all. The path therefore has to hold
                // at least 11 points.
                path_ = pullPath({step.dx, step.dy}, kDragFrames);
                zv::InputFeed::pointerMove(path_.front());
                zv::InputFeed::pointerDown(path_.front());
                phase_ = 1;
            } else if (phase_ <= kDragFrames) {
                zv::InputFeed::pointerMove(path_[phase_]);
                ++phase_;
            } else {
                // A hold ends here too, and the steps after it run with the pointer still down.
                if (step.release) zv::InputFeed::pointerUp(path_.back());
                done = true;
            }
            break;
        case Step::Kind::WaitResult:
            if (resultPanelShown()) {
                done = true;
            } else if (waited > step.timeout) {
                return fail("no result panel within " + std::to_string(static_cast<int>(step.timeout)) +
                            " s in scene '" + zv::SceneManager::activeSceneName() + "'");
            }
            break;
        case Step::Kind::Snap: {
            std::string error;
            if (!zv::RenderSystem::get().savePng(step.target, &error)) return fail(error);
            done = true;
            break;
        }
        case Step::Kind::Quit:
            return Status::Quit;
    }
    if (done) {
        ++next_;
        // The next step starts its clock on the next call, so a step without a delay still takes a
        // frame of its own.
        stepStart_ = -1;
        phase_ = 0;
    }
    return next_ >= steps_.size() ? Status::Finished : Status::Running;
}

}  // namespace zorvane
