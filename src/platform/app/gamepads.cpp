/*
 * Turns SDL controller events into InputFeed calls. handle() takes one event, finds the pad by its
 * SDL instance id and sends buttons and triggers through Impl::press, which passes on changes
 * only; left stick values go straight to the feed. poll() takes controller events from SDL's queue
 * and gives them to the same handle(). The virtual pad is state shared by the whole process: its
 * setters change an SDL joystick, so its input reaches the feed only once the resulting events are
 * handled.
 */
#include "platform/app/gamepads.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace zv {

namespace {

constexpr float kTriggerPress = 0.5f;  // a trigger counts as pressed from halfway down

// Returns false and leaves `out` unset for a button without a counterpart, such as a stick click,
// so callers must test the result before using it.
bool buttonOf(Uint8 sdl, PadButton& out) {
    switch (sdl) {
        case SDL_CONTROLLER_BUTTON_A:
            out = PadButton::South;
            return true;
        case SDL_CONTROLLER_BUTTON_B:
            out = PadButton::East;
            return true;
        case SDL_CONTROLLER_BUTTON_X:
            out = PadButton::West;
            return true;
        case SDL_CONTROLLER_BUTTON_Y:
            out = PadButton::North;
            return true;
        case SDL_CONTROLLER_BUTTON_BACK:
            out = PadButton::Back;
            return true;
        case SDL_CONTROLLER_BUTTON_START:
            out = PadButton::Start;
            return true;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            out = PadButton::LeftShoulder;
            return true;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            out = PadButton::RightShoulder;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            out = PadButton::DpadUp;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            out = PadButton::DpadDown;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            out = PadButton::DpadLeft;
            return true;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            out = PadButton::DpadRight;
            return true;
        default:
            return false;
    }
}

// The SDL button for one of ours (triggers are axes in SDL).
int sdlButtonOf(PadButton b) {
    // Runs each SDL button through buttonOf, so the mapping is written down in one place.
    for (int i = 0; i < SDL_CONTROLLER_BUTTON_MAX; ++i) {
        PadButton ours;
        if (buttonOf(static_cast<Uint8>(i), ours) && ours == b) return i;
    }
    return -1;
}

float axisValue(Sint16 v) {
    // Sint16 reaches one further below zero than above: -32768 / 32767 is about -1.00003, which is
    // brought back to -1.
    return std::max(-1.0f, static_cast<float>(v) / 32767.0f);
}

int virtualIndex = -1;  // SDL's device index of the virtual pad, -1 when none
SDL_Joystick* virtualStick = nullptr;

}  // namespace

struct Gamepads::Impl {
    bool ok = false;
    // Keyed by instance id, which stays with a pad while it is plugged in; a device index can
    // shift as pads come and go. Each entry holds one SDL reference, closed in remove() or the
    // destructor.
    std::map<SDL_JoystickID, SDL_GameController*> open;
    // Per pad: what it holds, so that unplugging it lets go of exactly that.
    std::map<SDL_JoystickID, std::map<PadButton, bool>> held;

    void press(SDL_JoystickID id, PadButton b, bool down) {
        // A new entry starts as false, so a release without a press is dropped. Triggers rely on
        // this check: they send many motion events during one pull, and only crossing the
        // threshold may get through.
        bool& was = held[id][b];
        if (was == down) return;
        was = down;
        if (down)
            InputFeed::padButtonDown(b);
        else
            InputFeed::padButtonUp(b);
    }
    void add(int deviceIndex) {
        if (!SDL_IsGameController(deviceIndex)) return;
        SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
        if (!c) return;
        SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
        // Opening a pad again gives the same controller with its reference count raised; the close
        // drops that extra reference and keeps the first.
        if (open.count(id)) {
            SDL_GameControllerClose(c);
            return;
        }
        open[id] = c;
    }
    void remove(SDL_JoystickID id) {
        auto it = open.find(id);
        if (it == open.end()) return;
        for (auto& [b, down] : held[id])
            if (down) InputFeed::padButtonUp(b);
        held.erase(id);
        // padAxis takes no pad id and a pad that is gone sends no more motion, so the stick is
        // centred here.
        InputFeed::padAxis(PadAxis::LeftX, 0);
        InputFeed::padAxis(PadAxis::LeftY, 0);
        SDL_GameControllerClose(it->second);
        open.erase(it);
    }
};

Gamepads::Gamepads() : impl_(std::make_unique<Impl>()) {
    // SDL counts subsystem starts, so a success here is paired with one quit in the destructor.
    // After a failure handle(), poll() and the destructor do nothing.
    impl_->ok = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    if (!impl_->ok) return;
    // Hot-plug events arrive for the pads already present too; opening twice is guarded.
    for (int i = 0; i < SDL_NumJoysticks(); ++i) impl_->add(i);
}

