#include "platform/ui/focus_navigator.hpp"

#include <algorithm>
#include <cmath>

#include "platform/engine/camera.hpp"
#include "platform/engine/input.hpp"
#include "platform/engine/time.hpp"
#include "platform/locale/system_language.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/event_system.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"

namespace zv {

namespace {

constexpr float kRepeatDelay = 0.45f;  // seconds a held direction waits before it repeats
constexpr float kRepeatEvery = 0.14f;
constexpr float kStickPress = 0.5f;   // the stick counts as a direction from halfway out
constexpr float kRingMargin = 14.0f;  // canvas units between a button and its ring
constexpr float kSettleTime = 1.0f;   // seconds a new screen may take to show its default button

// The button's bounds in game-view pixels.
UiRect screenBounds(const Button& b) {
    const RectTransform* rt = b.object().getComponent<RectTransform>();
    if (!rt) return {};
    const auto c = rt->screenCorners();
    Vec2 lo = c[0], hi = c[0];
    for (Vec2 p : c) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool rightToLeft() {
    const SystemLanguage l = systemLanguage();
    return l == SystemLanguage::Arabic || l == SystemLanguage::Hebrew;
}

}  // namespace

FocusNavigator& FocusNavigator::get() {
    return Engine::current().system<FocusNavigator>();
}

bool FocusNavigator::exists() {
    return Engine::exists() && Engine::current().findSystem<FocusNavigator>();
}

Button* FocusNavigator::focused() const {
    return visible_ ? focus_.get() : nullptr;
}

bool FocusNavigator::reachable(Button& b) const {
    if (!b.isActiveAndEnabled() || !b.isInteractable()) return false;
    const UiRect r = screenBounds(b);
    if (r.width <= 0 || r.height <= 0) return false;
    const Vec2 c = r.center();
    if (c.x < 0 || c.y < 0 || c.x > static_cast<float>(Screen::width()) ||
        c.y > static_cast<float>(Screen::height()))
        return false;
    Graphic* hit = EventSystem::get().raycast(c);
    for (Object* o = hit ? &hit->object() : nullptr; o; o = o->parent())
        if (o == &b.object()) return true;
    return false;
}

std::vector<Button*> FocusNavigator::screenButtons() const {
    std::vector<Button*> out;
    for (Button* b : findObjectsOfType<Button>())
        if (reachable(*b)) out.push_back(b);
    // Reading order: rows from the top (buttons whose centres lie within half the smaller height
    // of each other share a row), then along the row in the language's direction.
    const bool rtl = rightToLeft();
    std::vector<std::pair<UiRect, Button*>> keyed;
    for (Button* b : out) keyed.emplace_back(screenBounds(*b), b);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first.center().y > b.first.center().y; });
    // Group into rows by the first button of each row, then order each row.
    std::vector<std::vector<std::pair<UiRect, Button*>>> rows;
    for (auto& k : keyed) {
        if (!rows.empty()) {
            const UiRect& head = rows.back().front().first;
            if (head.center().y - k.first.center().y < std::min(head.height, k.first.height) * 0.5f) {
                rows.back().push_back(k);
                continue;
            }
        }
        rows.push_back({k});
    }
    out.clear();
    for (auto& row : rows) {
        std::stable_sort(row.begin(), row.end(), [rtl](const auto& a, const auto& b) {
            return rtl ? a.first.center().x > b.first.center().x : a.first.center().x < b.first.center().x;
        });
        for (auto& k : row) out.push_back(k.second);
    }
    return out;
}

Button* FocusNavigator::firstOf(const std::vector<Button*>& buttons) const {
    for (Button* b : buttons)
        if (b->defaultFocus) return b;
    if (buttons.empty()) return nullptr;
    // Without a default, the button nearest to where the focus last was (a page turned under it,
    // a panel closed over it); on a first screen the first in reading order.
    if (!hasLastAt_) return buttons.front();
    Button* best = nullptr;
    float bestDistance = 0;
    for (Button* b : buttons) {
        const float d = (screenBounds(*b).center() - lastAt_).sqrLength();
        if (!best || d < bestDistance) {
            best = b;
            bestDistance = d;
        }
    }
    return best;
}

Button* FocusNavigator::step(Button* from, Move move) const {
    const std::vector<Button*> all = screenButtons();
    if (all.empty()) return nullptr;
    auto at = std::find(all.begin(), all.end(), from);
    if (!from || at == all.end()) return firstOf(all);
    const ptrdiff_t i = at - all.begin(), n = static_cast<ptrdiff_t>(all.size());
    if (move == Move::Next) return all[static_cast<size_t>((i + 1) % n)];
    if (move == Move::Previous) return all[static_cast<size_t>((i + n - 1) % n)];
    // The nearest button whose centre lies that way; distance across the move counts double, so
    // the arrows keep to a row or a column where one continues.
    const Vec2 c = screenBounds(*from).center();
    Button* best = nullptr;
    float bestScore = 0;
    for (Button* b : all) {
        if (b == from) continue;
        const Vec2 d = screenBounds(*b).center() - c;
        float along = 0, across = 0;
        switch (move) {
            case Move::Left:
                along = -d.x, across = d.y;
                break;
            case Move::Right:
                along = d.x, across = d.y;
                break;
            case Move::Up:
                along = d.y, across = d.x;
                break;
            case Move::Down:
                along = -d.y, across = d.x;
                break;
            default:
                break;
        }
        if (along < 1.0f) continue;
        const float score = along + 2.0f * std::fabs(across);
        if (!best || score < bestScore) {
            best = b;
            bestScore = score;
        }
    }
    return best ? best : from;
}

