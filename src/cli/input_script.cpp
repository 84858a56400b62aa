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

constexpr float kTapWait = 10.0f;     // seconds a tap waits for its object to appear
constexpr float kPullWait = 60.0f;    // seconds a pull waits for a ball at the slingshot
constexpr float kResultWait = 60.0f;  // seconds wait-result waits by default
constexpr int kDragFrames = 10;       // frames a pull takes from the ball to the release point

constexpr float kPadSettle = 0.25f;  // seconds from plugging in the virtual pad to its first press

constexpr std::array<std::pair<const char*, zv::PadButton>, 16> kPadButtons = {{
    {"south", zv::PadButton::South},
    {"east", zv::PadButton::East},
    {"west", zv::PadButton::West},
    {"north", zv::PadButton::North},
    {"back", zv::PadButton::Back},
    {"start", zv::PadButton::Start},
    {"lb", zv::PadButton::LeftShoulder},
    {"rb", zv::PadButton::RightShoulder},
    {"up", zv::PadButton::DpadUp},
    {"down", zv::PadButton::DpadDown},
    {"left", zv::PadButton::DpadLeft},
    {"right", zv::PadButton::DpadRight},
    {"lt", zv::PadButton::LeftTrigger},
    {"rt", zv::PadButton::RightTrigger},
    {"a", zv::PadButton::South},
    {"b", zv::PadButton::East},
}};

constexpr std::array<std::pair<const char*, zv::Key>, 13> kKeys = {{
    {"escape", zv::Key::Escape},
    {"space", zv::Key::Space},
    {"return", zv::Key::Return},
    {"f11", zv::Key::F11},
    {"left", zv::Key::Left},
    {"right", zv::Key::Right},
    {"up", zv::Key::Up},
    {"down", zv::Key::Down},
    {"tab", zv::Key::Tab},
    {"shift", zv::Key::Shift},
    {"pageup", zv::Key::PageUp},
    {"pagedown", zv::Key::PageDown},
    {"p", zv::Key::P},
}};

// Looks `name` up in a table of names; false when it is not there.
template <class T, size_t N>
bool named(const std::array<std::pair<const char*, T>, N>& table, const std::string& name, T& out) {
    for (auto& [n, v] : table)
        if (name == n) {
            out = v;
            return true;
        }
    return false;
}

bool keyNamed(const std::string& name, zv::Key& out) {
    return named(kKeys, name, out);
}
bool padButtonNamed(const std::string& name, zv::PadButton& out) {
    return named(kPadButtons, name, out);
}