Gamepads::~Gamepads() {
    if (!impl_->ok) return;
    for (auto& [id, c] : impl_->open) SDL_GameControllerClose(c);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

int Gamepads::count() const {
    return static_cast<int>(impl_->open.size());
}

bool Gamepads::handle(const SDL_Event& e) {
    if (!impl_->ok) return false;
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // `which` is a device index in this event but an instance id in the other controller
            // events, so add() and remove() take different kinds of number.
            impl_->add(e.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            impl_->remove(e.cdevice.which);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            PadButton b;
            // An event from a pad that is not open, or for an unmapped button, is ignored but
            // still reported as handled.
            if (impl_->open.count(e.cbutton.which) && buttonOf(e.cbutton.button, b))
                impl_->press(e.cbutton.which, b, e.type == SDL_CONTROLLERBUTTONDOWN);
            return true;
        }
        case SDL_CONTROLLERAXISMOTION: {
            if (!impl_->open.count(e.caxis.which)) return true;
            const float v = axisValue(e.caxis.value);
            switch (e.caxis.axis) {
                case SDL_CONTROLLER_AXIS_LEFTX:
                    InputFeed::padAxis(PadAxis::LeftX, v);
                    break;
                case SDL_CONTROLLER_AXIS_LEFTY:
                    // SDL's y grows downwards, the feed's upwards: a stick pushed fully up reads
                    // -1 and goes out as 1.
                    InputFeed::padAxis(PadAxis::LeftY, -v);
                    break;
                case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
                    // A raw 16384 gives just over 0.5 and presses; 16383 gives just under and lets
                    // go.
                    impl_->press(e.caxis.which, PadButton::LeftTrigger, v >= kTriggerPress);
                    break;
                case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
                    impl_->press(e.caxis.which, PadButton::RightTrigger, v >= kTriggerPress);
                    break;
                default:
                    break;
            }
            return true;
        }
        default:
            return false;
    }
}

void Gamepads::poll() {
    if (!impl_->ok) return;
    // SDL_PeepEvents with SDL_GETEVENT only takes what is queued, so the devices are pumped first.
    // The type range covers axes, buttons and pads coming and going; window and keyboard events
    // stay queued.
    SDL_PumpEvents();
    SDL_Event events[32];
    int n;
    while ((n = SDL_PeepEvents(events, 32, SDL_GETEVENT, SDL_CONTROLLERAXISMOTION,
                               SDL_CONTROLLERSENSORUPDATE)) > 0)
        for (int i = 0; i < n; ++i) handle(events[i]);
    // Joystick-level events are not ours to keep; SDL queues them beside the controller ones.
    SDL_FlushEvents(SDL_JOYAXISMOTION, SDL_JOYBATTERYUPDATED);
}

bool Gamepads::attachVirtual() {
    if (virtualIndex >= 0) return true;
    // This start of the joystick layer is held until detachVirtual(), so the virtual pad needs no
    // Gamepads object to exist.
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) return false;
    virtualIndex = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                             SDL_CONTROLLER_BUTTON_MAX, 0);
    if (virtualIndex < 0) {
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
        return false;
    }
    // Opened here so that its values can be set; the game opens it as a controller when it sees it.
    virtualStick = SDL_JoystickOpen(virtualIndex);
    return true;
}

void Gamepads::detachVirtual() {
    if (virtualIndex < 0) return;
    if (virtualStick) SDL_JoystickClose(virtualStick);
    virtualStick = nullptr;
    SDL_JoystickDetachVirtual(virtualIndex);
    virtualIndex = -1;
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

void Gamepads::setVirtualButton(PadButton button, bool down) {
    if (!virtualStick) return;
    // Triggers are driven from end to end: 32767 reads as 1, past kTriggerPress, and 0 as let go.
    if (button == PadButton::LeftTrigger || button == PadButton::RightTrigger) {
        SDL_JoystickSetVirtualAxis(virtualStick,
                                   button == PadButton::LeftTrigger ? SDL_CONTROLLER_AXIS_TRIGGERLEFT
                                                                    : SDL_CONTROLLER_AXIS_TRIGGERRIGHT,
                                   down ? 32767 : 0);
        return;
    }
    if (int b = sdlButtonOf(button); b >= 0) SDL_JoystickSetVirtualButton(virtualStick, b, down ? 1 : 0);
}

void Gamepads::setVirtualAxis(PadAxis axis, float value) {
    if (!virtualStick) return;
    // Clamping keeps the product within Sint16: 2 becomes 1, then 32767. The y value is negated
    // below because handle() negates it again.
    const float v = std::clamp(value, -1.0f, 1.0f) * 32767.0f;
    if (axis == PadAxis::LeftX)
        SDL_JoystickSetVirtualAxis(virtualStick, SDL_CONTROLLER_AXIS_LEFTX, static_cast<Sint16>(v));
    else
        SDL_JoystickSetVirtualAxis(virtualStick, SDL_CONTROLLER_AXIS_LEFTY, static_cast<Sint16>(-v));
}

}  // namespace zv
