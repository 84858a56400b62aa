#include "platform/engine/input.hpp"

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>

namespace zv {

namespace {

enum class EventKind {
    PointerDown,
    PointerMove,
    PointerUp,
    TouchDown,
    TouchMove,
    TouchUp,
    KeyDown,
    KeyUp,
    PadDown,
    PadUp,
    PadAxis
};
struct Event {
    EventKind kind;
    int id;    // finger, key, pad button or axis
    Vec2 pos;  // for PadAxis: the value in x
};

struct TouchState {
    Vec2 pos, framePos;  // framePos: position at the start of this frame
    float lastChange = 0;
    bool began = false, ended = false, moved = false;
};

struct State {
    std::deque<Event> queue;
    bool pointerHeld = false, pointerDown = false, pointerUp = false;
    Vec2 pointerPos;
    int pointerFinger = -1;  // the touch that drives the pointer, or -1 for the mouse
    std::map<int, TouchState> touches;
    std::vector<Touch> frameTouches;
    bool keyHeld[static_cast<int>(Key::Count)] = {};
    bool keyDown[static_cast<int>(Key::Count)] = {};
    bool keyUp[static_cast<int>(Key::Count)] = {};
    bool padHeld[static_cast<int>(PadButton::Count)] = {};
    bool padDown[static_cast<int>(PadButton::Count)] = {};
    bool padUp[static_cast<int>(PadButton::Count)] = {};
    float axes[static_cast<int>(PadAxis::Count)] = {};
    bool pointerMoved = false, keysOrPad = false;
    Vec2 wheelPending, wheelFrame;  // notches since the last frame began; this frame's
    float now = 0;
    bool captured = false;
};

State& st() {
    static State s;
    return s;
}

int k(Key key) {
    return static_cast<int>(key);
}
int b(PadButton button) {
    return static_cast<int>(button);
}
constexpr float kStickDeadZone = 0.2f;

}  // namespace

bool Input::getMouseButtonDown(int b) {
    return b == 0 && st().pointerDown && !st().captured;
}
bool Input::getMouseButton(int b) {
    return b == 0 && st().pointerHeld && !st().captured;
}
bool Input::getMouseButtonUp(int b) {
    return b == 0 && st().pointerUp && !st().captured;
}
Vec2 Input::mousePosition() {
    return st().pointerPos;
}
int Input::touchCount() {
    return st().captured ? 0 : static_cast<int>(st().frameTouches.size());
}
Touch Input::getTouch(int i) {
    auto& t = st().frameTouches;
    return !st().captured && i >= 0 && i < static_cast<int>(t.size()) ? t[static_cast<size_t>(i)] : Touch{};
}
const std::vector<Touch>& Input::touches() {
    static const std::vector<Touch> none;
    return st().captured ? none : st().frameTouches;
}
bool Input::getKeyDown(Key key) {
    return st().keyDown[k(key)] && !st().captured;
}
bool Input::getKey(Key key) {
    return st().keyHeld[k(key)] && !st().captured;
}
bool Input::getKeyUp(Key key) {
    return st().keyUp[k(key)] && !st().captured;
}
bool Input::pointerMoved() {
    return st().pointerMoved;
}
Vec2 Input::mouseScrollDelta() {
    return st().captured ? Vec2{} : st().wheelFrame;
}
bool Input::getPadButtonDown(PadButton button) {
    return st().padDown[b(button)] && !st().captured;
}
bool Input::getPadButton(PadButton button) {
    return st().padHeld[b(button)] && !st().captured;
}
float Input::padAxis(PadAxis axis) {
    return st().captured ? 0.0f : st().axes[static_cast<int>(axis)];
}
bool Input::keysOrPadUsed() {
    return st().keysOrPad && !st().captured;
}

void InputFeed::setCaptured(bool captured) {
    st().captured = captured;
}
bool InputFeed::captured() {
    return st().captured;
}
bool InputFeed::rawPointerDown() {
    return st().pointerDown;
}
bool InputFeed::rawPointerHeld() {
    return st().pointerHeld;
}
bool InputFeed::rawPointerUp() {
    return st().pointerUp;
}
bool InputFeed::rawKeyDown(Key key) {
    return st().keyDown[k(key)];
}
Vec2 InputFeed::rawScrollDelta() {
    return st().wheelFrame;
}

void InputFeed::pointerDown(Vec2 p) {
    st().queue.push_back({EventKind::PointerDown, 0, p});
}
void InputFeed::pointerMove(Vec2 p) {
    st().queue.push_back({EventKind::PointerMove, 0, p});
}
void InputFeed::pointerUp(Vec2 p) {
    st().queue.push_back({EventKind::PointerUp, 0, p});
}
void InputFeed::touchDown(int f, Vec2 p) {
    st().queue.push_back({EventKind::TouchDown, f, p});
}
void InputFeed::touchMove(int f, Vec2 p) {
    st().queue.push_back({EventKind::TouchMove, f, p});
}
void InputFeed::touchUp(int f, Vec2 p) {
    st().queue.push_back({EventKind::TouchUp, f, p});
}
void InputFeed::keyDown(Key key) {
    st().queue.push_back({EventKind::KeyDown, k(key), {}});
}
void InputFeed::keyUp(Key key) {
    st().queue.push_back({EventKind::KeyUp, k(key), {}});
}
void InputFeed::wheel(Vec2 notches) {
    st().wheelPending += notches;
}
void InputFeed::padButtonDown(PadButton button) {
    st().queue.push_back({EventKind::PadDown, b(button), {}});
    if (button == PadButton::East) keyDown(Key::Escape);
}
void InputFeed::padButtonUp(PadButton button) {
    st().queue.push_back({EventKind::PadUp, b(button), {}});
    if (button == PadButton::East) keyUp(Key::Escape);
}
void InputFeed::padAxis(PadAxis axis, float value) {
    st().queue.push_back({EventKind::PadAxis, static_cast<int>(axis), {value, 0}});
}

void InputFeed::clear() {
    st() = State{};
}

void InputFeed::beginFrame(float now) {
    State& s = st();
    s.now = now;
    s.pointerDown = s.pointerUp = false;
    std::fill(std::begin(s.keyDown), std::end(s.keyDown), false);
    std::fill(std::begin(s.keyUp), std::end(s.keyUp), false);
    std::fill(std::begin(s.padDown), std::end(s.padDown), false);
    std::fill(std::begin(s.padUp), std::end(s.padUp), false);
    s.pointerMoved = s.keysOrPad = false;
    s.wheelFrame = s.wheelPending;
    s.wheelPending = {};
    const Vec2 pointerBefore = s.pointerPos;
    std::erase_if(s.touches, [](auto& kv) { return kv.second.ended; });
    for (auto& [id, t] : s.touches) {
        t.began = t.moved = false;
        t.framePos = t.pos;
    }

    // A press and its release in one frame are seen in two frames: the release waits for the next.
    auto conflicts = [&](const Event& e) {
        switch (e.kind) {
            case EventKind::PointerUp:
                return s.pointerDown;
            case EventKind::PointerDown:
                return s.pointerUp;
            case EventKind::TouchUp: {
                auto it = s.touches.find(e.id);
                return it != s.touches.end() && it->second.began;
            }
            case EventKind::TouchDown: {
                auto it = s.touches.find(e.id);
                return it != s.touches.end() && it->second.ended;
            }
            case EventKind::KeyUp:
                return s.keyDown[e.id];
            case EventKind::KeyDown:
                return s.keyUp[e.id];
            case EventKind::PadUp:
                return s.padDown[e.id];
            case EventKind::PadDown:
                return s.padUp[e.id];
            default:
                return false;
        }
    };
    while (!s.queue.empty()) {
        Event e = s.queue.front();
        if (conflicts(e)) break;
        s.queue.pop_front();
        switch (e.kind) {
            case EventKind::PointerDown:
                if (s.pointerFinger >= 0) break;
                if (!s.pointerHeld) s.pointerDown = true;
                s.pointerHeld = true;
                s.pointerPos = e.pos;
                break;
            case EventKind::PointerMove:
                if (s.pointerFinger < 0) s.pointerPos = e.pos;
                break;
            case EventKind::PointerUp:
                if (s.pointerFinger >= 0) break;
                if (s.pointerHeld) s.pointerUp = true;
                s.pointerHeld = false;
                s.pointerPos = e.pos;
                break;
            case EventKind::TouchDown: {
                TouchState t;
                t.pos = t.framePos = e.pos;
                t.began = true;
                t.lastChange = now;
                s.touches[e.id] = t;
                // The first touch also drives the primary button, so mouse-style code sees it.
                if (!s.pointerHeld) {
                    s.pointerFinger = e.id;
                    s.pointerHeld = s.pointerDown = true;
                    s.pointerPos = e.pos;
                }
                break;
            }
            case EventKind::TouchMove: {
                auto it = s.touches.find(e.id);
                if (it == s.touches.end()) break;
                it->second.pos = e.pos;
                it->second.moved = true;
                if (s.pointerFinger == e.id) s.pointerPos = e.pos;
                break;
            }
            case EventKind::TouchUp: {
                auto it = s.touches.find(e.id);
                if (it == s.touches.end()) break;
                it->second.pos = e.pos;
                it->second.ended = true;
                if (s.pointerFinger == e.id) {
                    s.pointerFinger = -1;
                    s.pointerHeld = false;
                    s.pointerUp = true;
                    s.pointerPos = e.pos;
                }
                break;
            }
            case EventKind::KeyDown:
                if (!s.keyHeld[e.id]) s.keyDown[e.id] = true;
                s.keyHeld[e.id] = true;
                break;
            case EventKind::KeyUp:
                if (s.keyHeld[e.id]) s.keyUp[e.id] = true;
                s.keyHeld[e.id] = false;
                break;
            case EventKind::PadDown:
                if (!s.padHeld[e.id]) s.padDown[e.id] = s.keysOrPad = true;
                s.padHeld[e.id] = true;
                break;
            case EventKind::PadUp:
                if (s.padHeld[e.id]) s.padUp[e.id] = true;
                s.padHeld[e.id] = false;
                break;
            case EventKind::PadAxis: {
                float v = std::clamp(e.pos.x, -1.0f, 1.0f);
                if (std::abs(v) < kStickDeadZone) v = 0;
                if (v != 0 && v != s.axes[e.id]) s.keysOrPad = true;
                s.axes[e.id] = v;
                break;
            }
        }
    }
    for (bool down : s.keyDown) s.keysOrPad = s.keysOrPad || down;
    s.pointerMoved = s.pointerPos != pointerBefore || s.pointerDown;

    s.frameTouches.clear();
    for (auto& [id, t] : s.touches) {
        Touch out;
        out.fingerId = id;
        out.position = t.pos;
        out.deltaPosition = t.began ? Vec2{} : t.pos - t.framePos;
        out.deltaTime = now - t.lastChange;
        if (t.began)
            out.phase = TouchPhase::Began;
        else if (t.ended)
            out.phase = TouchPhase::Ended;
        else if (t.moved)
            out.phase = TouchPhase::Moved;
        else
            out.phase = TouchPhase::Stationary;
        if (t.moved || t.began) t.lastChange = now;
        s.frameTouches.push_back(out);
    }
}

}  // namespace zv
