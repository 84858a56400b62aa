#pragma once
// Turns a scroll view into pages that snap into place: one page per child of the scroll view's
// content, laid out one view-width (or view-height) apart when the view starts. A quick flick moves
// one page on or back; any other drag snaps to the nearest page. Optional previous/next buttons and
// page dots follow the current page; the mouse wheel turns the pages. Sits on the scroll view's
// object, beside its ScrollRect, and takes the wheel from it.
//
// Positions are the content's anchored position, in canvas units; swipe timing is unscaled time,
// the snapping motion follows frame time.

#include <vector>

#include "platform/engine/component.hpp"
#include "platform/engine/handle.hpp"
#include "platform/engine/math.hpp"
#include "platform/render/sprite.hpp"
#include "platform/ui/drag_handler.hpp"
#include "platform/ui/scroll_handler.hpp"

namespace zv {
class Image;
class Object;
class RectTransform;
class ScrollRect;
}  // namespace zv

namespace zorvane {

class ScrollSnapRect : public zv::Component, public zv::DragHandler, public zv::ScrollHandler {
  public:
    int startingPage = 0;                       ///< page shown when the view starts
    float fastSwipeThresholdTime = 0.3f;        ///< seconds: a shorter drag may be a fast swipe
    int fastSwipeThresholdDistance = 100;       ///< a fast swipe moves the content farther than this (units)
    float decelerationRate = 10.0f;             ///< speed of the snapping motion (fraction per second)
    zv::Handle<zv::Object> prevButton;          ///< optional previous-page button
    zv::Handle<zv::Object> nextButton;          ///< optional next-page button
    zv::Sprite unselectedPage;                  ///< dot picture of the other pages
    zv::Sprite selectedPage;                    ///< dot picture of the current page
    zv::Handle<zv::Object> pageSelectionIcons;  ///< parent of the page dots, one child per page

    /// Snaps to the next page and updates the buttons.
    void NextScreen();
    /// Snaps to the previous page and updates the buttons.
    void PreviousScreen();
    /// Starts snapping to page `index` (clamped to the pages); it becomes the current page at once.
    void LerpToPage(int index);
    /// Places the content on page `index` (clamped) at once.
    void SetPage(int index);

    /// The page the view is on or snapping to.
    int currentPage() const { return _currentPage; }
    /// The number of pages (the content's children when the view started).
    int pageCount() const { return _pageCount; }
    /// True while the content moves towards a page.
    bool isSnapping() const { return _lerp; }
    /// The content's anchored position that shows page `index` (clamped); zero without pages.
    zv::Vec2 pagePosition(int index) const;
    /// The page whose position is nearest to the content's position (the earlier one on a tie).
    int nearestPage() const;
    /// True when page dots are shown.
    bool showsPageSelection() const { return _showPageSelection; }

    void start() override;   ///< lays out the pages and opens on the page of the level played last
    void update() override;  ///< the snapping motion

    void onBeginDrag(const zv::PointerEvent& e) override;
    void onDrag(const zv::PointerEvent& e) override;
    void onEndDrag(const zv::PointerEvent& e) override;
    /// A wheel notch down (or right) turns to the next page, up (or left) to the previous one; a
    /// touchpad's small steps add up to a notch, and one turn at most every quarter second.
    bool onScroll(const zv::PointerEvent& e, zv::Vec2 notches) override;

  private:
    zv::Vec2 contentPosition() const;
    void setContentPosition(zv::Vec2 p);
    void SetPageSelection(int index);
    void showButton(const zv::Handle<zv::Object>& button, bool shown);

    zv::Handle<zv::ScrollRect> _scrollRectComponent;
    zv::Handle<zv::RectTransform> _scrollRectRect;
    zv::Handle<zv::RectTransform> _container;
    bool _horizontal = true;
    int _pageCount = 0;
    int _currentPage = 0;
    bool _lerp = false;
    zv::Vec2 _lerpTo;
    std::vector<zv::Vec2> _pagePositions;
    int _fastSwipeThresholdMaxLimit = 0;
    bool _dragging = false;
    float _timeStamp = 0;
    zv::Vec2 _startPosition;
    bool _showPageSelection = false;
    int _previousPageSelectionIndex = -1;
    std::vector<zv::Handle<zv::Image>> _pageSelectionImages;
    float _wheel = 0;              // notches towards the next page since the last turn
    float _wheelTurnedAt = -1e9f;  // unscaled time of the last turn by the wheel
};

}  // namespace zorvane
