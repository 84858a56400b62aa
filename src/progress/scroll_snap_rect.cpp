/*
 * Lays out the children of a scroll view's content as equal pages and slides the content until it
 * rests on one of them. start() measures the view, places the pages and wires the buttons; after
 * that the buttons, keys, wheel and swipes lead to LerpToPage, which sets a target that update()
 * approaches frame by frame. _currentPage names the page being headed for, while nearestPage()
 * tells where the content is now, and the page dots follow the latter as it moves. Beginning a
 * drag cancels a running slide, and ending it starts a new one.
 */
#include "progress/scroll_snap_rect.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/global.hpp"
#include "platform/engine/input.hpp"
#include "platform/engine/log.hpp"
#include "platform/engine/object.hpp"
#include "platform/engine/registry.hpp"
#include "platform/engine/time.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/method_registry.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/scroll_rect.hpp"

namespace zorvane {

namespace {
// The forest and desert panels have four pages: the next button goes on the last one.
constexpr int kLastPageWithNext = 3;
// Closer than this (squared, canvas units) the content is put exactly on its page.
constexpr float kSnapDistanceSq = 0.25f;

// How many pages on from the first the screen opens, for the level played last.
int pagesOnForLevel(int level) {
    // The result is a number of steps, not a page index: level 20 gives 1, 215 gives 2 and 222
    // gives 3, counted from startingPage.
    if ((level >= 7 && level <= 12) || (level >= 19 && level <= 24) || (level >= 31 && level <= 36)) return 1;
    if ((level >= 112 && level <= 118) || (level >= 212 && level <= 218)) return 2;
    if ((level >= 119 && level <= 124) || (level >= 219 && level <= 224)) return 3;
    return 0;
}
}  // namespace

zv::Vec2 ScrollSnapRect::contentPosition() const {
    return _container ? _container->anchoredPosition() : zv::Vec2{};
}

void ScrollSnapRect::setContentPosition(zv::Vec2 p) {
    if (_container) _container->setAnchoredPosition(p);
}

void ScrollSnapRect::showButton(const zv::Handle<zv::Object>& button, bool shown) {
    if (button) button->setActive(shown);
}

void ScrollSnapRect::start() {
    showButton(prevButton, false);

    _scrollRectComponent = object().getComponent<zv::ScrollRect>();
    _scrollRectRect = object().getComponent<zv::RectTransform>();
    zv::ScrollRect* scroll = _scrollRectComponent.get();
    if (scroll) scroll->scrollSensitivity = 0;  // the wheel turns pages here, it does not slide them
    _container = scroll ? scroll->content : zv::Handle<zv::RectTransform>();
    // Each direct child of the content counts as a page, in child order, so a decoration placed
    // there would become a page of its own.
    _pageCount = _container ? _container->transform().childCount() : 0;

    if (scroll && scroll->horizontal && !scroll->vertical) {
        _horizontal = true;
    } else if (scroll && !scroll->horizontal && scroll->vertical) {
        _horizontal = false;
    } else {
        zv::Log::warning("Confusing setting of horizontal/vertical direction. Default set to horizontal.");
        _horizontal = true;
    }

    _lerp = false;
    _pagePositions.clear();
    if (_container && _scrollRectRect) {
        const zv::UiRect view = _scrollRectRect->rect();
        // The view's size along the scroll direction, cut to whole units, is the size of one page
        // and also the upper limit for a fast swipe.
        const int s = static_cast<int>(_horizontal ? view.width : view.height);
        _fastSwipeThresholdMaxLimit = s;
        const int total = s * _pageCount;
        const zv::Vec2 size =
            _horizontal ? zv::Vec2(static_cast<float>(total), 0) : zv::Vec2(0, static_cast<float>(total));
        _container->sizeDelta = size;
        _container->setAnchoredPosition(size * 0.5f);
        for (int i = 0; i < _pageCount; ++i) {
            // Page centres are measured from the middle of the content. With s = 800 and four
            // pages, total is 3200 and the horizontal centres are -1200, -400, 400 and 1200;
            // vertically the signs turn round, as the first page is at the top.
            const int along = _horizontal ? s * i + s / 2 - total / 2 : total / 2 - s / 2 - s * i;
            const zv::Vec2 pos =
                _horizontal ? zv::Vec2(static_cast<float>(along), 0) : zv::Vec2(0, static_cast<float>(along));
            zv::Transform& page = _container->transform().child(i);
            if (auto* rt = page.object().getComponent<zv::RectTransform>())
                rt->setAnchoredPosition(pos);
            else
                page.setLocalPosition({pos, page.localPosition().z});
            // The content moves against the page it shows: to bring the page at -1200 into view,
            // the content itself goes to 1200.
            _pagePositions.push_back(-pos);
        }
    }

    // Needs the page count and positions from above. This jumps without a slide, so the dots and
    // the steps at the end of start() begin from a settled page.
    SetPage(startingPage);

    // Page dots: only with both pictures, and one dot per page.
    _showPageSelection = false;
    _pageSelectionImages.clear();
    if (unselectedPage.valid() && selectedPage.valid()) {
        zv::Object* icons = pageSelectionIcons.get();
        if (!icons || icons->transform().childCount() != _pageCount) {
            zv::Log::warning("Different count of pages and selection icons - will not show page selection");
        } else {
            _showPageSelection = true;
            for (int i = 0; i < _pageCount; ++i) {
                zv::Image* image = icons->transform().child(i).object().getComponent<zv::Image>();
                if (!image)
                    zv::Log::warning("Page selection icon at position " + std::to_string(i) +
                                     " is missing Image component");
                // A missing picture still takes its place as an empty handle, so that dot numbers
                // keep matching page numbers.
                _pageSelectionImages.emplace_back(image);
            }
            SetPageSelection(startingPage);
        }
    }

    // The listeners hold a handle instead of a bare pointer, so a click that arrives after this
    // component is gone does nothing.
    const zv::Handle<ScrollSnapRect> self(this);
    if (nextButton)
        if (auto* b = nextButton->getComponent<zv::Button>())
            b->onClick.addListener([self] {
                if (self) self->NextScreen();
            });
    if (prevButton)
        if (auto* b = prevButton->getComponent<zv::Button>())
            b->onClick.addListener([self] {
                if (self) self->PreviousScreen();
            });

    // Each call moves _currentPage at once and replaces the slide target, so several steps make
    // one slide straight to the last page, with the buttons already set for it.
    for (int i = pagesOnForLevel(Global::currentLevel); i > 0; --i) NextScreen();
}

zv::Vec2 ScrollSnapRect::pagePosition(int index) const {
    if (_pagePositions.empty()) return {};
    return _pagePositions[static_cast<size_t>(
        std::clamp(index, 0, static_cast<int>(_pagePositions.size()) - 1))];
}

void ScrollSnapRect::SetPage(int index) {
    if (_pageCount <= 0) return;
    index = std::clamp(index, 0, _pageCount - 1);
    setContentPosition(pagePosition(index));
    _currentPage = index;
}

// _currentPage changes here and not on arrival, so a second press during a slide goes one page
// further. An index past either end is held at the end page.
void ScrollSnapRect::LerpToPage(int index) {
    if (_pageCount <= 0) return;
    index = std::clamp(index, 0, _pageCount - 1);
    _lerpTo = pagePosition(index);
    _lerp = true;
    _currentPage = index;
}

bool ScrollSnapRect::onScroll(const zv::PointerEvent&, zv::Vec2 notches) {
    const float now = zv::Time::unscaledTime();
    // Turns are at least 0.25 s apart, and notches that come sooner or during a drag are dropped,
    // so one long spin does not race through the pages.
    if (_dragging || now - _wheelTurnedAt < 0.25f) return true;
    // The stronger axis counts, with y negated so that a negative y leads to the next page. Part
    // notches add up: three of 0.4 make 1.2 and turn one page.
    _wheel += std::abs(notches.x) > std::abs(notches.y) ? notches.x : -notches.y;
    const bool hasNext = _currentPage + 1 < _pageCount && (!nextButton || nextButton->activeSelf());
    if (_wheel >= 1 && hasNext) {
        NextScreen();
    } else if (_wheel <= -1 && _currentPage > 0) {
        PreviousScreen();
    } else {
        // Otherwise turns against the end would pile up and have to be undone before the wheel
        // could turn back.
        if (std::abs(_wheel) >= 1) _wheel = 0;  // nothing lies that way
        return true;
    }
    _wheel = 0;
    _wheelTurnedAt = now;
    return true;
}

void ScrollSnapRect::NextScreen() {
    LerpToPage(_currentPage + 1);
    // _currentPage is already the new page here, so the button disappears as the slide to the last
    // page starts.
    if (Global::world == "N" || Global::world == "D")
        showButton(nextButton, _currentPage != kLastPageWithNext);
    else
        showButton(nextButton, false);
    showButton(prevButton, true);
}

void ScrollSnapRect::PreviousScreen() {
    LerpToPage(_currentPage - 1);
    showButton(prevButton, _currentPage != 0);
    // Brings back the button that NextScreen may have hidden.
    showButton(nextButton, true);
}

int ScrollSnapRect::nearestPage() const {
    const zv::Vec2 at = contentPosition();
    int best = _currentPage;
    float bestSq = 0;
    for (size_t i = 0; i < _pagePositions.size(); ++i) {
        const float d = (_pagePositions[i] - at).sqrLength();
        // The first page is taken without comparing, as bestSq holds no distance yet. On a tie the
        // lower page wins, and without pages the result is _currentPage.
        if (i == 0 || d < bestSq) {
            bestSq = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

void ScrollSnapRect::SetPageSelection(int index) {
    // This is called on each frame of a slide and on drag events, so the pictures are touched only
    // when the nearest page changes.
    if (index == _previousPageSelectionIndex) return;
    auto set = [this](int i, const zv::Sprite& sprite) {
        if (i < 0 || i >= static_cast<int>(_pageSelectionImages.size())) return;
        if (zv::Image* image = _pageSelectionImages[static_cast<size_t>(i)].get()) {
            image->sprite = sprite;
            image->setNativeSize();
        }
    };
    set(_previousPageSelectionIndex, unselectedPage);
    set(index, selectedPage);
    _previousPageSelectionIndex = index;
}

void ScrollSnapRect::update() {
    // The shoulder buttons (and Page Up / Page Down) turn the pages as the page buttons do, and
    // only where the page button is shown.
    auto shown = [](const zv::Handle<zv::Object>& b) { return !b || b->activeInHierarchy(); };
    if ((zv::Input::getPadButtonDown(zv::PadButton::RightShoulder) ||
         zv::Input::getKeyDown(zv::Key::PageDown)) &&
        shown(nextButton))
        NextScreen();
    else if ((zv::Input::getPadButtonDown(zv::PadButton::LeftShoulder) ||
              zv::Input::getKeyDown(zv::Key::PageUp)) &&
             shown(prevButton))
        PreviousScreen();
    if (!_lerp) return;
    // The step is a share of the distance left, so the slide slows as it nears the page: a rate of
    // 10 over a 0.02 s frame covers a fifth of it. The upper clamp keeps a long frame from
    // overshooting.
    const float t = std::clamp(decelerationRate * zv::Time::deltaTime(), 0.0f, 1.0f);
    const zv::Vec2 now = zv::lerp(contentPosition(), _lerpTo, t);
    setContentPosition(now);
    // Steps that are shares of the rest may never land exactly, so the slide ends once less than
    // half a unit remains (0.5 squared is 0.25).
    if ((now - _lerpTo).sqrLength() < kSnapDistanceSq) {
        setContentPosition(_lerpTo);
        _lerp = false;
        if (_scrollRectComponent) _scrollRectComponent->stopMovement();
    }
    // Runs on the arriving frame as well, after the snap, so the final dot matches the page
    // reached.
    if (_showPageSelection) SetPageSelection(nearestPage());
}

void ScrollSnapRect::onBeginDrag(const zv::PointerEvent&) {
    // A slide left running would pull the content away from the pointer in update().
    _lerp = false;
    _dragging = false;
}

void ScrollSnapRect::onDrag(const zv::PointerEvent&) {
    // The swipe's time and start position are taken at the first drag event, not at its beginning,
    // and later events leave them alone.
    if (!_dragging) {
        _dragging = true;
        _timeStamp = zv::Time::unscaledTime();
        _startPosition = contentPosition();
    } else if (_showPageSelection) {
        SetPageSelection(nearestPage());
    }
}

void ScrollSnapRect::onEndDrag(const zv::PointerEvent&) {
    const zv::Vec2 now = contentPosition();
    // Positive means towards the next page in both directions: horizontally the content goes from
    // 1200 to 400 (d = 800), vertically from -1200 to -400 (also 800).
    const float d = _horizontal ? _startPosition.x - now.x : now.y - _startPosition.y;
    const float ad = std::abs(d);
    const bool quick = zv::Time::unscaledTime() - _timeStamp < fastSwipeThresholdTime;
    // Only a short, quick swipe turns a page by direction. A slow one, one as long as a whole page
    // or more, or a drag that had no onDrag event settles on the nearest page, which may be the
    // one it left.
    if (_dragging && quick && ad > static_cast<float>(fastSwipeThresholdDistance) &&
        ad < static_cast<float>(_fastSwipeThresholdMaxLimit)) {
        if (d > 0)
            NextScreen();
        else
            PreviousScreen();
    } else {
        LerpToPage(nearestPage());
    }
    // The wheel is ignored while this is set, so it has to be cleared on both paths.
    _dragging = false;
}

ZV_COMPONENT(ScrollSnapRect, f) {
    f.field("startingPage", &ScrollSnapRect::startingPage);
    f.field("fastSwipeThresholdTime", &ScrollSnapRect::fastSwipeThresholdTime);
    f.field("fastSwipeThresholdDistance", &ScrollSnapRect::fastSwipeThresholdDistance);
    f.field("decelerationRate", &ScrollSnapRect::decelerationRate);
    f.field("prevButton", &ScrollSnapRect::prevButton);
    f.field("nextButton", &ScrollSnapRect::nextButton);
    f.field("unselectedPage", &ScrollSnapRect::unselectedPage);
    f.field("selectedPage", &ScrollSnapRect::selectedPage);
    f.field("pageSelectionIcons", &ScrollSnapRect::pageSelectionIcons);
}

ZV_METHODS(ScrollSnapRect, m) {
    m.method("NextScreen", &ScrollSnapRect::NextScreen);
    m.method("PreviousScreen", &ScrollSnapRect::PreviousScreen);
}

}  // namespace zorvane