FocusNavigator::Move FocusNavigator::readMove() {
    if (Input::getKeyDown(Key::Tab)) return Input::getKey(Key::Shift) ? Move::Previous : Move::Next;
    // A direction held by key, D-pad or stick; a new one moves at once, a held one repeats.
    Move held = Move::None;
    const float sx = Input::padAxis(PadAxis::LeftX), sy = Input::padAxis(PadAxis::LeftY);
    if (Input::getKey(Key::Left) || Input::getPadButton(PadButton::DpadLeft) || sx <= -kStickPress)
        held = Move::Left;
    else if (Input::getKey(Key::Right) || Input::getPadButton(PadButton::DpadRight) || sx >= kStickPress)
        held = Move::Right;
    else if (Input::getKey(Key::Up) || Input::getPadButton(PadButton::DpadUp) || sy >= kStickPress)
        held = Move::Up;
    else if (Input::getKey(Key::Down) || Input::getPadButton(PadButton::DpadDown) || sy <= -kStickPress)
        held = Move::Down;
    const float now = Time::unscaledTime();
    if (held == Move::None) {
        repeating_ = Move::None;
        return Move::None;
    }
    if (held != repeating_) {
        repeating_ = held;
        repeatAt_ = now + kRepeatDelay;
        return held;
    }
    if (now >= repeatAt_) {
        repeatAt_ = now + kRepeatEvery;
        return held;
    }
    return Move::None;
}

void FocusNavigator::afterUpdate() {
    const bool held = held_;
    held_ = false;
    if (held) {
        repeating_ = Move::None;
        visible_ = false;
        hideRing();
        return;
    }
    if (Input::pointerMoved()) visible_ = false;
    const Move move = readMove();
    const bool press = Input::getKeyDown(Key::Return) || Input::getKeyDown(Key::Space) ||
                       Input::getPadButtonDown(PadButton::South);

    Button* current = focus_.get();
    if (current && !reachable(*current)) current = nullptr;
    const float now = Time::unscaledTime();
    // A focus the navigator picked (not the player) moves to the screen's default button when that
    // shows a little later (behind a loading overlay, a page still sliding in).
    auto pick = [&] {
        Button* b = firstOf(screenButtons());
        if (!current || b != current) settleUntil_ = now + kSettleTime;
        picked_ = true;
        return b;
    };
    if (move != Move::None || press) {
        if (!visible_) {
            // The first key only shows where the focus is.
            visible_ = true;
            if (!current) current = pick();
        } else if (move != Move::None) {
            current = step(current, move);
            picked_ = false;
            // Where the player put the focus; a focus placed by the navigator does not count.
            if (current) {
                lastAt_ = screenBounds(*current).center();
                hasLastAt_ = true;
            }
        } else if (current) {
            focus_ = Handle<Button>(current);
            current->press();
            current = focus_.get();
            if (current && !reachable(*current)) current = nullptr;
        } else {
            current = pick();
        }
    } else if (visible_ && (!current || (picked_ && !current->defaultFocus && now < settleUntil_))) {
        // The screen changed under the focus (a panel opened or closed, a new scene).
        current = pick();
    }
    focus_ = current ? Handle<Button>(current) : Handle<Button>();
    if (visible_ && current)
        placeRing();
    else
        hideRing();
}

void FocusNavigator::placeRing() {
    Button* b = focus_.get();
    RectTransform* brt = b ? b->object().getComponent<RectTransform>() : nullptr;
    Canvas* canvas = brt ? brt->canvas() : nullptr;
    if (!canvas) return hideRing();
    Object* ring = ring_.get();
    if (!ring || ring->isDestroyPending()) {
        ring = &Object::create("FocusRing", &canvas->object());
        auto& rt = ring->addComponent<RectTransform>();
        rt.anchorMin = rt.anchorMax = {0, 0};
        auto& img = ring->addComponent<Image>();
        img.sprite = Sprite::load(ringSprite);
        img.type = ImageType::Sliced;
        img.raycastTarget = false;
        ring_ = Handle<Object>(ring);
    }
    if (ring->parent() != &canvas->object()) ring->transform().setParent(&canvas->transform(), false);
    ring->setActive(true);
    ring->transform().setAsLastSibling();
    // The ring follows the button through its panel's tweens; it breathes a little.
    const auto corners = brt->canvasCorners();
    Vec2 lo = corners[0], hi = corners[0];
    for (Vec2 p : corners) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    const float margin = kRingMargin + 5.0f * std::sin(Time::unscaledTime() * 5.0f);
    auto* rt = ring->getComponent<RectTransform>();
    rt->setAnchoredPosition((lo + hi) * 0.5f);
    rt->setSize(hi - lo + Vec2{2 * margin, 2 * margin});
}

void FocusNavigator::hideRing() {
    if (Object* ring = ring_.get()) ring->setActive(false);
}

void FocusNavigator::sceneWillUnload() {
    focus_.reset();
    ring_.reset();
    repeating_ = Move::None;
}

}  // namespace zv