bool parseSeconds(const std::string& word, float& out) {
    try {
        size_t used = 0;
        out = std::stof(word, &used);
        return used == word.size() && out >= 0 && out <= 3600;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

InputScript InputScript::parse(const std::string& text, const std::string& sourceName) {
    InputScript script;
    script.source_ = sourceName;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        auto bad = [&](const std::string& why) {
            return std::runtime_error(sourceName + ":" + std::to_string(number) + ": " + why);
        };
        std::istringstream words(line);
        std::string word;
        if (!(words >> word) || word[0] == '#') continue;
        Step step;
        step.line = number;
        if (parseSeconds(word, step.delay)) {
            if (!(words >> word)) throw bad("a delay needs a step after it");
        } else if (!word.empty() && (std::isdigit(static_cast<unsigned char>(word[0])) || word[0] == '-')) {
            throw bad("'" + word + "' is not a delay in seconds between 0 and 3600");
        }
        std::string rest;
        std::getline(words >> std::ws, rest);
        while (!rest.empty() && (rest.back() == ' ' || rest.back() == '\r' || rest.back() == '\t'))
            rest.pop_back();
        if (word == "tap") {
            if (rest.empty()) throw bad("tap needs an object path or name");
            step.kind = Step::Kind::Tap;
            step.target = rest;
        } else if (word == "key" || word == "pad") {
            std::istringstream args(rest);
            std::string name, hold;
            args >> name;
            zv::Key key;
            zv::PadButton button;
            if (word == "key" && !keyNamed(name, key)) throw bad("unknown key '" + name + "'");
            if (word == "pad" && !padButtonNamed(name, button))
                throw bad("unknown pad button '" + name + "'");
            if (args >> hold && !parseSeconds(hold, step.hold))
                throw bad("'" + hold + "' is not a hold time in seconds");
            if (args >> hold) throw bad(word + " takes a name and a hold time only");
            step.kind = word == "key" ? Step::Kind::Key : Step::Kind::Pad;
            step.target = name;
        } else if (word == "wait-scene") {
            std::istringstream args(rest);
            std::string timeout;
            if (!(args >> step.target)) throw bad("wait-scene needs a scene name");
            if (args >> timeout && !parseSeconds(timeout, step.timeout))
                throw bad("'" + timeout + "' is not a time-out in seconds");
            if (args >> timeout) throw bad("wait-scene takes a scene name and a time-out only");
            step.kind = Step::Kind::WaitScene;
        } else if (word == "pull" || word == "hold") {
            zv::Vec2 shot;
            if (rest.find(' ') != std::string::npos || !cli::parseShot(rest, shot))
                throw bad(word + " needs DX,DY in world units, e.g. " + word + " -3,-1");
            step.kind = Step::Kind::Pull;
            step.release = word == "pull";
            step.dx = shot.x;
            step.dy = shot.y;
            step.timeout = kPullWait;
        } else if (word == "wait-result") {
            step.timeout = kResultWait;
            if (!rest.empty() && !parseSeconds(rest, step.timeout))
                throw bad("'" + rest + "' is not a time-out in seconds");
            step.kind = Step::Kind::WaitResult;
        } else if (word == "snap") {
            if (rest.empty()) throw bad("snap needs a file name");
            step.kind = Step::Kind::Snap;
            step.target = rest;
        } else if (word == "quit") {
            if (!rest.empty()) throw bad("quit takes no arguments");
            step.kind = Step::Kind::Quit;
        } else {
            throw bad("unknown step '" + word +
                      "' (tap, key, pad, pull, hold, wait-scene, wait-result, snap or quit)");
        }
        script.steps_.push_back(std::move(step));
    }
    return script;
}

InputScript InputScript::load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read input script " + file.string());
    std::stringstream text;
    text << in.rdbuf();
    return parse(text.str(), file.string());
}

InputScript::Status InputScript::fail(const std::string& message) {
    error_ = source_ + ":" + std::to_string(steps_[next_].line) + ": " + message;
    return Status::Failed;
}

InputScript::Status InputScript::advance() {
    if (next_ >= steps_.size()) return Status::Finished;
    const Step& step = steps_[next_];
    const float now = zv::Time::unscaledTime();
    if (stepStart_ < 0) stepStart_ = now;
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
                if (!under) {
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
            if (pad)
                padButtonNamed(step.target, button);
            else
                keyNamed(step.target, key);
            if (phase_ == 0) {
                if (pad && padReadyAt_ < 0) {
                    if (!zv::Gamepads::attachVirtual()) return fail("cannot plug in a virtual gamepad");
                    padReadyAt_ = now + kPadSettle;
                }
                if (pad && now < padReadyAt_) return Status::Running;
                if (pad)
                    zv::Gamepads::setVirtualButton(button, true);
                else
                    zv::InputFeed::keyDown(key);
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
                path_ = pullPath({step.dx, step.dy}, kDragFrames);
                zv::InputFeed::pointerMove(path_.front());
                zv::InputFeed::pointerDown(path_.front());
                phase_ = 1;
            } else if (phase_ <= kDragFrames) {
                zv::InputFeed::pointerMove(path_[phase_]);
                ++phase_;
            } else {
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
        stepStart_ = -1;
        phase_ = 0;
    }
    return next_ >= steps_.size() ? Status::Finished : Status::Running;
}

}  // namespace zorvane
